#pragma once

#include <windows.h>

#include "qoCtrl.h"
#include "qoTouchList.h"
#include "qoWin.h"

class qoDrawView;

// The window base of every window that hosts drawn control elements. Mouse
// messages and touch contacts become one kind of pointer event (a
// qoCtrlEvent: kind 1 down, 3 move, 2 up) handed to onPointerDown,
// onPointerMove and onPointerUp, so the classes above handle both alike.
//
// Touch needs the process-wide touch service (qoTouchService). Nothing in the
// program installs one, so windows run mouse-only: while a service exists the
// mouse operations answer false and only WM_TOUCH produces pointer events.
// The mouse record alternates between down and up, so a handler never sees
// two downs or two ups in a row from the mouse. Interface thread only.
class guiWinTouch : public qoWin {
public:
  // Style WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, position (-1, -1).
  guiWinTouch();
  ~guiWinTouch() override;
  // As qoWin's, with the procedure windowProcAddress answers; always true.
  bool registerClass(HINSTANCE instance) override;
  // WM_TOUCH with a touch service: every contact dispatched, the message
  // consumed. Anything else answers false (normal routing).
  bool preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // qoWin::onCreate, then enableTouch; true.
  bool onCreate() override;
  // disableTouch, then qoWin::onDestroy.
  bool onDestroy() override;
  // Button face, and "TOUCH NOT SUPPORT" at the top left without a service.
  bool onDraw(qoDrawView& view) override;
  // A down with the double-click flag; false while the mouse is down.
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  // False while the mouse is down already.
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  // Dispatches nothing while the mouse is up already (answers true).
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  // Dispatched whether or not a button is down.
  bool onMouseMove(int x, int y, int modifiers) override;
  bool onMouseOther(int x, int y, int modifiers) override;

  // Unregisters, then registers again (with a touch service); true.
  virtual bool enableTouch();
  virtual bool disableTouch();
  // Button 1 -> 1, 2 -> 2, 4 (middle) -> 3, anything else -> 0.
  virtual int buttonCode(int button);
  // A fresh record for a new touch contact; null when memory runs out.
  virtual qoCtrlEvent* newTouchEvent();
  // The handler of the record's kind; false for any other kind.
  virtual bool dispatchPointer(qoCtrlEvent* event);
  // True when the picture changed; the base answers false.
  virtual bool onPointerDown(qoCtrlEvent* event);
  virtual bool onPointerMove(qoCtrlEvent* event);
  virtual bool onPointerUp(qoCtrlEvent* event);

  qoTouchList touchPoints;  // registration and the live touch records, owned
  qoCtrlEvent mouse;        // refilled by every mouse event

private:
  // The mouse record as kind at (x, y) from this window, dispatched; true.
  // The callers fill the other fields their message sets.
  bool sendMouse(int32_t kind, int x, int y);
};
