#pragma once
// Base of the interactive edit tools of a waveform view: a tool is started
// on the view's menu target, edits the wave at once, follows the pointer
// while the user drags its handles and is finally kept (detach) or undone
// (cancel). It keeps two backups: the initial one of the target taken at
// attachment, from which every apply starts again, and the working one of
// the range the tool currently touches, which undo writes back. Interface
// thread only; the tool owns neither the window, the view nor the wave.

#include <windows.h>

#include <cstdint>

#include "qoPopupMenu.h"
#include "waveBuffer.h"

class qoCtrlEvent;
class qoDraw;
class qoWin;
class suGuiwWaveView;
class suWaveData;

class suWaveEditOp {
public:
  // Handle metrics in pixels.
  static constexpr int kEdgeHalfWidth = 4;
  static constexpr int kEdgeHandleHeight = 9;
  static constexpr int kCurveHandleRadius = 5;
  // Commands that reach the window.
  static constexpr int kChangedCommand = 2065;
  static constexpr int kKeepCommand = 2066;
  static constexpr int kUndoCommand = 2067;
  static constexpr int kCancelCommand = 1002;

  suWaveEditOp();
  virtual ~suWaveEditOp();
  suWaveEditOp(const suWaveEditOp&) = delete;
  suWaveEditOp& operator=(const suWaveEditOp&) = delete;

  // Remembers the three and the wave's frame count, takes the view's menu
  // target range (the whole wave without one), clears the wave's current
  // items and selection and backs the target up twice.
  virtual bool attach(qoWin* window, suGuiwWaveView* view, suWaveData* wave);
  // The working backup written back over its range.
  virtual bool restoreWorking();
  // A new working backup of start .. start + length - 1.
  virtual bool saveWorking(int32_t start, int32_t length);
  // The initial backup written back over its range.
  virtual bool restoreInitial();
  // A new initial backup of start .. start + length - 1 (a tool whose edit
  // reaches past the target covers what it touches).
  virtual bool saveInitial(int32_t start, int32_t length);
  // The derived tool's edit of the wave.
  virtual bool apply() = 0;
  // Undo: the working backup written back, 2065 posted, detached.
  virtual bool cancel();
  // Keep: forgets window, view and wave.
  virtual bool detach();
  // Stores the press point and grab offsets, sets dragging, captures.
  virtual bool press(qoCtrlEvent* event, int grabX, int grabY);
  // Only while dragging: clears it, releases, writes the working backup
  // back, then refresh (true).
  virtual bool release(qoCtrlEvent* event);
  // "確定(&A)" 2066, "取り消し(&C)" 2067, a separator, "キャンセル" 1002 at
  // the cursor over the window; the chosen id reaches it as a command.
  virtual bool showMenu();
  // With applyNow: the initial backup written back, apply, 2065 posted.
  virtual bool refresh(bool applyNow);
  // Pointer and drawing, handed over by the view while the tool is active.
  virtual int onPress(qoCtrlEvent* event);
  virtual int onMove(qoCtrlEvent* event);
  virtual int onRelease(qoCtrlEvent* event);
  virtual bool draw(qoDraw* dc);
  virtual bool isAttached() const;

  qoWin* window;
  suGuiwWaveView* view;
  suWaveData* wave;
  int32_t frames;
  // The view named a target (false: the whole wave was taken).
  bool targetFound;
  int32_t targetStart;
  int32_t targetLength;
  int32_t initialStart;
  int32_t initialLength;
  int32_t workingStart;
  int32_t workingLength;
  bool dragging;
  int pressX;
  int pressY;
  int grabOffsetX;
  int grabOffsetY;
  qoPopupMenu menu;

protected:
  bool postChanged();

private:
  waveBuffer initialBackup;
  bool initialSaved;
  waveBuffer workingBackup;
  bool workingSaved;
};
