#pragma once
// The backup browser "バックアップから開く": lists the user backups of the
// backup folder (folder kind 28) newest first and opens the chosen one as
// a new, unnamed score through the main window, or deletes them all. The
// caller constructs it, reloads it, runs it over the main window and lets
// it go. Failures log one line with the tag "qowBackup". Interface thread
// only.

#include "qoWinDialog.h"
#include "qocBackupFileList.h"
#include "qowBackupList.h"

class qowBackup : public qoWinDialog {
public:
  enum { kOpenId = 1, kCloseId = 2, kListId = 1001, kClearId = 1002 };

  qowBackup();
  ~qowBackup() override;

  // Makes row current (item 1 enabled, true); a row outside the list
  // clears it (item 1 disabled, false). The list redraws either way.
  virtual bool selectRow(int row);
  // The current row's backup opened through the main window after its
  // save-changes question; the score goes unnamed only when it opened.
  // False without a current row or main window, or when the open did not
  // happen.
  virtual bool openSelected();
  // Asks with the folder's path, then deletes the backup folder tree and
  // empties the list. False when the folder is unknown or the answer is No.
  virtual bool clearAll();
  // The backup list read again from the index; the list window shows it.
  // True (an unreadable index gives an empty list).
  virtual bool reload();
  // Runs the dialog over the owner; true when it ended with "開く" or a
  // double click. False (logged) on a second run.
  virtual bool run(qoWin& owner);

  // No row is current and "開く" is greyed.
  bool onInitDialog(HWND dialog) override;
  // 1 opens and ends (IDOK, also when nothing opened); 2 ends (IDCANCEL);
  // 1002 clears; the list's press selects, its double click selects,
  // opens and ends; its other codes are taken. Others are not handled.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qocBackupFileList backups;  // owns the entries the list shows
  qowBackupList list;
};
