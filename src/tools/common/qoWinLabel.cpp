/*
 * Creates a static text child from the title, position and size the object holds at the moment of
 * the call; whatever should show from the start is set before create.
 */
#include "qoWinLabel.h"

#include "qoTrace.h"

static const char* const kWinLabelTag = "qoWinLabel";

qoWinLabel::qoWinLabel() {
  className = "STATIC";
  style = WS_CHILD | WS_VISIBLE;
  exStyle = 0;
  storedSize.set(200, 22);
}

qoWinLabel::~qoWinLabel() {}

bool qoWinLabel::create(HINSTANCE inst, HWND owner, int id) {
  if (hwnd) {
    traceLog("E:%s:%d\n", kWinLabelTag, 30);
    return false;
  }
  parent = owner;
  instance = inst;
  // A label's style is fixed; the style field does not reach it.
  HWND made = CreateWindowExA(0, "STATIC", title.text(), WS_CHILD | WS_VISIBLE, storedPosition.x,
                              storedPosition.y, storedSize.width, storedSize.height, owner,
                              (HMENU)(INT_PTR)id, inst, nullptr);
  if (!made) {
    traceLog("E:%s:%d\n", kWinLabelTag, 47);
    return false;
  }
  // The guard at the top tests this handle, so it stays unset after a refusal and create can be
  // repeated.
  hwnd = made;
  return true;
}
