#pragma once
// The shortcut (context) menu: a Win32 popup menu built item by item, shown
// at a point or at the cursor. Items made with the drawn flag on a menu
// created with ownerDraw become owner-drawn; their records (id, label,
// value) live in drawList and reach the owner window's WM_MEASUREITEM and
// WM_DRAWITEM as the item data. The chosen command is not answered: it
// reaches the owner window as an ordinary WM_COMMAND.

#include <windows.h>

#include "qoMenu.h"
#include "qoMenuDrawList.h"

class qoStr;

// Stands in for TrackPopupMenu while a menu is shown: gets the menu, the
// flags, the screen point and the owner, and answers the command chosen
// (0 when the menu was dismissed).
typedef int (*qoPopupMenuFn)(HMENU menu, UINT flags, int x, int y, HWND owner);

// Makes fn the one that shows every popup menu (null restores
// TrackPopupMenu); answers the one installed before, so a test can put it
// back.
qoPopupMenuFn qoPopupMenuInstall(qoPopupMenuFn fn);
// The one call of TrackPopupMenu in the program. With an installed answerer,
// a chosen command is posted to the owner as WM_COMMAND, as Windows does.
bool qoPopupMenuTrack(HMENU menu, UINT flags, int x, int y, HWND owner);

class qoPopupMenu : public qoMenuBase {
public:
  qoPopupMenu();
  // Frees the draw-list records, then the menu unless attached.
  ~qoPopupMenu() override;

  bool destroy() override;
  // The items stay deleted; the handle is kept.
  bool deleteItems() override;

  // Destroys any menu and makes an empty popup menu.
  virtual bool createPopup(bool ownerDraw);
  // The sub-menu's handle goes with this menu from then on: the sub-menu is
  // marked attached. False for a null sub-menu or one without a handle.
  virtual bool appendSubmenu(qoPopupMenu* sub, qoStr text);
  // False, with nothing appended, when no item came since the last
  // separator (or since creation).
  virtual bool appendSeparator();
  // The label is text with affix joined behind it (suffix) or before it,
  // with separator between; an empty affix leaves the text alone. Drawn
  // items of an ownerDraw menu become owner-drawn with the value; all
  // others are plain string items.
  virtual bool addItem(int id, qoStr text, bool suffix, qoStr affix, qoStr separator, bool drawn,
                       int value);
  virtual bool addDrawnItem(int id, qoStr text, int value);
  virtual bool addPlainItem(int id, qoStr text);
  virtual bool addDrawnItemPrefixed(int id, qoStr text, qoStr affix, qoStr separator, int value);
  virtual bool addItemPrefixed(int id, qoStr text, qoStr affix, qoStr separator);
  virtual bool addDrawnItemSuffixed(int id, qoStr text, qoStr affix, qoStr separator, int value);
  virtual bool addItemSuffixed(int id, qoStr text, qoStr affix, qoStr separator);
  // Shows the menu with its top-left corner at the screen point (x, y) and
  // returns when it closes; true.
  virtual bool showAt(HWND window, int x, int y);
  virtual bool showAtCursor(HWND window);

  qoMenuDrawList drawList;
  char ownerDraw;
  // The item count when the last separator was appended.
  int separatorMark;
};
