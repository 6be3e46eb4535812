#pragma once
// The tempo-mark selection dialog "テンポの選択": offers the entries of the
// program's tempo list (qocTempoList) in a list; a double-click on a row
// takes that entry into the held entry and ends the dialog with OK. Enter
// ends with OK and Escape with cancel, both without choosing. The caller
// fills the held entry before the run and reads it afterwards. Least form:
// a plain list box, one "tempo TAB word" row per entry; the two-column list
// window comes later. Failures log one line with the tag "qowSelTempo".
// Interface thread only.

#include "qoWinDialog.h"
#include "qocTempoListEntry.h"

class qowSelTempo : public qoWinDialog {
public:
  // Identifier of the list.
  enum { kListId = 1001 };

  qowSelTempo();
  ~qowSelTempo() override;
  // Lays the list out. False while the dialog runs.
  virtual bool prepare();
  // Runs the prepared dialog over the owner with its top-left corner at the
  // screen point; true on OK. False without a prepare since the last run.
  virtual bool run(qoWin& owner, int x, int y);
  // The tempo list's entry number row into the held entry; false (nothing
  // changed) without such an entry.
  virtual bool choose(int row);
  // The row of the first entry equal to the held one in tempo and word,
  // else of the first with its tempo; -1 for none.
  virtual int matchingRow() const;

  // Fills the list and selects matchingRow.
  bool onInitDialog(HWND dialog) override;
  // A double-click on a row chooses it and ends with OK; 1 and 2 as the
  // base.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qocTempoListEntry entry;  // the held entry
  qoPoint corner;           // screen point of the running dialog
};
