/*
 * Shows a drum list as rows of number, name, staff and pad flag, and changes the drums in place.
 * attach() must come first, as it supplies the list and builds the columns. A name edit runs from
 * onMouseDown() through onCellPressed() to commitName(), a pad press flips its flag at once, and
 * moveRow() puts a dragged row in its new place.
 */
#include "qocGuiwDrumGrid.h"

#include <new>

#include "qoColorSet.h"
#include "qoCtrlType24.h"
#include "qoCtrlType29.h"
#include "qoTextScan.h"
#include "qocDrumDef.h"
#include "qocDrumList.h"

qocGuiwDrumGrid::qocGuiwDrumGrid()
    : staffKind(0), drums(nullptr), editing(nullptr), selectedBeforePress(-1) {}

qocGuiwDrumGrid::~qocGuiwDrumGrid() = default;

bool qocGuiwDrumGrid::attach(qoColorSet* style, int kindOfStaff, qocDrumList* list) {
  setOwner(style);
  staffKind = kindOfStaff;
  drums = list;
  editing = nullptr;
  clear();
  qoCtrl* number = new (std::nothrow) qoCtrlType29();
  if (!number || !addColumn(kNumberColumn, "番号", 60, number)) return false;
  setColumnAlignment(kNumberColumn, 4);
  static const textColumn name[] = {{kNameColumn, "名称", 100, 1}};
  if (!addTextColumns(name, 1)) return false;
  // This column gets no cell control because drawCellCustom() paints it through staffCell.
  if (!addColumn(kStaffColumn, "譜表", 100, nullptr)) return false;
  setColumnAlignment(kStaffColumn, 4);
  qoCtrl* pad = new (std::nothrow) qoCtrlType24();
  if (!pad || !addColumn(kPadColumn, "ﾊﾟｯﾄﾞ", 50, pad)) return false;
  setColumnAlignment(kPadColumn, 4);
  layoutColumns();
  staffCell.setOwner(style);
  return reload();
}

int qocGuiwDrumGrid::rowCount() { return drums ? drums->count() : 0; }

qocDrumDef* qocGuiwDrumGrid::drumAt(int row) { return drums ? drums->at(row) : nullptr; }

qocDrumDef* qocGuiwDrumGrid::selectedDrum() { return drumAt(selection()); }

bool qocGuiwDrumGrid::reload() {
  if (selection() >= rowCount()) clearSelection();
  editing = nullptr;
  return updateScroll();
}

bool qocGuiwDrumGrid::selectDrum(const qocDrumDef* drum) {
  const int row = drums && drum ? drums->indexOf(drum) : -1;
  if (row < 0) {
    clearSelection();
    return false;
  }
  return selectShown(row);
}

bool qocGuiwDrumGrid::cellText(qoStr& out, int row, qoListColumn* column) {
  qocDrumDef* drum = drumAt(row);
  out = "";
  if (!drum || !column) return true;
  switch (column->id) {
    case kNumberColumn:
      // The number is the row's position, not a stored value, so moving a drum renumbers the rows.
      out = strFormat("%d", row + 1);
      break;
    case kNameColumn:
      out = drum->name;
      break;
    case kPadColumn:
      out = drum->flagB ? "1" : "0";
      break;
    default:
      break;
  }
  return true;
}

bool qocGuiwDrumGrid::drawCellCustom(qoDraw* draw, int row, qoListColumn* column, int x, int y,
                                     int w, int h) {
  if (!column || column->id != kStaffColumn) return false;
  qocDrumDef* drum = drumAt(row);
  // One staffCell serves all rows, so it is filled or cleared before each drawing; otherwise a row
  // without a drum would show the previous one's.
  if (drum)
    staffCell.setCell(staffKind, drum, row == selection());
  else
    staffCell.clearCell();
  return staffCell.drawAt(draw, x, y, w, h);
}

int qocGuiwDrumGrid::onMouseDown(qoCtrlEvent* event) {
  // Noted before the base call, which can move the selection to the pressed row and make a first
  // press look like a second.
  selectedBeforePress = selection();
  return qoCtrlListView::onMouseDown(event);
}

bool qocGuiwDrumGrid::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  if (!event || !column) return false;
  // Handled before the drum is looked up, so button 2 is reported even where the row has no drum.
  if (event->button == 2) {
    event->notify((WPARAM)elementId, (LPARAM)16);
    return true;
  }
  qocDrumDef* drum = drumAt(row);
  if (!drum) return false;
  switch (column->id) {
    case kNumberColumn:
      beginRowDrag(event);
      return true;
    case kNameColumn:
      // The first press selects; a press on the row selected before edits.
      if (selectedBeforePress != row) return true;
      editing = drum;
      editCellAs(event, row, kNameColumn, elementId, drum->name);
      return true;
    case kPadColumn:
      drum->flagB = drum->flagB ? 0 : 1;
      event->notify((WPARAM)kPadFlagChanged, (LPARAM)0);
      return true;
    default:
      return true;
  }
}

bool qocGuiwDrumGrid::moveRow(int to, int from) {
  if (!drums) return false;
  qocDrumDef* drum = drums->detach(from);
  if (!drum) return false;
  // Dragged downward, it lands just above the row it was dropped on.
  int index = dropIndex(to, from);
  // The list is already one shorter here: of five drums four remain, so the valid places are 0 to
  // 4, with 4 meaning the end.
  if (index < 0) index = 0;
  if (index > drums->count()) index = drums->count();
  if (!drums->insert(index, drum)) {
    // The drum was detached above, so a failed insert puts it at the end rather than losing it
    // from the list.
    drums->append(drum);
    return false;
  }
  return selectDrum(drum);
}

bool qocGuiwDrumGrid::commitName(qoStr text) {
  // The remembered drum is looked up again because its row may have changed; one no longer listed
  // gives -1 and the text is dropped.
  const int row = drums && editing ? drums->indexOf(editing) : -1;
  editing = nullptr;
  if (row < 0) return false;
  drums->at(row)->name = text;
  return true;
}
