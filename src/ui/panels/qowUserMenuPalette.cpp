/*
 * Paints the shared user menu in a child window and turns pointer events, popups and commands into
 * edits of that menu and its files. Pointer events go to the menu first; right clicks open popups
 * whose ids are handled in onCommand, which calls the editing methods. An edit changes the menu,
 * selects the group again where cells or groups moved, and ends in setModified, which updates the
 * save mark, the layout and the picture. Opening and saving end in applyMenuFile, which records
 * the path and clears the modified flag. An empty current path stands for the default menu.
 */
#include "qowUserMenuPalette.h"

#include <windows.h>

#include <new>

#include "qoBitmap.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocEditMgr.h"
#include "qocGuiSkin.h"
#include "qocInterfaceBitmapSource.h"
#include "qocMainSwHost.h"
#include "qocUserMenu.h"
#include "qocUserMenuEvent.h"
#include "qocUserMenuFileChooser.h"
#include "qocUserMenuFramedFace.h"
#include "qocUserMenuSymbolFace.h"
#include "qofMenuPaletteReader.h"
#include "qofMenuPaletteWriter.h"
#include "qowMenuGroupSettings.h"

static const char* const kPaletteTag = "qowUserMenuPalette";
static const int kMenuFolderKind = 5;
static const char* const kPaletteFace = "ＭＳ Ｐゴシック";
static const int kPalettePoints = 10;
// Pairs of label and pattern, each ended by a zero; the written zero at the end plus the literal's
// own one close the list. Copied as an ordinary C string it would stop after the label.
static const char* const kMenuFilter = "ﾒﾆｭｰﾌｧｲﾙ (*.qommenu)\0*.qommenu\0";
// Appended to both refusals in saveMenu, to tell the user where the file popup is.
static const char* const kOpenHint = "(メニュー名かファイルマークを右クリックするとメニューが開きます)。";

namespace {

// The shared boxes, or plain ones before start-up opened them.
qoMessageBox& paletteBoxes() {
  // The shared boxes are looked up on each call, so they take over as soon as they exist.
  static qoMessageBox plain;
  if (qoMessageBox* open = qoMessageBox::instance()) return *open;
  return plain;
}

// Each channel is clamped to 0..255. Without that RGB would keep the low byte alone: 5 - 10 would
// turn into 251 instead of 0. The constructor's cell area grey, 220, becomes 210 with an amount of
// -10.
COLORREF shadeOf(COLORREF colour, int amount) {
  auto channel = [amount](int value) {
    value += amount;
    return value < 0 ? 0 : value > 255 ? 255 : value;
  };
  return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

// Mouse buttons as the menu's events count them: 1 left, 2 right, 4 middle.
int menuButton(int pointerButton) {
  // Left and right already have the values the menu uses; just the middle button, 3, becomes 4.
  return pointerButton == 3 ? 4 : pointerButton;
}

}  // namespace

qowUserMenuPalette::qowUserMenuPalette() {
  className = "qowUserMenuPalette";
  // Hidden until the main window places its pane.
  style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  // The defaults come first, then the palette's own entries; a reset after them would undo them.
  colours.resetColours();
  colours.colours[4] = RGB(0x96, 0x96, 0x96);   // frames
  colours.colours[26] = RGB(0xDC, 0xDC, 0xDC);  // the cell area
  colours.colours[27] = RGB(0x3C, 0x3C, 0x3C);
  colours.colours[46] = RGB(0xDC, 0xE6, 0xFA);  // highlight
  // look and the menu entries given setOwner(&colours) refer to this member, so it has to outlive
  // their use of it.
  look = &colours;
}

qowUserMenuPalette::~qowUserMenuPalette() {}

// Asked anew each time and possibly null, hence the test at the start of the methods that use it.
qocUserMenu* qowUserMenuPalette::userMenu() { return qocUserMenu::instance(); }

// ---- Window

bool qowUserMenuPalette::onLayout() {
  qocUserMenu* m = userMenu();
  if (!m) return true;
  // The layout can run outside a paint, so a tiny bitmap carries the palette's font for it. If the
  // bitmap cannot be made, the failure is logged and the earlier layout stays.
  qoBitmap scratch;
  if (!scratch.create(8, 8)) {
    traceLog("E:%s:%d\n", kPaletteTag, __LINE__);
    return false;
  }
  scratch.setFontFace(kPaletteFace, kPalettePoints, 0, 0, 1);
  m->layout(&scratch, 0, 0, clientRect.width, kTabRowHeight, kGap);
  scratch.releaseFont();
  return true;
}

bool qowUserMenuPalette::drawContent(qoDraw& d) {
  qocUserMenu* m = userMenu();
  // The upper edge is drawn even when there is no menu to show.
  d.line(0, 0, clientRect.width, 0, RGB(255, 255, 255));
  if (!m) return true;
  const qoRect& area = m->cellArea;
  // The cut corners take 3 pixels on each side, so anything up to 6 wide or high has no room for
  // them. At width 7 the two upper points meet in x + 3.
  if (area.width > 6 && area.height > 6) {
    const int c = 3;
    const int r = area.x + area.width - 1;
    const int b = area.y + area.height - 1;
    // Eight x, y pairs, clockwise from the upper left. r and b are the last column and row inside
    // the area, not the first ones beyond it.
    const int corners[] = {area.x + c, area.y, r - c, area.y, r, area.y + c, r, b - c,
                           r - c, b, area.x + c, b, area.x, b - c, area.x, area.y + c};
    d.fillPolygon(0, 0, corners, 8, colours.colour(26));
    d.roundRect(area.x, area.y, area.width, area.height, colours.colour(4));
  }
  // The group's cells are painted over the area just filled, then the row of entries follows.
  if (m->currentGroup) drawGroupEntries(d, m->currentGroup);
  // The base selected the palette's font around this call.
  for (int i = 0; i < m->entries.count(); ++i) {
    qocUserMenuEntry* entry = m->entries.get(i);
    if (!entry->visible) continue;
    if (entry == m->currentGroup) {
      // The current group's tab gets its highlight before entry->draw, which puts the label on
      // top. Left and width come from the entry, top and height from the tab row, each one pixel
      // inside.
      const int x = entry->rect.x + 1;
      const int y = m->tabArea.y + 1;
      const int w = entry->rect.width - 2;
      const int h = m->tabArea.height - 2;
      d.fillBox(x, y, w, h, colours.colour(46), 0);
      d.rectangle(x, y, w, h, colours.colour(4));
    }
    entry->draw(&d, colours.colour(7));
  }
  return true;
}

bool qowUserMenuPalette::drawGroupEntries(qoDraw& d, qocUserMenuGroup* group) {
  qocUserMenu* m = userMenu();
  if (!m || !group) return false;
  const qoRect& area = m->cellArea;
  for (int i = 0; i < group->cells.count(); ++i) {
    qocUserMenuFace* cell = group->cells.get(i);
    // Cell rectangles count from the corner of the cell area. The marking lies 4 pixels inside the
    // cell on each side, so a cell 40 wide gets a box 32 wide.
    const int x = area.x + cell->rect.x + 4;
    const int y = area.y + cell->rect.y + 4;
    const int w = cell->rect.width - 8;
    const int h = cell->rect.height - 8;
    const bool hovered = cell == m->hoverCell;
    // Highlight and selection are filled before cell->draw, or they would cover the cell's
    // content.
    if (hovered && cell->kind == qocUserMenuFace::kSymbol) d.fillBox(x, y, w, h, colours.colour(46), 0);
    // A selected cell is framed. Its fill is left out under the pointer, where a symbol already
    // has the highlight; otherwise it is the highlight colour during a press and a slightly darker
    // area colour at rest.
    if (cell == group->selectedCell) {
      if (!hovered)
        d.fillBox(x, y, w, h, m->pressing ? colours.colour(46) : shadeOf(colours.colour(26), -10), 0);
      d.rectangle(x, y, w, h, colours.colour(4));
    }
    cell->draw(&d, area.x, area.y, area.width, area.height, m->musicFont, &colours);
  }
  return true;
}

bool qowUserMenuPalette::onPointerDown(qoCtrlEvent* event) {
  qocUserMenu* m = userMenu();
  if (!event || !m) return guiWinChild::onPointerDown(event);
  // The menu's own event carries the window, the position and the translated button. Entries get
  // it first, then the popups and cells.
  qocUserMenuEvent press(this, event->x, event->y, menuButton(event->button), event->doubleClick);
  if (qocUserMenuEntry* entry = m->hitEntry(event->x, event->y)) {
    const bool fileEntry = entry->kind == qocUserMenuEntry::kFileChooser ||
                           entry->kind == qocUserMenuEntry::kSaveButton;
    // The right button on the file name or the save mark opens the file popup before the entry
    // sees the click.
    if (press.button == 2 && fileEntry) return popupFileMenu();
    // An entry that answers 0 did not take the click, and the event goes on to the checks below.
    if (entry->click(press) != 0) return requestRedraw();
  }
  // A right click that no entry took opens the editing popup, which decides by position what it
  // offers. A left click goes to the menu's mouseDown, and what that leaves goes to the base
  // class.
  if (press.button == 2) return popupEditMenu(event->x, event->y);
  if (press.button == 1 && m->mouseDown(press) != 0) return requestRedraw();
  return guiWinChild::onPointerDown(event);
}

bool qowUserMenuPalette::onPointerMove(qoCtrlEvent* event) {
  qocUserMenu* m = userMenu();
  if (event && m) {
    // The hovered cell is compared before and after the move, so the palette repaints when it
    // changes and not on each pointer step.
    qocUserMenuFace* before = m->hoverCell;
    qocUserMenuEvent move(this, event->x, event->y, menuButton(event->button), false);
    m->mouseMove(move);
    if (m->hoverCell != before) requestRedraw();
  }
  // Outside the test above, so the window's controls follow the pointer even without a menu.
  controlsPointerMove(event);
  return true;
}

bool qowUserMenuPalette::onPointerUp(qoCtrlEvent* event) {
  qocUserMenu* m = userMenu();
  if (event && m) {
    qocUserMenuEvent release(this, event->x, event->y, menuButton(event->button), false);
    // A nonzero answer means the menu took the release; otherwise it goes to the base class.
    if (m->mouseUp(release) != 0) return requestRedraw();
  }
  return guiWinChild::onPointerUp(event);
}

bool qowUserMenuPalette::onCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kSaveMark:
      // For the default menu the current path is empty; saveMenu turns that into the default path
      // and refuses it with a warning. The hint is shown just after a successful write.
      if (saveMenu(userMenu() ? userMenu()->currentPath : qoStr(""), true)) {
        if (qocMainSwHost* host = qocMainSwHost::instance())
          host->showHint("メニューの保存が完了しました。");
      }
      break;
    // lParam carries the row chosen in the file list; openListedMenu checks it against the list.
    case kOpenListed: openListedMenu((int)lParam); break;
    case kResetDefault: resetDefaultMenu(); break;
    case kNewMenu: newMenu(); break;
    case kSaveAs: saveMenuAs(userMenu() ? userMenu()->currentPath : qoStr("")); break;
    case kDeleteMenu: deleteMenu(); break;
    case kNewGroupAtEnd: newGroupAtEnd(); break;
    case kNewGroupBefore: newGroupAt(false); break;
    case kNewGroupAfter: newGroupAt(true); break;
    case kDeleteGroup: deleteGroup(true); break;
    case kCopyGroup: copyGroup(); break;
    case kCutGroup: cutGroup(); break;
    case kPasteGroupBefore: pasteGroup(false); break;
    case kPasteGroupAfter: pasteGroup(true); break;
    case kGroupSettings: editGroupSettings(); break;
    case kSeparatorBefore: addSeparator(false); break;
    case kSeparatorAfter: addSeparator(true); break;
    case kSymbolBefore: addSymbolEntry(false); break;
    case kSymbolAfter: addSymbolEntry(true); break;
    case kDeleteEntry: cutEntry(); break;
    case kRewriteEntry: rewriteEntry(); break;
    case kPasteEntryBefore: pasteEntry(false); break;
    case kPasteEntryAfter: pasteEntry(true); break;
    case kCopyEntry: copyEntry(); break;
    case kCutEntry: cutEntry(); break;
    case kPopupCancel: break;
    default:
      return guiWinChild::onCommand(wParam, lParam);
  }
  // Reached by each id handled above, also when the user cancelled or the method refused. An
  // unknown id has already gone to the base class.
  notifyChanged();
  return requestRedraw();
}

int qowUserMenuPalette::preferredHeight() { return kHeight; }

// ---- Popups

bool qowUserMenuPalette::popupFileMenu() {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  filePopup.createPopup(false);
  filePopup.addPlainItem(kNewMenu, "新規メニューの追加");
  filePopup.addPlainItem(kSaveAs, "名前を付けて保存");
  // The delete item is left out for protected menus; deleteMenu tests the same condition again.
  if (!m->isCurrentProtected()) filePopup.addPlainItem(kDeleteMenu, "メニューの削除");
  filePopup.appendSeparator();
  filePopup.addPlainItem(kPopupCancel, "キャンセル");
  return filePopup.showAtCursor(hwnd);
}

bool qowUserMenuPalette::popupEditMenu(int x, int y) {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  // In the tab row a right click on a group selects it first, so the items act on the tab under
  // the pointer. Anywhere else in the row the current group stays.
  if (m->tabArea.contains(x, y)) {
    qocUserMenuEntry* entry = m->hitEntry(x, y);
    if (entry && entry->kind == qocUserMenuEntry::kGroup)
      m->selectGroup(static_cast<qocUserMenuGroup*>(entry));
    requestRedraw();
    editPopup.createPopup(false);
    // Without a current group there is no place to insert before or after, so adding one is the
    // sole choice.
    if (m->currentGroup) {
      editPopup.addPlainItem(kNewGroupBefore, "新規グループを前に追加");
      editPopup.addPlainItem(kNewGroupAfter, "新規グループを後に追加");
      editPopup.addPlainItem(kDeleteGroup, "グループの削除");
      editPopup.addPlainItem(kGroupSettings, "グループの設定");
      editPopup.appendSeparator();
      editPopup.addPlainItem(kCutGroup, "グループの切り取り");
      editPopup.addPlainItem(kCopyGroup, "グループのコピー");
      editPopup.addPlainItem(kPasteGroupBefore, "グループを前に貼り付け");
      editPopup.addPlainItem(kPasteGroupAfter, "グループを後に貼り付け");
    } else {
      editPopup.addPlainItem(kNewGroupAtEnd, "新規グループを追加");
    }
    editPopup.appendSeparator();
    editPopup.addPlainItem(kPopupCancel, "キャンセル");
    // A clipboard group with an empty label counts as nothing copied, and both paste items are
    // greyed.
    if (clipboard.label.length() == 0 && editPopup.hmenu()) {
      EnableMenuItem(editPopup.hmenu(), kPasteGroupBefore, MF_BYCOMMAND | MF_GRAYED);
      EnableMenuItem(editPopup.hmenu(), kPasteGroupAfter, MF_BYCOMMAND | MF_GRAYED);
    }
    return editPopup.showAtCursor(hwnd);
  }
  // A point in neither the tab row nor the cell area opens no popup.
  if (!m->cellArea.contains(x, y)) return false;
  // The cell is picked before the popup is built, because the items depend on the group's selected
  // cell.
  m->pickCell(x, y, 0);
  requestRedraw();
  qocUserMenuGroup* group = m->currentGroup;
  if (!group) return false;
  editPopup.createPopup(false);
  qocUserMenuFace* cell = group->selectedCell;
  // A symbol cell gets the full set of items, another kind of cell just the delete item, and no
  // cell at all just the add item.
  if (cell && cell->kind == qocUserMenuFace::kSymbol) {
    editPopup.addPlainItem(kCutEntry, "切り取り");
    editPopup.addPlainItem(kCopyEntry, "コピー");
    editPopup.addPlainItem(kPasteEntryBefore, "前に貼り付け");
    editPopup.addPlainItem(kPasteEntryAfter, "後に貼り付け");
    editPopup.addPlainItem(kDeleteEntry, "削除");
    editPopup.appendSeparator();
    editPopup.addPlainItem(kRewriteEntry, "書き換え");
    editPopup.appendSeparator();
    editPopup.addPlainItem(kSeparatorBefore, "仕切りを前に追加");
    editPopup.addPlainItem(kSeparatorAfter, "仕切りを後に追加");
  } else if (cell) {
    editPopup.addPlainItem(kDeleteEntry, "削除");
  } else {
    editPopup.addPlainItem(kSymbolAfter, "追加");
  }
  editPopup.appendSeparator();
  editPopup.addPlainItem(kPopupCancel, "キャンセル");
  return editPopup.showAtCursor(hwnd);
}

// ---- Groups

bool qowUserMenuPalette::runGroupDialog(qowMenuGroupSettings& dialog) {
  // Nonzero means the user accepted. Both the new group and the settings command go through here.
  return dialog.run(*this) != 0;
}

bool qowUserMenuPalette::insertNewGroup(int index) {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  qowMenuGroupSettings dialog;
  // The dialog works on its own group, and the menu's group is made after it was accepted, so
  // cancelling leaves the menu untouched.
  dialog.group.reset();
  dialog.group.label = "新規";
  if (!runGroupDialog(dialog)) return false;
  qocUserMenuGroup* group = new (std::nothrow) qocUserMenuGroup();
  if (!group) {
    traceLog("E:%s:%d\n", kPaletteTag, __LINE__);
    return false;
  }
  group->copyFrom(&dialog.group);
  group->setOwner(&colours);
  // The menu owns the group once insertAt succeeds; until then it is still this method's to
  // delete.
  if (!m->insertAt(index, group)) {
    delete group;
    return false;
  }
  m->selectGroup(group);
  return setModified(true);
}

bool qowUserMenuPalette::newGroupAt(bool after) {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  int index = m->currentGroup ? m->indexOf(m->currentGroup) : -1;
  // With the current group at 3, before gives 3 and after gives 4. With none, or one that is not
  // in the list, the group goes to the end of the entries.
  index = index < 0 ? m->entries.count() : index + (after ? 1 : 0);
  return insertNewGroup(index);
}

bool qowUserMenuPalette::newGroupAtEnd() {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  // A negative start means the menu has no place for groups and nothing is added. The popup offers
  // this command just when no group is current.
  int index = m->groupsStart();
  if (index < 0) return false;
  return insertNewGroup(index);
}

bool qowUserMenuPalette::deleteGroup(bool ask) {
  qocUserMenu* m = userMenu();
  if (!m || !m->currentGroup) return false;
  qocUserMenuGroup* group = m->currentGroup;
  if (ask && !paletteBoxes().ask(hwnd, strFormat("グループ「 %s 」を削除しますか？", group->label.text())))
    return false;
  int index = m->indexOf(group);
  if (index < 0) return false;
  // removeAt takes the pointer out of the list; the group itself is deleted below, after the
  // selection has let go of it.
  m->entries.removeAt(index);
  // Nothing may point into the group once it is gone.
  m->selectGroup(nullptr);
  delete group;
  // The entry that moved into the gap becomes current if it is a group. Deleting the group at 2
  // selects the one that was at 3; if something else or nothing follows, no group is current.
  qocUserMenuEntry* next = m->entryAt(index);
  if (next && next->kind == qocUserMenuEntry::kGroup)
    m->selectGroup(static_cast<qocUserMenuGroup*>(next));
  return setModified(true);
}

bool qowUserMenuPalette::editGroupSettings() {
  qocUserMenu* m = userMenu();
  if (!m || !m->currentGroup) return false;
  qowMenuGroupSettings dialog;
  // The dialog edits a copy, and the fields go back to the group just when it is accepted.
  dialog.group.copyFields(m->currentGroup);
  if (!runGroupDialog(dialog)) return false;
  m->currentGroup->copyFields(&dialog.group);
  // The cells take the new width.
  m->selectGroup(m->currentGroup);
  return setModified(true);
}

bool qowUserMenuPalette::copyGroup() {
  qocUserMenu* m = userMenu();
  if (!m || !m->currentGroup) return false;
  return clipboard.copyFrom(m->currentGroup);
}

bool qowUserMenuPalette::cutGroup() {
  // The group is deleted without a question, but just after the copy succeeded.
  if (!copyGroup()) return false;
  return deleteGroup(false);
}

bool qowUserMenuPalette::pasteGroup(bool after) {
  qocUserMenu* m = userMenu();
  if (!m || !m->currentGroup) return false;
  qocUserMenuGroup* group = new (std::nothrow) qocUserMenuGroup();
  if (!group) {
    traceLog("E:%s:%d\n", kPaletteTag, __LINE__);
    return false;
  }
  // Each paste fills a new group from the clipboard, which stays as it is and can be pasted again.
  group->copyFrom(&clipboard);
  group->setOwner(&colours);
  int index = m->indexOf(m->currentGroup);
  index = index < 0 ? m->entries.count() : index + (after ? 1 : 0);
  if (!m->insertAt(index, group)) {
    delete group;
    return false;
  }
  m->selectGroup(group);
  return setModified(true);
}

// ---- Cells

bool qowUserMenuPalette::insertCell(qocUserMenuFace* cell, bool after) {
  // Takes over the cell: on failure it is deleted here, so the caller must not use its pointer
  // again. A null cell, which a failed nothrow new gives, is logged and refused.
  qocUserMenu* m = userMenu();
  qocUserMenuGroup* group = m ? m->currentGroup : nullptr;
  if (!cell) {
    traceLog("E:%s:%d\n", kPaletteTag, __LINE__);
    return false;
  }
  if (!group) {
    delete cell;
    return false;
  }
  // Same rule as for groups: with cell 2 selected, before inserts at 2 and after at 3. With no
  // selected cell the new one goes to the end.
  int index = group->selectedCell ? group->indexOfCell(group->selectedCell) : -1;
  index = index < 0 ? group->cells.count() : index + (after ? 1 : 0);
  if (!group->cells.insert(index, cell)) {
    traceLog("E:%s:%d\n", kPaletteTag, __LINE__);
    delete cell;
    return false;
  }
  // Set before and after selectGroup, so that the new cell is the selected one when this returns.
  // addSymbolEntry relies on that.
  group->selectedCell = cell;
  m->selectGroup(group);
  group->selectedCell = cell;
  return true;
}

bool qowUserMenuPalette::addSeparator(bool after) {
  if (!insertCell(new (std::nothrow) qocUserMenuFramedFace(), after)) return false;
  return setModified(true);
}

bool qowUserMenuPalette::addSymbolEntry(bool after) {
  if (!insertCell(new (std::nothrow) qocUserMenuSymbolFace(), after)) return false;
  // insertCell left the new cell selected, so the capture goes into it. The menu needs no test
  // here, as insertCell fails without one.
  userMenu()->captureIntoSelectedCell();
  // The group is selected again because the call inside insertCell saw the cell before its content
  // was captured.
  userMenu()->selectGroup(userMenu()->currentGroup);
  return setModified(true);
}

// The clipboard member holds groups, not cells. Copying a cell runs useSelectedCell, and pasting
// makes a new symbol cell and captures into it, just like adding one.
bool qowUserMenuPalette::pasteEntry(bool after) { return addSymbolEntry(after); }

bool qowUserMenuPalette::rewriteEntry() {
  qocUserMenu* m = userMenu();
  // If the capture fails the menu is not marked as modified.
  if (!m || !m->captureIntoSelectedCell()) return false;
  m->selectGroup(m->currentGroup);
  return setModified(true);
}

bool qowUserMenuPalette::copyEntry() {
  qocUserMenu* m = userMenu();
  if (!m || !m->currentGroup || !m->currentGroup->selectedCell) return false;
  m->useSelectedCell();
  return true;
}

bool qowUserMenuPalette::deleteEntry() {
  qocUserMenu* m = userMenu();
  qocUserMenuGroup* group = m ? m->currentGroup : nullptr;
  if (!group || !group->selectedCell) return false;
  qocUserMenuFace* cell = group->selectedCell;
  int index = group->indexOfCell(cell);
  if (index < 0) return false;
  group->cells.removeAt(index);
  // The hovered cell may be the one going.
  if (m->hoverCell == cell) m->hoverCell = nullptr;
  delete cell;
  m->selectGroup(group);
  // The cell that moved into the gap is selected, so repeated deletes work along the row: removing
  // cell 2 selects the former cell 3.
  group->selectedCell = group->cellAt(index);
  return setModified(true);
}

bool qowUserMenuPalette::cutEntry() {
  // copyEntry answers false without a selected cell, and then nothing is deleted.
  if (!copyEntry()) return false;
  return deleteEntry();
}

// ---- Menu files

bool qowUserMenuPalette::saveMenu(qoStr path, bool check) {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  // An empty path means the default menu, as in openMenu.
  qoStr target = path.length() > 0 ? path : m->defaultPath();
  // With check set, the default menu and protected paths are refused. resetDefaultMenu and newMenu
  // pass false, the first because it has to write the default file, the second because its path
  // was checked a moment earlier.
  if (check && target == m->defaultPath()) {
    paletteBoxes().warning(hwnd, qoStr("default メニューは書き換えられません。別の名前で保存してください") + kOpenHint);
    return false;
  }
  if (check && m->isProtectedPath(target)) {
    paletteBoxes().warning(hwnd, qoStr("Pro フォルダへの保存は出来ません。別の場所へ保存してください") + kOpenHint);
    return false;
  }
  // The writer answers 0 on success. The current path changes after that, so a failed write leaves
  // the menu tied to its former file and still marked as modified.
  if (qofMenuPaletteWriter().write(target, *m) != 0) {
    paletteBoxes().createFailed(hwnd, target);
    return false;
  }
  m->currentPath = target;
  return applyMenuFile();
}

bool qowUserMenuPalette::applyMenuFile() {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  // The default menu is kept as an empty path, in the menu and in the settings alike. saveMenu and
  // openMenu turn it back into the real path.
  if (m->currentPath == m->defaultPath()) m->currentPath.clear();
  if (qoaSettings* settings = qoaSettings::instance()) settings->userMenuFile = m->currentPath;
  // A menu just read or built has new entries, which need the palette's colours.
  m->setOwner(&colours);
  if (qocUserMenuEntry* entry = m->fileChooser()) {
    qocUserMenuFileChooser* chooser = static_cast<qocUserMenuFileChooser*>(entry);
    // The list is filled before the current path is set, so that a file just written is already in
    // it.
    chooser->fillList();
    chooser->setCurrent(m->currentPath);
  }
  return setModified(false);
}

bool qowUserMenuPalette::openMenu(qoStr path) {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  qoStr target = path.length() > 0 ? path : m->defaultPath();
  if (target == m->defaultPath()) {
    // The default menu is the built-in content, whatever a reset wrote.
    m->currentPath.clear();
    m->buildDefault();
    return applyMenuFile();
  }
  // The reader answers 0 on success. After a failure the palette shows an empty menu under the
  // file's name, and this method still answers false.
  if (qofMenuPaletteReader().read(target, *m) != 0) {
    reportUnreadableMenu(target, "");
    return false;
  }
  m->currentPath = path;
  return applyMenuFile();
}

bool qowUserMenuPalette::reportUnreadableMenu(qoStr path, qoStr message) {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  if (path == m->defaultPath()) {
    m->currentPath.clear();
    m->buildDefault();
    return applyMenuFile();
  }
  // Without a text of its own the standard message about the unreadable file is shown.
  if (message.length() > 0)
    paletteBoxes().error(hwnd, message);
  else
    paletteBoxes().readFailed(hwnd, path);
  // The file stays current, so a save writes the menu back to it.
  m->currentPath = path;
  // Whatever the reader had put into the menu is dropped, and just the head with the file's title
  // is built.
  m->clear();
  m->buildHead(path.fileTitle());
  return applyMenuFile();
}

bool qowUserMenuPalette::openListedMenu(int index) {
  qocUserMenu* m = userMenu();
  qocUserMenuEntry* entry = m ? m->fileChooser() : nullptr;
  if (!entry) return false;
  qocUserMenuFileChooser* chooser = static_cast<qocUserMenuFileChooser*>(entry);
  // The row comes with a message: one the list does not hold opens nothing.
  if (index < 0 || index >= chooser->dropList.choices.count()) return false;
  // The path is taken before the question about changes, because a save there fills the list again
  // and the row could then hold another file.
  qoStr path = chooser->dropList.choices.valueAt(index);
  if (!confirmSaveChanges()) return false;
  return openMenu(path);
}

bool qowUserMenuPalette::confirmSaveChanges() {
  qocUserMenu* m = userMenu();
  // True means the caller may go on, which holds at once when nothing was changed.
  if (!m || !m->modified) return true;
  // 1 saves first, 2 drops the changes, anything else cancels. A refused or failed save cancels as
  // well: yes for an edited default menu shows the warning and keeps the menu.
  switch (paletteBoxes().askYesNoCancel(hwnd, "メニューは編集されています。変更を保存しますか？")) {
    case 1:
      if (!saveMenu(m->currentPath, true)) return false;
      requestRedraw();
      return true;
    case 2:
      return true;
    default:
      return false;
  }
}

bool qowUserMenuPalette::newMenu() {
  qocUserMenu* m = userMenu();
  if (!m || !confirmSaveChanges()) return false;
  qoaPath* paths = qoaPath::instance();
  qoStr initial = paths ? paths->path(kMenuFolderKind, "new", false) : qoStr("new");
  // The present menu is first written under the new name. That runs the checks and makes the new
  // path current, and a cancel or refusal leaves the old content in place.
  if (!saveMenuAs(initial)) return false;
  m->clear();
  // Head, group and tail are built in the order in which they stand in the row.
  m->buildHead(m->currentPath.fileTitle());
  qocUserMenuGroup* group = m->addGroup("", "新規");
  m->buildTail();
  m->selectGroup(group);
  // The second write replaces the copied content with the new, nearly empty menu. The path has
  // passed the checks above.
  return saveMenu(m->currentPath, false);
}

bool qowUserMenuPalette::saveMenuAs(qoStr initialPath) {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  qoStr initial = initialPath.length() > 0 ? initialPath : m->defaultPath();
  qoStr chosen;
  // False also covers the user closing the file dialog, and nothing is written then.
  if (!files.saveFile(&chosen, hwnd, initial.directory(), initial, "qommenu", kMenuFilter))
    return false;
  return saveMenu(chosen, true);
}

bool qowUserMenuPalette::resetDefaultMenu() {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  if (!paletteBoxes().ask(hwnd, strFormat("「 %s 」を初期設定に戻しますか？", "default"))) return false;
  m->currentPath.clear();
  m->buildDefault();
  // Unchecked, because a checked save would refuse the default path. saveMenu writes the content
  // just built, and applyMenuFile makes the current path empty again.
  return saveMenu("", false);
}

bool qowUserMenuPalette::deleteMenu() {
  qocUserMenu* m = userMenu();
  // The default menu and the menus under "Pro/" are not deleted.
  if (!m || m->isCurrentProtected()) return false;
  qoStr path = m->currentPath;
  if (!paletteBoxes().ask(hwnd, strFormat("「 %s 」を削除しますか？", path.fileTitle().text())))
    return false;
  // If the file cannot be deleted, the menu stays open as it was. After a success the empty path
  // opens the default menu.
  if (!files.deleteFile(path)) {
    paletteBoxes().error(hwnd, "削除に失敗しました。");
    return false;
  }
  return openMenu("");
}

// ---- Sizes and the modified flag

bool qowUserMenuPalette::initSizes() {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  qocEditMgr* editor = qocEditMgr::instance();
  // The first height covers the gap and the tab row above the cells. Without an editor the music
  // font is null, and drawGroupEntries hands that to the cells.
  m->init(kGap + kTabRowHeight, kCellAreaHeight, editor ? editor->musicFont : nullptr);
  if (qocInterfaceBitmapSource* pictures = qocInterfaceBitmapSource::instance())
    m->saveIcon = pictures->interfaceBitmap(kFileMarkPicture);
  if (qocGuiSkin* skin = qocGuiSkin::instance()) colours.shareResources(skin->darkStyle);
  return true;
}

bool qowUserMenuPalette::setModified(bool flag) {
  qocUserMenu* m = userMenu();
  if (!m) return false;
  m->modified = flag;
  // The save mark is visible just while there are changes. It is switched before onLayout so that
  // the row is laid out with the new state, and the repaint follows the layout.
  if (qocUserMenuEntry* mark = m->findButton(kSaveMark)) mark->setVisible(flag);
  onLayout();
  requestRedraw();
  return true;
}
