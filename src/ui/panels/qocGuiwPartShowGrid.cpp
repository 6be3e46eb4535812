/*
 * Lists the score's parts as rows and turns cell presses into changes of the parts themselves.
 * reloadParts takes the rows from the score, onMouseDown notes the old selection, and onCellPress
 * then toggles a flag at once or starts an edit. An edit ends later in commitCell or chooseGroup,
 * called by the panel. A change is written into the part first and then posted through
 * notifyChanged, so the panel's layout work runs after the press or edit has returned. The rows
 * are borrowed pointers and have to be reloaded when the score's parts change.
 */
#include "qocGuiwPartShowGrid.h"

#include "qoWin.h"
#include "qocPart.h"
#include "qocScore.h"

qocGuiwPartShowGrid::qocGuiwPartShowGrid()
    : score(nullptr), notifyTarget(nullptr), m_editing(nullptr), m_editColumn(0),
      m_selectedBeforePress(-1) {}

qocGuiwPartShowGrid::~qocGuiwPartShowGrid() {
  if (groupList.hwnd) groupList.destroyWindow();
}

bool qocGuiwPartShowGrid::defineColumns() {
  clear();
  static const textColumn columns[] = {{kShown, "表示", 40, 4},        {kNumber, "ﾊﾟｰﾄ", 40, 4},
                                       {kName, "ﾊﾟｰﾄ名", 150, 1},      {kAbbreviation, "略号", 50, 1},
                                       {kGroup, "ｸﾞﾙｰﾌﾟ", 60, 4},      {kPrinted, "印刷", 40, 4}};
  if (!addTextColumns(columns, 6)) return false;
  return updateScroll();
}

bool qocGuiwPartShowGrid::reloadParts(qocScore* document) {
  score = document;
  parts.clear();
  // An edit still open belongs to the old rows, so its text is dropped when it arrives.
  m_editing = nullptr;
  const int count = score ? score->parts.count() : 0;
  // Index 0 is the conductor part and gets no row: four parts, none of them null, give rows 0 to 2
  // for parts 1 to 3.
  for (int index = 1; index < count; ++index) {
    if (qocPart* part = score->getPart(index)) parts.append(part);
  }
  if (selection() >= rowCount()) clearSelection();
  return updateScroll();
}

int qocGuiwPartShowGrid::rowCount() { return parts.count(); }

int qocGuiwPartShowGrid::rowOf(const qocPart* part) {
  for (int row = 0; row < parts.count(); ++row)
    if (parts.get(row) == part) return row;
  return -1;
}

qocPart* qocGuiwPartShowGrid::partAt(int row) {
  return row >= 0 && row < parts.count() ? parts.get(row) : nullptr;
}

qocPart* qocGuiwPartShowGrid::selectedPart() { return partAt(selection()); }

int qocGuiwPartShowGrid::groupOf(const qocPart* part) {
  return part ? part->displayCode : 0;
}

void qocGuiwPartShowGrid::setGroupOf(qocPart* part, int group) {
  if (!part) return;
  // The stored code is what a saved score keeps; the number is what the
  // print layout groups by.
  part->displayCode = group;
  part->groupNumber = group;
}

qoStr qocGuiwPartShowGrid::groupText(int value) {
  return value == 0 ? qoStr("OFF") : strFormat("%d", value);
}

bool qocGuiwPartShowGrid::cellText(qoStr& out, int row, qoListColumn* column) {
  qocPart* part = partAt(row);
  out = "";
  if (!part || !column) return true;
  switch (column->id) {
    case kShown:
      out = part->shown ? "○" : "";
      break;
    case kPrinted:
      out = part->shown2 ? "○" : "";
      break;
    case kNumber:
      out = strFormat("%d", row + 1);
      break;
    case kName:
      out = part->name;
      break;
    case kAbbreviation:
      out = part->shortName;
      break;
    case kGroup:
      out = groupText(groupOf(part));
      break;
    default:
      break;
  }
  return true;
}

int qocGuiwPartShowGrid::onMouseDown(qoCtrlEvent* event) {
  // Taken before the base call moves the selection: with row 0 selected, a press on row 2 keeps 0
  // here, and the next press there keeps 2, which lets onCellPress start the edit.
  m_selectedBeforePress = selection();
  return qoCtrlListView::onMouseDown(event);
}

bool qocGuiwPartShowGrid::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  if (!column) return false;
  return onCellPress(event, row, column->id);
}

bool qocGuiwPartShowGrid::onCellPress(qoCtrlEvent* event, int row, int columnId) {
  qocPart* part = partAt(row);
  if (!part) return false;
  if (columnId == kShown) {
    // The score always keeps one part on the screen.
    if (part->shown && score && score->shownParts.count() < 2) return true;
    part->shown = part->shown ? 0 : 1;
    return notifyChanged() || true;
  }
  if (columnId == kPrinted) {
    // Printing keeps the same rule as display: the last printed part stays on, and the press
    // counts as taken without a message.
    if (part->shown2 && score && score->countPrintedParts() < 2) return true;
    part->shown2 = part->shown2 ? 0 : 1;
    return notifyChanged() || true;
  }
  // The first press selects; a press on the row selected before edits.
  if (event && m_selectedBeforePress != row) return true;
  return beginCellEdit(event, row, columnId) || true;
}

bool qocGuiwPartShowGrid::beginCellEdit(qoCtrlEvent* event, int row, int columnId) {
  qocPart* part = partAt(row);
  if (!part) return false;
  if (columnId == kGroup) return openGroupChoice(row);
  if (columnId != kName && columnId != kAbbreviation) return false;
  m_editing = part;
  m_editColumn = columnId;
  return editCellAs(event, row, columnId, kGridId, columnId == kName ? part->name : part->shortName);
}

bool qocGuiwPartShowGrid::commitCell(qoStr text) {
  qocPart* part = m_editing;
  // Cleared before the checks, so a second commit for the same editor finds nothing to write.
  m_editing = nullptr;
  // The part may have left the score while the editor was open.
  if (!part || rowOf(part) < 0) return false;
  if (m_editColumn == kName)
    part->name = text;
  else
    part->shortName = text;
  return notifyChanged() || true;
}

bool qocGuiwPartShowGrid::openGroupChoice(int row) {
  qocPart* part = partAt(row);
  if (!part) return false;
  // The list is reused from row to row; without clearing, nine more entries would join at every
  // opening.
  groupList.choices.clear();
  for (int key = 0; key <= 8; ++key) groupList.choices.add(groupText(key), strFormat("%d", key), 0);
  if (!notifyTarget || !notifyTarget->hwnd) return false;
  int x = 0, y = 0, w = 0, h = 0;
  if (!cellRectById(x, y, w, h, row, kGroup)) return false;
  return groupList.open(notifyTarget, notifyTarget, kGroupId, x, y, w, h,
                        groupList.choices.indexOfValue(groupOf(part)));
}

bool qocGuiwPartShowGrid::chooseGroup(int position) {
  // The part is the selected one, not one remembered from the opening, so the selection has to
  // stay put while the list is open.
  qocPart* part = selectedPart();
  qoStr value = groupList.choices.valueAt(position);
  // The test is on the text, not the number: OFF has the value "0", one character long, and
  // passes, while an empty value is refused.
  if (!part || value.length() == 0) return false;
  setGroupOf(part, value.toInt());
  return notifyChanged() || true;
}

bool qocGuiwPartShowGrid::selectPart(const qocPart* part) {
  const int row = part ? rowOf(part) : -1;
  if (row < 0) {
    clearSelection();
    return false;
  }
  return selectShown(row);
}

bool qocGuiwPartShowGrid::notifyChanged() {
  if (!notifyTarget || !notifyTarget->hwnd) return false;
  // The id fills the low word and the high word stays 0; controlsCommand reads the id from the low
  // word and the 15 from lParam.
  PostMessageA(notifyTarget->hwnd, WM_COMMAND, kGridId, 15);
  return true;
}
