/*
 * Turns mouse messages and WM_TOUCH contacts into qoCtrlEvent records and sends each record, by
 * its kind, to one of three pointer handlers that deriving windows override. The mouse has one
 * record that is refilled for every event, while each touch contact has a record in touchPoints
 * from its first message to its release. Both paths meet in dispatchPointer. A touch handler's
 * answer decides whether the window is redrawn; a mouse handler's answer is dropped.
 */
#include "guiWinTouch.h"

#include <new>

#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoTouchService.h"

// The mouse record starts as released, so the first button down passes the guard in onButtonDown
// and an up that comes before it is not dispatched.
guiWinTouch::guiWinTouch() {
  style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  storedPosition.set(-1, -1);
  mouse.pointerId = qoCtrlEvent::kMousePointer;
  mouse.kind = qoCtrlEvent::kRelease;
  mouse.primary = true;
}

guiWinTouch::~guiWinTouch() {}

bool guiWinTouch::registerClass(HINSTANCE inst) {
  return registerClassWith(inst, windowProcAddress());
}

bool guiWinTouch::preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_TOUCH) return false;
  qoTouchService* service = qoTouchService::instance();
  if (!service) return false;
  int n = service->readInputs(wParam, lParam);
  if (n <= 0) return false;
  bool changed = false;
  for (int i = 0; i < n; ++i) {
    const TOUCHINPUT* input = service->input(i);
    if (!input) continue;
    qoCtrlEvent* event = touchPoints.find((int)input->dwID);
    bool fresh = false;
    if (!event) {
      // An unknown contact id gets a new record. Until add succeeds the record belongs to this
      // function, so a refusal deletes it here; the other contacts of the message still go on.
      event = newTouchEvent();
      if (!event) continue;
      if (!touchPoints.add(event)) {
        delete event;
        continue;
      }
      fresh = true;
    }
    if (!touchPoints.update(event, input)) {
      // A contact that never started must not linger in the list.
      if (fresh) touchPoints.remove(event);
      continue;
    }
    // The answers are only collected, so several contacts in one message cause at most one redraw
    // after the loop.
    if (dispatchPointer(event)) changed = true;
    // Removed after the dispatch, because the handler still reads the record during the release.
    if (event->kind == qoCtrlEvent::kRelease) touchPoints.remove(event);
  }
  service->closeInputs(lParam);
  if (changed) redrawIfVisible();
  return true;
}

bool guiWinTouch::onCreate() {
  qoWin::onCreate();
  enableTouch();
  return true;
}

bool guiWinTouch::onDestroy() {
  // Reverse order of onCreate: the touch registration goes before the base handles the
  // destruction.
  disableTouch();
  return qoWin::onDestroy();
}

bool guiWinTouch::onDraw(qoDrawView& view) {
  view.fill(GetSysColor(COLOR_BTNFACE), 0);
  qoDraw* target = view.target();
  if (!target) return true;
  // The font stays selected for whatever the class draws next.
  target->setFontFace("ＭＳ ゴシック", 10, 0, 0, 1);
  if (!qoTouchService::instance()) target->textOut(0, 0, "TOUCH NOT SUPPORT", 0);
  return true;
}

// With a touch service the system reports touches as WM_TOUCH and mouse
// messages as well; only the touch side counts then.

bool guiWinTouch::onDoubleClick(int x, int y, int button, int) {
  if (qoTouchService::instance()) return false;
  // The guard compares with the last event sent, so it stops a down that directly follows another
  // down. A double click takes the place of the second button down, hence the press kind.
  if (mouse.kind == qoCtrlEvent::kPress) return false;
  mouse.button = buttonCode(button);
  mouse.doubleClick = true;
  return sendMouse(qoCtrlEvent::kPress, x, y);
}

bool guiWinTouch::onButtonDown(int x, int y, int button, int modifiers) {
  if (qoTouchService::instance()) return false;
  if (mouse.kind == qoCtrlEvent::kPress) return false;
  mouse.button = buttonCode(button);
  mouse.modifiers = modifiers;
  mouse.doubleClick = false;
  return sendMouse(qoCtrlEvent::kPress, x, y);
}

bool guiWinTouch::onButtonUp(int x, int y, int button, int) {
  if (qoTouchService::instance()) return false;
  // The answer is true although no handler runs, so the repeated up counts as handled.
  if (mouse.kind == qoCtrlEvent::kRelease) return true;
  mouse.button = buttonCode(button);
  mouse.modifiers = 0;
  mouse.doubleClick = false;
  return sendMouse(qoCtrlEvent::kRelease, x, y);
}

bool guiWinTouch::onMouseMove(int x, int y, int modifiers) {
  if (qoTouchService::instance()) return false;
  mouse.modifiers = modifiers;
  return sendMouse(qoCtrlEvent::kMove, x, y);
}

bool guiWinTouch::onMouseOther(int x, int y, int modifiers) {
  if (qoTouchService::instance()) return false;
  mouse.modifiers = modifiers;
  return sendMouse(qoCtrlEvent::kMove, x, y);
}

bool guiWinTouch::enableTouch() {
  // Dropping the old registration first lets this be called again on a window that is already
  // registered.
  disableTouch();
  touchPoints.registerWindow(this);
  return true;
}

bool guiWinTouch::disableTouch() {
  touchPoints.unregister();
  return true;
}

int guiWinTouch::buttonCode(int button) {
  switch (button) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 4:
      return 3;
    default:
      return 0;
  }
}

qoCtrlEvent* guiWinTouch::newTouchEvent() { return new (std::nothrow) qoCtrlEvent(); }

bool guiWinTouch::dispatchPointer(qoCtrlEvent* event) {
  if (!event) return false;
  switch (event->kind) {
    case qoCtrlEvent::kPress:
      return onPointerDown(event);
    case qoCtrlEvent::kMove:
      return onPointerMove(event);
    case qoCtrlEvent::kRelease:
      return onPointerUp(event);
    default:
      return false;
  }
}

bool guiWinTouch::onPointerDown(qoCtrlEvent*) { return false; }

bool guiWinTouch::onPointerMove(qoCtrlEvent*) { return false; }

bool guiWinTouch::onPointerUp(qoCtrlEvent*) { return false; }

// Every field the caller sets must be in place before this call, because the handler runs inside
// it. No redraw is requested here, whatever the handler answers.
bool guiWinTouch::sendMouse(int32_t kind, int x, int y) {
  mouse.kind = kind;
  mouse.x = x;
  mouse.y = y;
  mouse.window = this;
  dispatchPointer(&mouse);
  return true;
}
