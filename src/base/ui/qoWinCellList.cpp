#include "qoWinCellList.h"

qoWinCellList::qoWinCellList() : selectedTab(0) {
  className = "qoWinCellList";
}

qoWinCellList::~qoWinCellList() {}

bool qoWinCellList::clearTabs() {
  tabCodes.clear();
  return true;
}

bool qoWinCellList::addTab(int code) {
  tabCodes.append(code);
  return true;
}

int qoWinCellList::tabCount() const {
  return tabCodes.count();
}

int qoWinCellList::selectedTabCode() const {
  if (selectedTab < 0 || selectedTab >= tabCodes.count()) return -1;
  return tabCodes.get(selectedTab);
}

int qoWinCellList::selectTabCode(int code) {
  selectedTab = 0;
  for (int i = 0; i < tabCodes.count(); ++i) {
    if (tabCodes.get(i) == code) {
      selectedTab = i;
      break;
    }
  }
  return selectedTabCode();
}

bool qoWinCellList::clampSelectedTab() {
  if (selectedTab >= tabCodes.count()) selectedTab = tabCodes.count() - 1;
  if (selectedTab < 0) selectedTab = 0;
  return true;
}

bool qoWinCellList::postCommandToParent() {
  HWND target = parent ? parent : (hwnd ? GetParent(hwnd) : nullptr);
  if (!target) return false;
  PostMessageA(target, WM_COMMAND, MAKEWPARAM((WORD)commandId, 0), (LPARAM)hwnd);
  return true;
}
