#pragma once
// The list of the backup browser (qowBackup): one row per user backup,
// newest first, with its row number, date and time. It shows the dialog's
// entries (a copy of the list; the dialog's backup list owns the entries);
// its selection is the dialog's current row. A left press on a row (or
// below the rows) posts the dialog code 2 with the row and tracks the
// mouse, a release code 3, a double click on a cell code 5. Interface
// thread only.

#include "qoPtrList.h"
#include "qowList.h"

class qocBackupFileEntry;

class qowBackupList : public qowList {
public:
  // Notification codes to the dialog.
  enum { kRowPressed = 2, kRowReleased = 3, kRowDoubleClicked = 5 };
  // Column ids.
  enum { kNumberColumn = 0, kDateColumn = 1, kTimeColumn = 2 };

  qowBackupList();
  ~qowBackupList() override;

  bool addColumns() override;
  int rowHeight() override;  // 30
  int rowCount() override;   // the entries
  // The row number from 1, "%04d-%02d-%02d" and "%02d:%02d:%02d"; empty
  // outside the entries.
  qoStr cellText(int columnId, int row) override;
  bool drawCell(qoDraw* cell, int width, int height, int columnId, int row, int align) override;
  bool onCellDoubleClick(int columnId, int row, int width, int height, int x, int y, int button,
                         int modifiers) override;
  int onRowPress(int row, int button, int modifiers) override;
  int onRowRelease(int row, int button, int modifiers) override;

  // The entries shown from now on (the objects stay their owner's). True.
  virtual bool showEntries(const qoPtrList<qocBackupFileEntry*>& list);
  // The entry of a row; none outside the entries.
  virtual qocBackupFileEntry* entryAt(int row);

  qoPtrList<qocBackupFileEntry*> entries;  // not owned
};
