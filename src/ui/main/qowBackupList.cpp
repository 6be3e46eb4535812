/*
 * Supplies the list base with columns, row height and cell text, and turns mouse actions into
 * notifications that carry the row. Drawing, cell text and double clicks look the row up through
 * entryAt, so a row outside the entries gives a blank cell and no double-click code. showEntries
 * only swaps the pointers; qowBackup::reload follows it with a rebuild once the list has a window.
 */
#include "qowBackupList.h"

#include "qocBackupFileEntry.h"

static const int kBackupCentred = 4;

qowBackupList::qowBackupList() {
  className = "qowBackupList";
}

qowBackupList::~qowBackupList() {}

bool qowBackupList::addColumns() {
  addColumn(kNumberColumn, "番号", 40, kBackupCentred);
  addColumn(kDateColumn, "日付", 100, kBackupCentred);
  addColumn(kTimeColumn, "時刻", 100, kBackupCentred);
  return true;
}

int qowBackupList::rowHeight() { return 30; }

int qowBackupList::rowCount() { return entries.count(); }

qocBackupFileEntry* qowBackupList::entryAt(int row) {
  if (row < 0 || row >= entries.count()) return nullptr;
  return entries.get(row);
}

qoStr qowBackupList::cellText(int columnId, int row) {
  qocBackupFileEntry* entry = entryAt(row);
  if (!entry) return qoStr("");
  switch (columnId) {
    case kNumberColumn: return strFormat("%d", row + 1);
    case kDateColumn: return entry->dateText();
    case kTimeColumn: return entry->timeText();
    default: return qoStr("");
  }
}

bool qowBackupList::drawCell(qoDraw* cell, int width, int height, int columnId, int row,
                             int align) {
  // A missing surface or row also answers true, so an empty cell does not count as a failed draw.
  if (!cell || !entryAt(row)) return true;
  return drawCellText(cell, 0, 0, width, height, cellText(columnId, row), align, inkColour());
}

bool qowBackupList::onCellDoubleClick(int, int row, int, int, int, int, int, int) {
  // Below the last row there is nothing to open.
  if (entryAt(row)) postNotify(kRowDoubleClicked, row);
  return true;
}

int qowBackupList::onRowPress(int row, int button, int) {
  // A press below the rows deselects in the list, so the dialog hears of
  // it too and greys "開く" again.
  if (button == 1) {
    beginTracking();
    // The row goes out unchecked; qowBackup::selectRow turns one outside the list into -1.
    postNotify(kRowPressed, row);
  }
  return 0;
}

int qowBackupList::onRowRelease(int row, int, int) {
  // Sent for whichever button was released; qowBackup takes this code without acting on it.
  postNotify(kRowReleased, row);
  return 1;
}

bool qowBackupList::showEntries(const qoPtrList<qocBackupFileEntry*>& list) {
  // Copies pointers, so the entries must stay alive until the next call replaces them.
  entries.assign(list);
  return true;
}
