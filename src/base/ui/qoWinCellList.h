#pragma once
// The window that holds a cell list behind a row of page tabs (the cursor
// and symbol edit windows build on it). This is what the list reads of it:
// the tab codes in display order (each the picture index of its tab), the
// selected tab, and the posting of its own command to its parent window.
//
// The window draws the list's cells below the tab strip (listTop) and
// hands them the pointer: a press goes to the cell under it, and a cell
// that holds the press gets the drags and the release while the window
// keeps the mouse. As the list's host it opens the one edit field over a
// text or number box (Enter, a press elsewhere, the field losing the focus
// or the window closing commit it; Escape drops it) and the drop list of a
// choice (a picked row selects that entry). Interface thread only.

#include "qoCellHost.h"
#include "qoPtrList.h"
#include "qoWin.h"
#include "qoWinDropList.h"
#include "qoWinEdit.h"

class qoCellList;

class qoWinCellList : public qoWin, public qoCellHost {
public:
  qoWinCellList();
  ~qoWinCellList() override;

  // Empties the tab list; the selection stays as it is until clamped.
  virtual bool clearTabs();
  virtual bool addTab(int code);
  virtual int tabCount() const;
  // The selected tab's code; -1 when none is selected.
  virtual int selectedTabCode() const;
  // Selects the first tab with the code, else the first tab (none when there
  // are no tabs); answers the selected code.
  virtual int selectTabCode(int code);
  // The selected index into 0..count - 1; 0 when there are no tabs. True.
  virtual bool clampSelectedTab();
  // WM_COMMAND with the window's command id to its parent window; false
  // without one.
  virtual bool postCommandToParent();

  // The list the window shows (not owned); it becomes the list's host.
  virtual bool setCellList(qoCellList* list);
  // Row of the window where the list's top edge lies; 0 here.
  virtual int listTop() const;
  // The cell under a client point; none off the cells or without a list.
  virtual qoCell* cellAtPoint(int x, int y) const;
  // Closes an open edit field and hands its text to its cell (when the
  // cell is still shown); false when none was open.
  virtual bool endCellEdit();
  // Closes an open edit field; the cell keeps its text. False when none.
  virtual bool cancelCellEdit();

  bool editCell(qoCell& cell, qoStr text) override;
  bool dropCellChoices(qoCellChoice& choice) override;

  // The face, then the cells.
  bool onDraw(qoDrawView& view) override;
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  bool onMouseMove(int x, int y, int modifiers) override;
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  // The edit field's Escape and focus loss and the drop list's pick; the
  // rest as the base.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  bool onEnterKey() override;
  // An open edit commits, the drop list closes, a held press ends.
  bool onDestroy() override;

  qoPtrList<int> tabCodes;
  int selectedTab;  // index into tabCodes
  qoCellList* cellList;     // not owned
  qoWinEdit editField;      // has a window only while a cell is edited
  qoWinDropList dropList;   // has a window only while a choice is dropped

private:
  // Whether the cell kept at generation is still one of the list's.
  bool stillShown(qoCell* cell, unsigned generation) const;
  bool releaseHeldCell(int x, int y);

  qoCell* m_editing;  // the cell the edit field is over
  unsigned m_editingGeneration;
  qoCell* m_held;     // the cell holding the press
  unsigned m_heldGeneration;
};
