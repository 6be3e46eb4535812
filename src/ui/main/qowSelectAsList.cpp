/*
 * Shows the caller's names as numbered rows and posts mouse events to the chooser. names is this
 * object's own copy, filled through qowSelectAs::setNames, and supplies count, text and painting.
 * current follows the last left press or selectName, while the name finally accepted comes from
 * the dialog's field and not from here.
 */
#include "qowSelectAsList.h"

#include <cstring>

static const int kSelectAsNumberColumn = 0;
static const int kSelectAsNameColumn = 1;

qowSelectAsList::qowSelectAsList() : current(-1) {
  className = "qowSelectAsList";
}

qowSelectAsList::~qowSelectAsList() {}

bool qowSelectAsList::addColumns() {
  addColumn(kSelectAsNumberColumn, "番号", 50, 4);
  addColumn(kSelectAsNameColumn, "名称", 250, 1);
  return true;
}

int qowSelectAsList::rowHeight() { return 18; }

int qowSelectAsList::rowCount() { return names.count(); }

qoStr qowSelectAsList::cellText(int columnId, int row) {
  if (row < 0 || row >= names.count()) return qoStr("");
  // Rows count from 0 but are shown from 1, so row 0 reads "1".
  if (columnId == kSelectAsNumberColumn) return strFormat("%d", row + 1);
  if (columnId == kSelectAsNameColumn) return names.get(row);
  return qoStr("");
}

bool qowSelectAsList::drawCell(qoDraw* cell, int width, int height, int columnId, int row,
                               int align) {
  if (!cell || row < 0 || row >= names.count()) return true;
  return drawCellText(cell, 0, 0, width, height, cellText(columnId, row), align, inkColour());
}

bool qowSelectAsList::onCellDoubleClick(int, int row, int, int, int, int, int, int) {
  postNotify(kRowDoubleClicked, row);
  return true;
}

int qowSelectAsList::onRowPress(int row, int button, int) {
  // Other buttons leave current alone and post nothing.
  if (button != 1) return 0;
  // Neither current nor the posted row is checked against names; the dialog checks the row when it
  // handles the press.
  current = row;
  beginTracking();
  postNotify(kRowPressed, row);
  return 1;
}

int qowSelectAsList::onRowRelease(int row, int, int) {
  postNotify(kRowReleased, row);
  return 1;
}

int qowSelectAsList::selectName(qoStr text) {
  // Reset first, so a text without a match ends at -1 and drops an earlier selection. With names
  // A, B, B and text B the answer is 1, the first match.
  current = -1;
  for (int i = 0; i < names.count(); ++i) {
    qoStr name = names.get(i);
    if (name.length() == text.length() && std::memcmp(name.text(), text.text(), (size_t)text.length()) == 0) {
      current = i;
      break;
    }
  }
  selectRow(current);
  if (current >= 0) showSelectedRow();
  redraw();
  return current;
}
