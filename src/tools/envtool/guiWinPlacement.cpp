/*
 * Holds a window's frame as plain numbers, taken from a live handle by capture and put into a
 * window object's stored position and size by apply.
 */
#include "guiWinPlacement.h"

#include <windows.h>

#include "qoWin.h"

guiWinPlacement::guiWinPlacement() : x(-1), y(-1), width(0), height(0), maximised(false) {}

guiWinPlacement::~guiWinPlacement() {}

bool guiWinPlacement::capture(qoWin& window) {
  if (!window.hwnd || IsIconic(window.hwnd)) return false;
  maximised = IsZoomed(window.hwnd) != 0;
  // The last normal frame is kept, since the maximised rectangle would overwrite the size to
  // return to.
  if (maximised) return true;
  RECT frame;
  if (!GetWindowRect(window.hwnd, &frame)) return false;
  x = frame.left;
  y = frame.top;
  width = frame.right - frame.left;
  height = frame.bottom - frame.top;
  return true;
}

bool guiWinPlacement::apply(qoWin& window) {
  window.storedPosition.set(x, y);
  if (width > 0 && height > 0) window.storedSize.set(width, height);
  if (!maximised && (x < 0 || y < 0)) {
    window.centerOnDesktop();
  } else {
    window.keepOnDesktop();
  }
  return true;
}

int guiWinPlacement::showCommand() const { return maximised ? SW_MAXIMIZE : SW_SHOWNORMAL; }
