/*
 * Forwards an entry's mouse capture and command requests to the palette window; capture and
 * release also need its hwnd, while sending a command needs only the window object.
 */
#include "qocUserMenuEvent.h"

#include "qoWin.h"

qocUserMenuEvent::qocUserMenuEvent(qoWin* target, int px, int py, int pressed, bool twice)
    : x(px), y(py), button(pressed), doubleClick(twice), window(target) {}

qocUserMenuEvent::~qocUserMenuEvent() {}

bool qocUserMenuEvent::captureMouse() {
  if (!window || !window->hwnd) return false;
  return window->captureMouse();
}

bool qocUserMenuEvent::releaseMouse() {
  if (!window || !window->hwnd) return false;
  return window->releaseMouse();
}

bool qocUserMenuEvent::sendCommand(int id) {
  if (!window) return false;
  return window->postCommandId(id);
}
