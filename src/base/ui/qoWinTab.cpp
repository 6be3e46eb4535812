/*
 * Makes the system tab control as a child window from the stored title, position and size, and
 * refuses a second creation while hwnd is set.
 */
#include "qoWinTab.h"

#include "qoTrace.h"

static const char* const kWinTabTag = "qoWinTab";

static const DWORD kTabStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

qoWinTab::qoWinTab() {
  className = "SysTabControl32";
  style = kTabStyle;
}

qoWinTab::~qoWinTab() {}

bool qoWinTab::createChild(HINSTANCE inst, HWND owner, int id) {
  if (hwnd) {
    traceLog("E:%s:%d\n", kWinTabTag, 22);
    return false;
  }
  parent = owner;
  instance = inst;
  // Unlike qoWinEdit::createChild, nothing is stored in GWLP_USERDATA and the control keeps its
  // own procedure.
  hwnd = CreateWindowExA(0, "SysTabControl32", title.text(), kTabStyle, storedPosition.x,
                         storedPosition.y, storedSize.width, storedSize.height, owner,
                         (HMENU)(INT_PTR)id, inst, nullptr);
  if (!hwnd) {
    traceLog("E:%s:%d\n", kWinTabTag, 39);
    return false;
  }
  return true;
}

qoTextPlace::qoTextPlace() : text(""), number(0) {}

qoTextPlace::~qoTextPlace() {}
