#pragma once
// The user-menu palette: the main window's pane "ﾒﾆｭｰ". It shows the
// program-wide user menu (qocUserMenu: a tab row of groups above the cells
// of the open group), passes it the pointer, and is the editor of its
// content: right-click menus add, configure, cut, copy, paste and delete
// groups and cells, and a file menu makes, saves and deletes menu files
// ("*.qommenu" in the user-menu folder). The built-in default menu is never
// read from disk and never saved over; menus under the folder's "Pro/" are
// neither saved into nor deleted. The file mark (6401) shows only while the
// menu has unsaved changes. Interface thread only.

#include "guiWinChild.h"
#include "qoColorSet.h"
#include "qoFileAccess.h"
#include "qoPopupMenu.h"
#include "qoStr.h"
#include "qocUserMenuGroup.h"

class qoDraw;
class qocUserMenu;
class qowMenuGroupSettings;

class qowUserMenuPalette : public guiWinChild {
public:
  // Commands of the file mark, the menu-name list and the two popups.
  enum Command {
    kSaveMark = 6401,
    kOpenListed = 6402,
    kResetDefault = 6403,
    kNewMenu = 6404,
    kSaveAs = 6405,
    kDeleteMenu = 6406,
    kNewGroupAtEnd = 6408,
    kNewGroupBefore = 6409,
    kNewGroupAfter = 6410,
    kDeleteGroup = 6411,
    kCopyGroup = 6412,
    kCutGroup = 6413,
    kPasteGroupBefore = 6414,
    kPasteGroupAfter = 6415,
    kGroupSettings = 6416,
    kSeparatorBefore = 6417,
    kSeparatorAfter = 6418,
    kSymbolBefore = 6419,
    kSymbolAfter = 6420,
    kDeleteEntry = 6421,
    kRewriteEntry = 6422,
    kPasteEntryBefore = 6423,
    kPasteEntryAfter = 6424,
    kCopyEntry = 6425,
    kCutEntry = 6426,
    kPopupCancel = 9999,
  };
  static constexpr int kCellAreaHeight = 80;
  static constexpr int kGap = 3;
  static constexpr int kTabRowHeight = 24;
  static constexpr int kHeight = kCellAreaHeight + 4 * kGap + kTabRowHeight;  // 116
  // The picture of the file mark among the application's interface pictures.
  static constexpr int kFileMarkPicture = 58;

  qowUserMenuPalette();
  ~qowUserMenuPalette() override;

  // ---- Window
  // Relayout: the menu laid out across the client width.
  bool onLayout() override;
  // Paint over the base's fill in colour 1.
  bool drawContent(qoDraw& draw) override;
  bool onPointerDown(qoCtrlEvent* event) override;
  bool onPointerMove(qoCtrlEvent* event) override;
  bool onPointerUp(qoCtrlEvent* event) override;
  // The command table; a handled command redraws. Other ids go to the base.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  // 116.
  int preferredHeight() override;

  // ---- Drawing and popups
  virtual bool drawGroupEntries(qoDraw& draw, qocUserMenuGroup* group);
  // The group menu over the tab row, the cell menu over the cell area.
  virtual bool popupEditMenu(int x, int y);
  virtual bool popupFileMenu();

  // ---- Groups (each change marks the menu modified)
  // The settings dialog on a new group "新規"; inserted before or after the
  // open group (at the end without one) and opened.
  virtual bool newGroupAt(bool after);
  // As newGroupAt at the menu's index for new groups; nothing without one.
  virtual bool newGroupAtEnd();
  virtual bool deleteGroup(bool ask);
  virtual bool editGroupSettings();
  virtual bool cutGroup();
  virtual bool copyGroup();
  virtual bool pasteGroup(bool after);

  // ---- Cells of the open group, placed at its selected cell
  virtual bool addSeparator(bool after);
  // A symbol cell filled from the edit manager's input item.
  virtual bool addSymbolEntry(bool after);
  virtual bool deleteEntry();
  virtual bool rewriteEntry();
  virtual bool cutEntry();
  // The selected cell's symbol becomes the input item.
  virtual bool copyEntry();
  // As addSymbolEntry: the input item, not a copied cell, is pasted.
  virtual bool pasteEntry(bool after);

  // ---- Menu files
  virtual bool openListedMenu(int index);
  virtual bool resetDefaultMenu();
  virtual bool newMenu();
  virtual bool saveMenuAs(qoStr initialPath);
  // check refuses the default path and the "Pro/" folder with a warning.
  virtual bool saveMenu(qoStr path, bool check);
  virtual bool reportUnreadableMenu(qoStr path, qoStr message);
  virtual bool deleteMenu();
  // The current file becomes the settings' and the name list's; not
  // modified.
  virtual bool applyMenuFile();

  // ---- What the main window and start-up call
  // Before creation: the menu's sizes, music font and file-mark picture.
  virtual bool initSizes();
  // The file mark shows while flag is set.
  virtual bool setModified(bool flag);
  // Not modified: true. Else Yes saves (false when that fails), No keeps
  // the changes in memory (true), Cancel answers false.
  virtual bool confirmSaveChanges();
  // Empty or the default path: the built-in menu. An unreadable file
  // leaves an empty menu named after it. True when the menu was shown as
  // asked.
  virtual bool openMenu(qoStr path);

  // The program-wide user menu (none before start-up made it).
  qocUserMenu* userMenu();
  // Runs the group dialog over this window; true on OK.
  virtual bool runGroupDialog(qowMenuGroupSettings& dialog);

  qoColorSet colours;          // the palette's colours; look points here
  qocUserMenuGroup clipboard;  // the group last copied or cut
  qoPopupMenu filePopup;
  qoPopupMenu editPopup;
  qoFileAccess files;

private:
  bool insertNewGroup(int index);
  bool insertCell(class qocUserMenuFace* cell, bool after);
};
