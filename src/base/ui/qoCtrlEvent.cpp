#include "qoCtrl.h"

#include "qoWin.h"

qoCtrlEvent::qoCtrlEvent()
    : pointerId(0),
      kind(0),
      x(0),
      y(0),
      button(0),
      modifiers(0),
      doubleClick(false),
      primary(false),
      window(nullptr) {}

qoCtrlEvent::~qoCtrlEvent() {}

bool qoCtrlEvent::markReleased() {
  kind = kRelease;
  return true;
}

bool qoCtrlEvent::captureMouse() {
  if (!window) return false;
  // A touch contact follows its finger without capture.
  if (pointerId == kMousePointer) window->captureMouse();
  return true;
}

bool qoCtrlEvent::releaseMouse() {
  if (!window) return false;
  if (pointerId == kMousePointer) window->releaseMouse();
  return true;
}

bool qoCtrlEvent::setCursor(HCURSOR cursor) {
  SetCursor(cursor);
  return true;
}

bool qoCtrlEvent::notify(WPARAM wParam) { return notify(wParam, (LPARAM)0); }

bool qoCtrlEvent::notify(WPARAM wParam, LPARAM lParam) {
  // Posted to a null handle it would become a thread message nobody reads.
  if (!window || !window->hwnd) return false;
  PostMessageA(window->hwnd, WM_COMMAND, wParam, lParam);
  return true;
}

bool qoCtrlEvent::notify(WPARAM wParam, int high, int low) {
  return notify(wParam, (LPARAM)high * 65536 + (low & 0xFFFF));
}

bool qoCtrlEvent::notify(int idLow, int idHigh, int high, int low) {
  return notify((WPARAM)MAKEWPARAM(idLow, idHigh), (LPARAM)MAKELPARAM(low, high));
}
