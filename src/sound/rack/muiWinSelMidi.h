#pragma once
// The modal dialog "音源の選択" in which the user picks a module definition
// to add: the rack's definitions listed by short name and name, and a
// read-only memo of the picked one. A row press picks it and enables "OK";
// a press below the rows empties the memo and disables "OK"; a double click
// picks and confirms at once. After a confirmed run with choiceState 2 the
// caller reads chosen and chosenPath. Interface thread only.

#include "mdefInfo.h"
#include "muiModuleList.h"
#include "qoStr.h"
#include "qoWinDialog.h"

class muiWinSelMidi : public qoWinDialog {
public:
  enum { kListId = 1001, kMemoId = 1002, kMemoLabelId = 1003, kOkId = 1005 };
  enum { kNothingChosen = 1, kChosen = 2 };

  // Lays the dialog out for one run.
  muiWinSelMidi();
  ~muiWinSelMidi() override;

  // The list's window class is registered before the dialog makes it.
  bool doModal(HINSTANCE instance, HWND parent) override;
  // The base, then the list shows the rack's definition set.
  bool onInitDialog(HWND dialog) override;
  // 2 cancels; the list's press (2) and double click (5) pick a row, the
  // double click also confirms; "OK" (1005) confirms. Others, IDOK from the
  // Enter key among them, are not handled.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  // A row of the set: its record and path become the choice, the memo
  // shows the record's memo and "OK" is enabled; any other row empties the
  // memo and disables "OK". True.
  virtual bool choose(int row);
  // Every backslash becomes " : ".
  virtual qoStr displayPath(qoStr path);

  muiModuleList list;
  mdefInfo chosen;
  int choiceState;  // kNothingChosen at first
  qoStr chosenPath;
};
