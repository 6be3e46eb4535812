/*
 * Reads rows straight from the bracket list at each call, so a changed list only needs reload().
 * Name editing takes three steps: onMouseDown() notes the old selection, onCellPressed() remembers
 * the bracket and opens the editor, and commitName() writes the text. setList() and reload()
 * forget that bracket, so a later commit is refused.
 */
#include "qocGuiwBrGrid.h"

#include "qocBracket.h"
#include "qocBracketList.h"

namespace {
const int kBrGridNameColumn = 1;
// Must equal qocGuiwBr::kGrid, or the panel will not recognise the committed name.
const int kBrGridCommand = 5479;
}  // namespace

qocGuiwBrGrid::qocGuiwBrGrid() : brackets(nullptr), editing(nullptr), selectedBeforePress(-1) {}

qocGuiwBrGrid::~qocGuiwBrGrid() = default;

bool qocGuiwBrGrid::setupColumns() {
  clear();
  static const textColumn columns[] = {{kBrGridNameColumn, "括弧ﾘｽﾄ", 200, 1}};
  if (!addTextColumns(columns, 1)) return false;
  return updateScroll();
}

int qocGuiwBrGrid::rowCount() { return brackets ? brackets->count() : 0; }

bool qocGuiwBrGrid::cellText(qoStr& out, int row, qoListColumn*) {
  qocBracket* bracket = brackets ? brackets->at(row) : nullptr;
  out = bracket ? bracket->name : qoStr("");
  return true;
}

int qocGuiwBrGrid::onMouseDown(qoCtrlEvent* event) {
  selectedBeforePress = selection();
  return qoCtrlListView::onMouseDown(event);
}

bool qocGuiwBrGrid::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  qocBracket* bracket = brackets ? brackets->at(row) : nullptr;
  if (!bracket || !column) return false;
  // The first press selects; only a press on the row selected before it
  // edits.
  if (!event || selectedBeforePress != row) return true;
  editing = bracket;
  editCellAs(event, row, column->id, kBrGridCommand, bracket->name);
  return true;
}

bool qocGuiwBrGrid::setList(qocBracketList* list) {
  brackets = list;
  editing = nullptr;
  clearSelection();
  return updateScroll();
}

bool qocGuiwBrGrid::reload() {
  // With four rows left, selection 4 is cleared but 3 stays, even if that row now holds another
  // bracket; the panel therefore reselects by pointer afterwards.
  if (selection() >= rowCount()) clearSelection();
  editing = nullptr;
  return updateScroll();
}

bool qocGuiwBrGrid::selectBracket(const qocBracket* bracket) {
  int row = brackets && bracket ? brackets->indexOf(bracket) : -1;
  if (row < 0) {
    clearSelection();
    return false;
  }
  return selectShown(row);
}

qocBracket* qocGuiwBrGrid::selectedBracket() {
  return brackets ? brackets->at(selection()) : nullptr;
}

bool qocGuiwBrGrid::commitName(qoStr text) {
  int row = brackets && editing ? brackets->indexOf(editing) : -1;
  editing = nullptr;
  if (row < 0) return false;
  brackets->at(row)->name = text;
  return true;
}
