/*
 * Presents a borrowed tempo list as rows and reports mouse events on them to the dialog. Row
 * count, cell text and painting read source each time they are asked, so no entry is copied here.
 * The dialog sets source, calls rebuild and then selectEntry, in that order, and clears source
 * once its run is over. Without a source there are no rows and entryAt answers null.
 */
#include "qowSelTempoList.h"

#include "qocTempoList.h"
#include "qocTempoListEntry.h"

static const int kSelTempoValueColumn = 0;
static const int kSelTempoWordColumn = 1;

qowSelTempoList::qowSelTempoList() : source(nullptr) {
  className = "qowSelTempoList";
}

qowSelTempoList::~qowSelTempoList() {}

bool qowSelTempoList::addColumns() {
  addColumn(kSelTempoValueColumn, "ﾃﾝﾎﾟ", 60, 4);
  addColumn(kSelTempoWordColumn, "速度標語", 150, 1);
  return true;
}

int qowSelTempoList::rowHeight() { return 20; }

int qowSelTempoList::rowCount() { return source ? source->entries.count() : 0; }

// Holds the one bounds check that painting, cell text and double clicks rely on; a null answer
// means there is no such row.
const qocTempoListEntry* qowSelTempoList::entryAt(int row) const {
  if (!source || row < 0 || row >= source->entries.count()) return nullptr;
  return source->entries.get(row);
}

qoStr qowSelTempoList::cellText(int columnId, int row) {
  const qocTempoListEntry* entry = entryAt(row);
  if (!entry) return qoStr("");
  if (columnId == kSelTempoValueColumn) return strFormat("%d", entry->tempo);
  if (columnId == kSelTempoWordColumn) return entry->name;
  return qoStr("");
}

bool qowSelTempoList::drawCell(qoDraw* cell, int width, int height, int columnId, int row,
                               int align) {
  if (!cell || !entryAt(row)) return true;
  return drawCellText(cell, 0, 0, width, height, cellText(columnId, row), align, inkColour());
}

bool qowSelTempoList::onCellDoubleClick(int, int row, int, int, int, int, int, int) {
  // Below the last row there is nothing to choose.
  if (entryAt(row)) sendNotify(kRowDoubleClicked, row);
  return true;
}

// The row goes out unchecked, unlike in the double click; the dialog acts on neither presses nor
// releases.
int qowSelTempoList::onRowPress(int row, int button, int) {
  if (button == 1) postNotify(kRowPressed, row);
  return 0;
}

int qowSelTempoList::onRowRelease(int row, int, int) {
  postNotify(kRowReleased, row);
  return 1;
}

// With rows 120 "Allegro" and 120 "Vivace", wanting 120 "Vivace" passes row 0, remembers it and
// stops at row 1; wanting 120 "Presto" finds no equal word and falls back to row 0.
int qowSelTempoList::selectEntry(const qocTempoListEntry& wanted) {
  int found = -1;
  int sameValue = -1;
  for (int row = 0; row < rowCount(); ++row) {
    const qocTempoListEntry* entry = entryAt(row);
    if (entry->tempo != wanted.tempo) continue;
    if (entry->name == wanted.name) {
      found = row;
      break;
    }
    // Kept only once, so later rows of the same value do not displace the first.
    if (sameValue < 0) sameValue = row;
  }
  if (found < 0) found = sameValue;
  selectRow(found);
  if (found >= 0) showSelectedRow();
  return found;
}
