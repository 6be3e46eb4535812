#pragma once
// The user palette menu: a row of tabs (one per group) above a row of
// cells, each cell a ready-made score symbol that a click makes the current
// input item. The tab row reads: file chooser, save button (6401),
// separator, the groups, separator, hint label. The menu owns its entries,
// their layout, the hit tests and the built-in default content; the
// user-menu palette window draws it, passes it pointer events and runs the
// file commands. Menu files ("*.qommenu") live in the user-menu folder
// (folder kind 5 of the path service); a file of its subfolder "Pro" is
// named "Pro/<title>" and is protected like the default menu.
// One program-wide instance (createGlobal, reached through instance()).
// Interface thread only.

#include "qoPtrList.h"
#include "qoRect.h"
#include "qoStr.h"

class qoBitmap;
class qoColorSet;
class qoDraw;
class qocDrawFontBmp;
class qocUserMenuEntry;
class qocUserMenuEvent;
class qocUserMenuFace;
class qocUserMenuGroup;

typedef qoPtrList<qocUserMenuEntry*> qocUserMenuEntryList;

class qocUserMenu {
public:
  static const int kSaveCommand = 6401;

  qocUserMenu();
  qocUserMenu(const qocUserMenu&) = delete;
  qocUserMenu& operator=(const qocUserMenu&) = delete;

  // clear.
  virtual ~qocUserMenu();
  // font: the bitmap music font, not owned. True.
  virtual bool init(int tabHeight, int cellRowHeight, qocDrawFontBmp* font);
  // The path relative to the user-menu folder without its extension, "/"
  // between folder levels; the bare file title for a path outside it.
  virtual qoStr menuName(qoStr path);
  // "default.qommenu" in the user-menu folder.
  virtual qoStr defaultPath();
  // The menu name begins with "Pro/" (letter case counts).
  virtual bool isProtectedPath(qoStr path);
  // The default menu (no current path) or a protected path.
  virtual bool isCurrentProtected();
  // Empties out, then every group in tab order. True.
  virtual bool collectGroups(qocUserMenuEntryList& out);
  virtual int indexInList(qocUserMenuEntryList list, const qocUserMenuEntry* entry);
  // The index behind the first separator (3 with the usual head); -1 when
  // there is none.
  virtual int groupsStart();
  // A new group (cell width 20, no cells) appended to the tab row.
  virtual qocUserMenuGroup* addGroup(qoStr key, qoStr label);
  // Opens the group (none closes every tab) and lays out its cells when a
  // music font is set. The cell under the pointer is forgotten: it belonged
  // to the group before. True.
  virtual bool selectGroup(qocUserMenuGroup* group);
  // Opens the group tab at the point; false on anything else or the open one.
  virtual bool clickTab(int x, int y);
  // False when there is no such group or it is already open.
  virtual bool selectGroupByName(qoStr key);
  virtual qocUserMenuGroup* findGroup(qoStr key);
  // The open group's cell at the point becomes its selected cell (none when
  // no cell is there); kind not 0 refuses, changing nothing, a cell of
  // another kind. True when a cell was found.
  virtual bool pickCell(int x, int y, int kind);
  // A clone of the selected cell's item becomes the edit manager's input
  // item. False without an open group, a selected symbol cell or its item.
  virtual bool useSelectedCell();
  // The selected symbol cell takes a clone of the edit manager's input item
  // (emptied when there is none). False without an open group or a
  // selected symbol cell.
  virtual bool captureIntoSelectedCell();
  // The first save or command button with the command id.
  virtual qocUserMenuEntry* findButton(int command);
  virtual qocUserMenuEntry* fileChooser();
  // Deletes every entry with its cells; no group stays open and no cell
  // hovered. True.
  virtual bool clear();
  // File chooser showing the name, save button, separator. True.
  virtual bool buildHead(qoStr name);
  // Separator and the hint label. True.
  virtual bool buildTail();
  // The built-in default menu: 25 groups, "note" open. True.
  virtual bool buildDefault();
  // Places the tab row (x + 4, y + s, w - 8, h) and the cell row
  // (x + 2s, y + 2s + h, w - 4s, cellHeight); answers the x behind the last
  // visible entry.
  virtual int layout(qoDraw* d, int x, int y, int width, int tabHeight, int spacing);
  // The first visible entry whose rect holds the point.
  virtual qocUserMenuEntry* hitEntry(int x, int y);
  virtual qocUserMenuEntry* append(qocUserMenuEntry* entry);
  // The menu owns the entry from now on.
  virtual qocUserMenuEntry* insertAt(int index, qocUserMenuEntry* entry);
  virtual qocUserMenuEntry* entryAt(int index);
  virtual int indexOf(const qocUserMenuEntry* entry);
  // Every entry's owner (the palette window's colours). True.
  virtual bool setOwner(qoColorSet* colours);
  // 1 when the menu handled the press: a tab opened, or a symbol cell
  // picked and used (a double-click also switches the edit tool on; a
  // single press holds the mouse until mouseUp). Else 0.
  virtual int mouseDown(qocUserMenuEvent& event);
  // hoverCell follows the pointer over the open group's cells. 0.
  virtual int mouseMove(qocUserMenuEvent& event);
  // Ends a held press (1); else 0.
  virtual int mouseUp(qocUserMenuEvent& event);

  static qocUserMenu* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qocUserMenuEntryList entries;  // owned, left to right
  int tabAreaHeight;             // handed over by init; kept
  int cellHeight;
  qocDrawFontBmp* musicFont;  // not owned
  qoBitmap* saveIcon;         // not owned
  qoRect tabArea;
  qoRect cellArea;
  qocUserMenuGroup* currentGroup;  // one of entries, or none
  qocUserMenuFace* hoverCell;      // a cell of currentGroup, or none
  qoStr currentPath;               // empty for the default menu
  bool modified;
  bool pressing;
};
