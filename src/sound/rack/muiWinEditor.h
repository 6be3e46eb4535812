#pragma once
// The top-level window "MIDI 音源エディタ" that shows a module's editor
// page. Every module slot holds one by value and attaches itself; the
// window draws nothing of its own: it sizes itself from the page, passes
// painting, mouse, wheel and commands to the slot (which hands them to its
// module's page), keeps one in-place edit field for the page (the base's
// editor) and reopens where it was last closed. Commands 404 to 406 are the
// sound-source controller's and never reach the page. Interface thread
// only.

#include <cstdint>

#include "guiWinTool.h"
#include "qoStr.h"

class muiEditorItem;

class muiWinEditor : public guiWinTool {
public:
  enum { kControllerCommandA = 404, kControllerCommandB = 405, kControllerCommandC = 406 };

  // Class "muiWinEditor", 640 x 320, never placed yet.
  muiWinEditor();
  ~muiWinEditor() override;

  using qoWin::setTitle;
  // Messages are never pre-translated.
  bool preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The window takes the controller's icon before it is created.
  bool onBeforeOpen() override;
  // Last step of the base's creation (centred the first time, else at the
  // stored place): the title, and the slot's editor-open flag set.
  bool onCreated() override;
  // First step of the base's destruction: the slot's mark and editor-open
  // flag cleared, its closeEditor, the controller told.
  bool onDestroying() override;
  // The rack makes the hosted slot its current module slot and refreshes.
  bool onSetFocus() override;
  bool onTimer() override;
  // The page paints; the window has no look of its own.
  bool onDraw(qoDrawView& view) override;
  // 404, 405, 406: the controller's commands (the last two with lParam);
  // otherwise the page's (the in-place field's notifications excepted),
  // redrawing when it took it, else the base's.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  // The edit field's Enter (WM_APP + 2): commitEditChecked.
  bool onEnterKey() override;
  // An open edit is committed before the page sees the wheel.
  bool onWheel(int steps, int modifiers) override;
  // commitEditChecked, then the edit field opens over the rectangle with
  // the whole text selected and the window takes the mouse.
  bool beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                     int fontPoints) override;
  bool endTextEdit() override;
  // The page's mouse: a press inside the edit field is the field's; any
  // other press but a double click commits the edit first.
  bool onPointerDown(qoCtrlEvent* event) override;
  bool onPointerMove(qoCtrlEvent* event) override;
  bool onPointerUp(qoCtrlEvent* event) override;
  // The page's size; false without a slot.
  bool preferredSize(int& width, int& height) override;
  // The page laid out over the client rectangle.
  bool onLayout() override;

  // computeSize, the page updated, the window resized to the computed
  // size. False without a slot.
  virtual bool fitToPage();
  // "MIDI 音源エディタ" for a slot of source kind 1, else empty; " - " and
  // the label follow when the label is not empty.
  virtual bool setTitle();
  // With an open edit field: commitEdit. True.
  virtual bool commitEditChecked();
  // The field's text goes to the page as (this, editId, text) after the
  // mouse is released and the field is gone (so a new edit the page opens
  // stays open); redraw. True.
  virtual bool commitEdit();
  // As beginTextEdit for a number: the field takes only digits when
  // numeric, the caret stands at the start and the mouse is not taken.
  virtual bool beginValueEdit(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                              int fontPoints, bool numeric);
  // The field's text, then commitEditChecked; empty without a field.
  virtual qoStr editText();
  // The page's size laid out at (0, 0) and grown by the frame and caption
  // into the stored size. False without a slot.
  virtual bool computeSize();
  // detach; the slot is hosted, its label copied, its page attached, the
  // size computed and the title set. True.
  virtual bool attach(muiEditorItem* slot);
  // The slot is forgotten (not owned). True.
  virtual bool detach();

  int pageMetrics[5];  // layout numbers kept for the pages
  qoStr label;           // the hosted slot's label when it was attached
  muiEditorItem* item;   // the hosted slot; not owned
  int16_t editId;        // the page control being edited
};
