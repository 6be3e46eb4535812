/*
 * Creates a system push button from the title, style, position and size the object holds at the
 * moment of the call, so these are set before create.
 */
#include "qoWinButton.h"

#include "qoTrace.h"

static const char* const kWinButtonTag = "qoWinButton";

qoWinButton::qoWinButton() {
  className = "BUTTON";
  style = WS_CHILD | WS_VISIBLE;
  exStyle = 0;
  storedSize.set(200, 22);
}

qoWinButton::~qoWinButton() {}

bool qoWinButton::create(HINSTANCE inst, HWND owner, int id) {
  if (hwnd) {
    traceLog("E:%s:%d\n", kWinButtonTag, 31);
    return false;
  }
  parent = owner;
  instance = inst;
  HWND made = CreateWindowExA(0, "BUTTON", title.text(), style, storedPosition.x, storedPosition.y,
                              storedSize.width, storedSize.height, owner, (HMENU)(INT_PTR)id,
                              inst, nullptr);
  if (!made) {
    traceLog("E:%s:%d\n", kWinButtonTag, 48);
    return false;
  }
  // Stored only on success, so a refused creation can be tried again.
  hwnd = made;
  return true;
}
