#pragma once
// The right-click symbol menu: a thin bar of category icons at the pointer,
// floating above every window. While it is open it holds the mouse
// capture, so every pointer message comes here in bar coordinates, also
// over the drop-down sheet (qowMenuDropDown) or elsewhere. A move over an
// icon opens that category's sheet below the bar (above it when the
// tallest sheet of all would reach the desktop's bottom); a move over the
// sheet highlights the entry under the pointer; any button up closes the
// menu and carries out the highlighted entry, unless none is highlighted,
// the cell is empty or the entry is greyed.
//
// The content (categories, cells, greyed entries, the open category index
// and the hovered entry) is the application's palette tree; the
// application owns this object and the drop-down and opens the bar
// (qoaMain::showSymbolMenu). What each entry code does is the action
// table below (qowMenuEntries.cpp). Log tag "qowMenu". Interface thread.

#include "qoWin.h"

class qocEditMgr;
class qocMenuNode;
class qowMenu;

// What choosing one entry does. A symbol entry makes its item from the
// item text through the item factory and hands it to the edit manager as
// the input item (with editTool the edit tool, main switch 6, is switched
// on too); a command entry runs its operation with the edit manager's
// cursor as it stands.
struct qowMenuAction {
  int code;
  const char* text;  // the item's text; null for a command entry
  bool editTool;
  bool (*command)(qowMenu& menu, qocEditMgr& editor);  // null for a symbol entry
};

class qowMenu : public qoWin {
public:
  qowMenu();
  ~qowMenu() override;

  // Takes the capture; no category open and no entry hovered.
  bool onCreate() override;
  // Lets the capture go.
  bool onDestroy() override;
  // The palette's bar over the whole client area.
  bool onDraw(qoDrawView& view) override;
  // Presses and double clicks do nothing: only the release chooses.
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  // Any button: closes the menu, then carries out the hovered entry. True.
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  // Tracks the pointer over the bar and the sheet; false only when the
  // drop-down cannot be made (810), the bar then stays open without it.
  bool onMouseMove(int x, int y, int modifiers) override;
  // Posts WM_COMMAND with the id and value to the main window when it has
  // a window, so the command runs after the menu has closed. True.
  bool postCommand(WPARAM id, LPARAM value) override;

  // The action of the code with the edit manager's cursor as it stands
  // now; true without an action, an edit manager or an item (a text the
  // factory refuses hands nothing over). A command answers what its
  // operation answers.
  virtual bool runEntry(int code);

  // Where the sheet of the category in bar column `column` opens, in screen
  // pixels: under the bar, left-aligned with the category's icon; moved
  // left to keep its right edge on the desktop, and above the bar when a
  // sheet as tall as the tallest one would reach the desktop's bottom (so
  // every category opens on the same side of a given bar).
  static qoPoint dropDownPosition(qoPoint barAt, int barClientHeight, int cellWidth, int column,
                                  int width, int height, int tallest, int desktopWidth,
                                  int desktopHeight);

  // The action table: every entry code of the palette tree once.
  static const qowMenuAction* actions(int* count);
  // The code's action; null for a code not in the table.
  static const qowMenuAction* findAction(int code);

  qocMenuNode* openNode;  // the category whose sheet is down; null when none
};
