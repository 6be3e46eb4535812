/*
 * Builds a Win32 popup menu, shows it and leaves the chosen command to arrive as WM_COMMAND. The
 * add methods all end in addItem, which joins the label and appends either a string item or an
 * owner-drawn one whose item data points to a record in drawList. createPopup must come before the
 * items, as it makes the handle and decides whether drawn items are honoured. Showing goes from
 * showAtCursor to showAt to qoPopupMenuTrack, where an installed answerer can take the place of
 * TrackPopupMenu.
 */
#include "qoPopupMenu.h"

#include "qoStr.h"
#include "qoValueText.h"

static qoPopupMenuFn popupAnswerer = nullptr;

qoPopupMenuFn qoPopupMenuInstall(qoPopupMenuFn fn) {
  qoPopupMenuFn previous = popupAnswerer;
  popupAnswerer = fn;
  return previous;
}

bool qoPopupMenuTrack(HMENU menu, UINT flags, int x, int y, HWND owner) {
  if (!popupAnswerer) return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr) != FALSE;
  int chosen = popupAnswerer(menu, flags, x, y, owner);
  // Posted rather than sent, so the owner handles the command from its message queue after this
  // call. WM_COMMAND carries the id in 16 bits, so ids must fit in a WORD.
  if (chosen != 0) PostMessageA(owner, WM_COMMAND, MAKEWPARAM((WORD)chosen, 0), 0);
  return true;
}

qoPopupMenu::qoPopupMenu() : ownerDraw(0), separatorMark(0) {}

qoPopupMenu::~qoPopupMenu() { drawList.clear(); }

bool qoPopupMenu::destroy() {
  if (!hmenu_) return true;
  separatorMark = 0;
  drawList.clear();
  return qoMenuBase::destroy();
}

bool qoPopupMenu::deleteItems() {
  separatorMark = 0;
  // The menu items hold pointers to these records, so records and items are dropped together.
  drawList.clear();
  return qoMenuBase::deleteItems();
}

bool qoPopupMenu::createPopup(bool drawn) {
  // Any earlier menu and its records go first, so the object can be reused.
  destroy();
  ownerDraw = drawn ? 1 : 0;
  hmenu_ = CreatePopupMenu();
  return true;
}

bool qoPopupMenu::appendSubmenu(qoPopupMenu* sub, qoStr text) {
  // Windows frees a sub-menu with its parent; freeing it from the sub-menu
  // object as well would destroy the handle twice.
  if (!sub || !sub->hmenu()) return false;
  AppendMenuA(hmenu_, MF_POPUP, (UINT_PTR)sub->hmenu(), text.text());
  sub->markAttached();
  // Counted like an item, so a separator may follow a sub-menu; it has no command id and does not
  // enter ids_.
  ++count_;
  return true;
}

bool qoPopupMenu::appendSeparator() {
  // count_ leaves separators out. With 2 items the first call appends and sets the mark to 2, a
  // second call finds 2 == 2 and is refused, and a third item allows the next one.
  if (count_ == separatorMark) return false;
  AppendMenuA(hmenu_, MF_SEPARATOR, 0, nullptr);
  separatorMark = count_;
  return true;
}

bool qoPopupMenu::addItem(int id, qoStr text, bool suffix, qoStr affix, qoStr separator,
                          bool drawn, int value) {
  qoStr label = suffix ? joinSuffix(text, affix, separator) : joinPrefix(text, affix, separator);
  // On a menu created without owner drawing, a drawn item falls back to a string item and its
  // value is dropped.
  if (!drawn || !ownerDraw) {
    AppendMenuA(hmenu_, MF_STRING, (UINT_PTR)(UINT)id, label.text());
    ++count_;
    ids_.append(id);
    return true;
  }
  qoMenuDrawItem* record = drawList.add(id);
  // The label is already joined, and addPlainItem passes an empty affix, so nothing is joined
  // twice. ids_ is still untouched here because that call appends the id itself.
  if (!record) return addPlainItem(id, label);
  ids_.append(id);
  record->text = label;
  record->value = value;
  // Placed by position at the end: looked up by command, an id already in
  // the menu (or in a sub-menu) would put the item before that one.
  UINT position = (UINT)GetMenuItemCount(hmenu_);
  MENUITEMINFOA info = {};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_ID | MIIM_TYPE;
  info.fType = MFT_STRING;
  info.wID = (UINT)id;
  info.dwTypeData = const_cast<char*>(label.text());
  info.cch = (UINT)label.length();
  InsertMenuItemA(hmenu_, position, TRUE, &info);
  ++count_;
  MENUITEMINFOA drawnInfo = {};
  drawnInfo.cbSize = sizeof(drawnInfo);
  drawnInfo.fMask = MIIM_DATA | MIIM_TYPE;
  drawnInfo.fType = MFT_OWNERDRAW;
  drawnInfo.dwItemData = (ULONG_PTR)record;
  // The item just inserted sits at the same position. The mask leaves out MIIM_ID, so it keeps its
  // command id while its type and data change.
  SetMenuItemInfoA(hmenu_, position, TRUE, &drawnInfo);
  return true;
}

bool qoPopupMenu::addDrawnItem(int id, qoStr text, int value) {
  return addItem(id, text, false, "", "", true, value);
}

bool qoPopupMenu::addPlainItem(int id, qoStr text) {
  return addItem(id, text, false, "", "", false, 0);
}

bool qoPopupMenu::addDrawnItemPrefixed(int id, qoStr text, qoStr affix, qoStr separator,
                                       int value) {
  return addItem(id, text, false, affix, separator, true, value);
}

bool qoPopupMenu::addItemPrefixed(int id, qoStr text, qoStr affix, qoStr separator) {
  return addItem(id, text, false, affix, separator, false, 0);
}

bool qoPopupMenu::addDrawnItemSuffixed(int id, qoStr text, qoStr affix, qoStr separator,
                                       int value) {
  return addItem(id, text, true, affix, separator, true, value);
}

bool qoPopupMenu::addItemSuffixed(int id, qoStr text, qoStr affix, qoStr separator) {
  return addItem(id, text, true, affix, separator, false, 0);
}

bool qoPopupMenu::showAt(HWND window, int x, int y) {
  // The documented remedy for a shortcut menu that stays open when the user
  // clicks elsewhere: the owner in front, and a message for the menu loop.
  SetForegroundWindow(window);
  PostMessageA(nullptr, WM_NULL, 0, 0);
  // Without TPM_RETURNCMD the choice is not returned but reaches the window as a message.
  qoPopupMenuTrack(hmenu_, TPM_RIGHTBUTTON, x, y, window);
  return true;
}

bool qoPopupMenu::showAtCursor(HWND window) {
  POINT point = {0, 0};
  GetCursorPos(&point);
  return showAt(window, point.x, point.y);
}
