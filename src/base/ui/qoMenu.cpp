/*
 * Wraps a Win32 menu handle and decides who frees it. Commands and sub-menus are appended to a
 * created menu, which attachTo then gives to a window. Once attached_ is set, destroy merely
 * forgets the handle, since the window or parent menu frees it.
 */
#include "qoMenu.h"

#include "qoStr.h"
#include "qoTrace.h"

qoMenuBase::qoMenuBase() : hmenu_(nullptr), count_(0), attached_(0) {}

qoMenuBase::~qoMenuBase() { qoMenuBase::destroy(); }

bool qoMenuBase::create() {
  destroy();
  hmenu_ = CreateMenu();
  return true;
}

bool qoMenuBase::destroy() {
  if (!hmenu_) return true;
  if (!attached_) DestroyMenu(hmenu_);
  ids_.clear();
  count_ = 0;
  hmenu_ = nullptr;
  return true;
}

bool qoMenuBase::deleteItems() {
  // Deletion goes by command identifier, not position, so items removed earlier do not shift the
  // later ones.
  for (int i = 0; i < ids_.count(); ++i) DeleteMenu(hmenu_, (UINT)ids_.get(i), MF_BYCOMMAND);
  return true;
}

// Writes the item's whole state, so any other state bit is cleared.
static void setItemState(HMENU menu, int id, UINT state) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STATE;
  info.fState = state;
  SetMenuItemInfoA(menu, (UINT)id, FALSE, &info);
}

bool qoMenuBase::setGrayed(int id, char flag) {
  // Graying a checked item and then checking it leaves it checked and enabled, because each call
  // replaces the state.
  setItemState(hmenu_, id, flag == 1 ? MFS_GRAYED : 0);
  return true;
}

bool qoMenuBase::setChecked(int id, char flag) {
  setItemState(hmenu_, id, flag == 1 ? MFS_CHECKED : 0);
  return true;
}

qoMenu::qoMenu() {}

qoMenu::~qoMenu() {}

bool qoMenu::appendItem(int id, qoStr text) {
  AppendMenuA(hmenu_, MF_STRING, (UINT_PTR)(UINT)id, text.text());
  ++count_;
  ids_.append(id);
  return true;
}

bool qoMenu::appendSubmenu(qoMenuBase* sub, qoStr text) {
  // Windows frees a sub-menu with its parent; freeing it here as well would
  // destroy the handle twice.
  if (!sub || !sub->hmenu()) return false;
  AppendMenuA(hmenu_, MF_POPUP, (UINT_PTR)sub->hmenu(), text.text());
  sub->markAttached();
  // A sub-menu is counted but adds no identifier, so count_ can exceed the number of ids_ and
  // deleteItems does not ask for the sub-menu.
  ++count_;
  return true;
}

bool qoMenu::attachTo(HWND window) {
  if (!hmenu_) {
    traceLog("E:%s:%d\n", "qoMenu", 43);
    return false;
  }
  if (!window) {
    traceLog("E:%s:%d\n", "qoMenu", 44);
    return false;
  }
  SetMenu(window, hmenu_);
  attached_ = 1;
  return true;
}
