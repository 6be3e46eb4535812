#pragma once
// The tempo-mark selection dialog "テンポの選択": offers the entries of the
// program's tempo list (qocTempoList) in a two-column list (qowSelTempoList)
// with the held entry's row selected; a double-click on a row takes that
// entry into the held entry and ends the dialog with OK. Enter ends with OK
// and Escape with cancel, both without choosing. The caller fills the held
// entry before the run and reads it afterwards. Failures log one line with
// the tag "qowSelTempo". Interface thread only.

#include "qoWinDialog.h"
#include "qocTempoListEntry.h"
#include "qowSelTempoList.h"

class qowSelTempo : public qoWinDialog {
public:
  // Identifier of the list.
  enum { kListId = 1001 };

  qowSelTempo();
  ~qowSelTempo() override;
  // (Named build where the dialog was first described; prepare landed.)
  // Lays the list out. False while the dialog runs.
  virtual bool prepare();
  // Runs the prepared dialog over the owner with its top-left corner at the
  // screen point; true on OK. False without a prepare since the last run.
  virtual bool run(qoWin& owner, int x, int y);
  // The tempo list's entry number row into the held entry; false (nothing
  // changed) without such an entry.
  virtual bool choose(int row);

  // The list shows the program's tempo list with the held entry's row
  // selected.
  bool onInitDialog(HWND dialog) override;
  // 1 ends with OK, 2 with cancel; the list's double click (code 7) chooses
  // its row and ends with OK. Others are not handled.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qowSelTempoList list;
  qocTempoListEntry entry;  // the held entry
  qoPoint corner;           // screen point of the running dialog
};
