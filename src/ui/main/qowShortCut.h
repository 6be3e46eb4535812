#pragma once
// The read-only list of the keyboard shortcuts, "ショートカットキーの設定
// (将来ﾊﾞｰｼﾞｮﾝにて編集可能になる予定)": the bindings of the shortcut table
// as they are when refresh runs. Only "ｷｬﾝｾﾙ" (and Escape, both id 2) ends
// it; Enter does nothing. The caller constructs it, refreshes it, runs it
// over the main window and lets it go. Interface thread only.

#include "qoWinDialog.h"
#include "qowShortCutList.h"

class qowShortCut : public qoWinDialog {
public:
  enum { kCancelId = 2, kListId = 1001 };

  qowShortCut();
  ~qowShortCut() override;

  // The list takes the table's bindings and lays itself out again. True.
  virtual bool loadBindings();
  // loadBindings.
  virtual bool refresh();
  // Runs the dialog over the owner; false (it never ends with OK), also
  // on a second run (logged).
  virtual bool run(qoWin& owner);

  bool onInitDialog(HWND dialog) override;
  // 2 ends the dialog; the list's notifications are taken and ignored;
  // others, 1 among them, are not handled.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qowShortCutList list;
};
