#pragma once
// The window that holds a cell list behind a row of page tabs (the cursor
// and symbol edit windows build on it). This is what the list reads of it:
// the tab codes in display order (each the picture index of its tab), the
// selected tab, and the posting of its own command to its parent window.
// Interface thread only.

#include "qoPtrList.h"
#include "qoWin.h"

class qoWinCellList : public qoWin {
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

  qoPtrList<int> tabCodes;
  int selectedTab;  // index into tabCodes
};
