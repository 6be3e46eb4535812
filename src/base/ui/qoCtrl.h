#pragma once

#include <windows.h>

#include <cstdint>

#include "qoRect.h"
#include "qoStr.h"

class qoColorSet;
class qoDragOp;
class qoDraw;
class qoWin;

// The input event a window hands to its drawn elements. One record lives in
// every window that hosts elements (one more per touch contact) and is
// refilled for each event, so a drag can keep the record and read the
// pointer's current position from it. Interface thread only.
class qoCtrlEvent {
public:
  static constexpr int kMousePointer = -100;
  // kind
  static constexpr int kPress = 1;
  static constexpr int kRelease = 2;
  static constexpr int kMove = 3;
  // modifiers
  static constexpr int kCtrl = 0x01000000;
  static constexpr int kShift = 0x02000000;

  // Every field 0, no window.
  qoCtrlEvent();
  virtual ~qoCtrlEvent();

  // kind becomes release.
  virtual bool markReleased();
  // SetCapture on the window for the mouse pointer (touch needs none);
  // false without a window.
  virtual bool captureMouse();
  virtual bool releaseMouse();
  virtual bool setCursor(HCURSOR cursor);
  // Each posts WM_COMMAND to the window; false without a window or when
  // the window has no handle.
  virtual bool notify(WPARAM wParam);
  virtual bool notify(WPARAM wParam, LPARAM lParam);
  // lParam = high x 65536 + (low & 0xFFFF).
  virtual bool notify(WPARAM wParam, int high, int low);
  // wParam = MAKEWPARAM(idLow, idHigh), lParam = MAKELPARAM(low, high).
  virtual bool notify(int idLow, int idHigh, int high, int low);

  int32_t pointerId;  // kMousePointer, or a touch contact identifier
  int32_t kind;       // kPress, kRelease, kMove
  int32_t x;          // client coordinates of the window
  int32_t y;
  int32_t button;     // 1 left, 2 right, 3 middle; 0 other buttons and touch
  int32_t modifiers;  // kCtrl | kShift with a press or move; 0 on release
  bool doubleClick;
  bool primary;       // always true for the mouse
  qoWin* window;      // the window that reports the event; not owned
};

// A drawn control element: a rectangle inside a window, without a window
// handle of its own, that the window draws into its off-screen surface and
// feeds with its events. The element takes colours, images and its text
// fitter from its owner colour set, which it never frees.
//
// The operations keep the slot order the element kinds build on; a base
// operation with nothing to do answers its fixed default (a hook answering
// false or 0 means "not handled"). Mouse operations answer a result code,
// 0 for not handled. Numeric kinds keep an integer value: 0..10000
// unipolar, -10000..10000 bipolar, so a scaled value of 1.0 is 10000.
// Interface thread only.
class qoCtrl {
public:
  // Kind 0, id 0, empty rect, enabled, editable, opaque, no owner.
  qoCtrl();
  qoCtrl(const qoCtrl&) = delete;
  qoCtrl& operator=(const qoCtrl&) = delete;

  // Sunken 3-D frame (light = frameColour + 40, dark = frameColour - 40),
  // then the inner shadow one pixel in when enabled, editable and opaque.
  virtual bool drawFrame(qoDraw* draw, int x, int y, int w, int h, COLORREF frameColour,
                         COLORREF faceColour);
  // The top 2 rows and left 2 columns in faceColour - 15.
  virtual bool drawInnerShadow(qoDraw* draw, int x, int y, int w, int h, COLORREF faceColour);
  // Not opaque: nothing. Disabled: panel background fill; read-only: no
  // fill; else faceColour; then drawFrame.
  virtual bool drawBackground(qoDraw* draw, int x, int y, int w, int h, COLORREF frameColour,
                              COLORREF faceColour);
  virtual ~qoCtrl();
  // Kind, id and rect only (not the flags, not the owner).
  virtual bool copyFrom(const qoCtrl* other);
  virtual bool setId(int id);
  virtual int id();
  // Stores the owner; the base ignores the text.
  virtual bool attachWithText(qoColorSet* owner, qoStr text);
  virtual bool setOwner(qoColorSet* owner);
  // Owner, range 0..10000, value 1.0 scaled.
  virtual bool attachUnipolar(qoColorSet* owner);
  // Owner, range -10000..10000, value 0.
  virtual bool attachBipolar(qoColorSet* owner);
  virtual bool setOpaque(bool on);
  virtual bool setStyleFlag(bool on);
  virtual bool setAlignment(int alignment);
  virtual bool setDisabled(bool on);
  virtual bool setReadOnly(bool on);
  virtual bool setRange(int min, int max);
  virtual bool setRangeUnipolar();
  virtual bool setRangeBipolar();
  virtual int minimum();
  virtual int maximum();
  virtual int defaultValue();
  virtual bool resetValue();
  virtual bool setValue(int value);
  virtual int value();
  // Truncated toward zero.
  virtual bool setValueDouble(double value);
  virtual double valueDouble();
  // value = x * 10000 truncated toward zero (0.99995 gives 9999).
  virtual bool setValueScaled(double x);
  virtual double valueScaled();
  // The text shortened by the owner's fitter to the width - 12, then
  // setText. Without an owner the text goes to setText unchanged.
  virtual bool setTextFitted(qoStr text);
  virtual bool setText(qoStr text);
  virtual qoStr text();
  virtual bool setState(bool on);
  virtual bool state();
  // Kinds bound to an outside value write their value to it.
  virtual bool apply();
  virtual bool applyAndNotify();
  virtual bool onKeyDown(uint8_t key);
  virtual bool onKeyUp(uint8_t key);
  virtual int onMouseDown(qoCtrlEvent* event);
  virtual int onMouseMove(qoCtrlEvent* event);
  virtual int onMouseUp(qoCtrlEvent* event);
  // Keyboard-like kinds read a note number 0..127 from the record.
  virtual bool onNote(qoCtrlEvent* host, qoDragOp* note);
  virtual bool isBusy();
  // Ends, as their releases would, the presses the element and the elements
  // inside it still follow; for a holder that lets one of them go while the
  // button is down. The base follows none.
  virtual bool releasePresses();
  // Value hooks of the integer and floating drags.
  virtual int dragIntValue(qoCtrlEvent* event, int id);
  virtual double dragDoubleValue(qoCtrlEvent* event, int id);
  virtual bool setDragInt(qoCtrlEvent* event, int id, int value);
  virtual bool setDragDouble(qoCtrlEvent* event, int id, double value);
  virtual bool endDragInt(qoCtrlEvent* event, int id);
  virtual bool endDragDouble(qoCtrlEvent* event, int id);
  virtual int width();
  virtual int height();
  virtual int preferredWidth(qoDraw* draw);
  virtual int preferredHeight(qoDraw* draw);
  // onLayout.
  virtual bool layout();
  // The rect, then onLayout.
  virtual bool setRect(const qoRect& r);
  virtual bool setBounds(int x, int y, int w, int h);
  // False when disabled; else the point lies in the rect (the right and
  // bottom edges outside).
  virtual bool hitTest(int x, int y);
  virtual bool onLayout();
  virtual bool autoSize(qoDraw* draw);
  // drawAt on the rect moved by minus the origin of the visible part.
  virtual bool draw(qoDraw* draw, int originX, int originY);
  // Draws only inside x, y, w, h; the base draws nothing.
  virtual bool drawAt(qoDraw* draw, int x, int y, int w, int h);
  virtual int scrollTo(int v);
  virtual int onCommandText(int a, int b, qoStr text);
  virtual bool onCommand(int source, unsigned command, int code);
  virtual bool getRect(qoRect* out);
  // As hitTest, but a disabled element still contains its points.
  virtual bool contains(int x, int y);

  int32_t kind;        // kind code, set once by the kind's constructor
  int32_t elementId;   // reported as wParam of the element's notifications
  qoRect rect;         // in the coordinates of the window that draws it
  bool disabled;       // greyed: ignores the mouse, fails the hit test
  bool readOnly;       // shows its value, is not edited
  bool opaque;         // false: draws nothing of its own background
  bool styleFlag;      // kept for the kinds; the base does not read it
  qoColorSet* owner;   // not owned
};
