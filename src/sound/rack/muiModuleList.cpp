/*
 * Shows a definition set as a two-column list and reports row events to the parent window. Row
 * count and cell texts are read from source whenever they are asked for, so the set must stay
 * alive until setSource replaces it.
 */
#include "muiModuleList.h"

#include "mdefInfo.h"
#include "mdefSet.h"

muiModuleList::muiModuleList() : source(nullptr) { className = "muiModuleList"; }

muiModuleList::~muiModuleList() {}

bool muiModuleList::reset() {
  muiWinList::reset();
  addColumn(0, "ﾗﾍﾞﾙ", 100, 1);
  addColumn(1, "音源名", 300, 1);
  return true;
}

int muiModuleList::rowHeight() { return 20; }

int muiModuleList::rowCount() { return source ? source->count() : 0; }

bool muiModuleList::drawCell(qoDraw* cell, int width, int height, int columnId, int row, int) {
  mdefInfo* record = source ? source->at(row) : nullptr;
  // A missing record leaves the cell blank and still counts as drawn.
  if (!record) return true;
  if (columnId == 0) return drawCellTextDefault(cell, 0, 0, width, height, record->label, 1);
  if (columnId == 1) return drawCellTextDefault(cell, 0, 0, width, height, record->name, 1);
  return true;
}

bool muiModuleList::onCellDoubleClick(int, int row, int, int, int, int, int, int) {
  return notifyParentNow(kRowDoubleClicked, row);
}

int muiModuleList::onRowPress(int row, int button, int) {
  // Only button 1 is reported, whereas onRowRelease reports a release of any button.
  if (button == 1) notifyParent(kRowPressed, row);
  return 0;
}

int muiModuleList::onRowRelease(int row, int, int) {
  notifyParent(kRowReleased, row);
  return 1;
}

bool muiModuleList::setSource(mdefSet* set) {
  source = set;
  updateExtent(true);
  // A row number from the old set means nothing in the new one, so the selection is dropped and
  // the parent is told.
  select(-1);
  notifyParent(kRowPressed, -1);
  return true;
}

bool muiModuleList::selectByName(qoStr text) {
  // Cleared first, so an unknown name or a missing set leaves nothing selected.
  select(-1);
  for (int row = 0; source && row < source->count(); ++row) {
    mdefInfo* record = source->at(row);
    if (record && record->name == text) {
      select(row);
      break;
    }
  }
  showSelection();
  return true;
}
