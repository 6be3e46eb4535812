/*
 * Shows the groups of a lent list as rows and turns presses into changes of that list: switching a
 * group on or off, renaming it or moving it. onMouseDown notes the selection before the base class
 * handles the press, and onCellPressed uses that note to tell a press on an already selected row
 * from a first one. An open rename is held as a pointer that is looked up in the list before the
 * name is written, so the owner has to call forget when that group goes, or a new group at the
 * same address would be taken for it.
 */
#include "suGuiwLayerGroupList.h"

#include <new>

#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "qoCtrlType26.h"
#include "qoTrace.h"
#include "suToneGroup.h"
#include "suToneGroupList.h"

namespace {
const char* const kLayerGroupListTag = "suGuiwLayerGroupList";
}  // namespace

suGuiwLayerGroupList::suGuiwLayerGroupList() : groups(nullptr), m_rowBeforePress(-1), m_renaming(nullptr) {
  setupColumns();
}

suGuiwLayerGroupList::~suGuiwLayerGroupList() {}

bool suGuiwLayerGroupList::setupColumns() {
  struct Column {
    int id;
    const char* title;
    int width;
    int alignment;
  };
  const Column columns[] = {{kBlankColumn, "", 20, 4}, {kNameColumn, "ﾚｲﾔｸﾞﾙｰﾌﾟﾘｽﾄ", 100, 1},
                            {kEnabledColumn, "有効", 50, 4}};
  if (this->columns.count() > 0) clear();
  for (const Column& column : columns) {
    qoCtrl* element = nullptr;
    if (column.id == kEnabledColumn) {
      qoCtrlType26* check = new (std::nothrow) qoCtrlType26();
      if (check) check->setRange(0, 1);
      element = check;
    } else {
      element = new (std::nothrow) qoCtrlType1();
    }
    if (!element) {
      traceLog("E:%s:%d\n", kLayerGroupListTag, __LINE__);
      return false;
    }
    // addColumn hands the element to its record even when it fails.
    if (!addColumn(column.id, column.title, column.width, element)) {
      traceLog("E:%s:%d\n", kLayerGroupListTag, __LINE__);
      return false;
    }
    setColumnAlignment(column.id, column.alignment);
  }
  setColumnCellSize(kEnabledColumn, 24, 20);
  return layoutColumns();
}

bool suGuiwLayerGroupList::setGroups(suToneGroupList* list) {
  // Handing in the same list again keeps an open rename, so the owner can use this call to refresh
  // the rows.
  if (list != groups) m_renaming = nullptr;
  groups = list;
  // Row 3 of a list that now has 3 rows is cleared, while row 2 stays selected.
  if (selection() >= rowCount()) clearSelection();
  return updateScroll();
}

suToneGroup* suGuiwLayerGroupList::itemAt(int row) { return groups ? groups->at(row) : nullptr; }

bool suGuiwLayerGroupList::selectItem(const suToneGroup* group) {
  const int row = groups && group ? groups->indexOf(group) : -1;
  if (row >= 0)
    selectShown(row);
  else
    clearSelection();
  return row >= 0;
}

bool suGuiwLayerGroupList::renameDone(const qoStr& text) {
  const suToneGroup* renaming = m_renaming;
  // Cleared before the lookup, so a rename is used up even when its group is no longer found.
  m_renaming = nullptr;
  suToneGroup* group = groups && renaming ? groups->at(groups->indexOf(renaming)) : nullptr;
  if (!group) return false;
  group->name = text;
  return true;
}

bool suGuiwLayerGroupList::forget(const suToneGroup* group) {
  if (group && group == m_renaming) m_renaming = nullptr;
  return true;
}

int suGuiwLayerGroupList::rowCount() { return groups ? groups->count() : 0; }

bool suGuiwLayerGroupList::cellText(qoStr& out, int row, qoListColumn* column) {
  out = "";
  suToneGroup* group = itemAt(row);
  if (!group || !column) return true;
  if (column->id == kNameColumn) out = group->name;
  if (column->id == kEnabledColumn) out = group->enabled ? "1" : "0";
  return true;
}

int suGuiwLayerGroupList::onMouseDown(qoCtrlEvent* event) {
  // Has to be read before the base call, which may move the selection to the pressed row.
  m_rowBeforePress = selection();
  return qoCtrlListView::onMouseDown(event);
}

bool suGuiwLayerGroupList::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  suToneGroup* group = itemAt(row);
  if (!column || !group || !event) return false;
  if (column->id == kEnabledColumn) {
    // The check answers at once, selected row or not, and never renames.
    group->enabled = group->enabled ? 0 : 1;
    event->notify((WPARAM)elementId, (LPARAM)kChanged);
    return true;
  }
  // A press on the blank column, or on a row not selected before, falls through to the row drag.
  if (column->id == kNameColumn && row == m_rowBeforePress) {
    // Remembered only when the edit box opened, so renameDone has no target after a failed start.
    if (editCellAs(event, row, kNameColumn, kRenameId, group->name)) m_renaming = group;
    return true;
  }
  // Anywhere else on the row: it follows the pointer to where it is dropped.
  beginRowDrag(event);
  return true;
}

bool suGuiwLayerGroupList::moveRow(int to, int from) {
  if (!groups) return false;
  suToneGroup* moved = groups->take(from);
  if (!moved) return false;
  int at = dropIndex(to, from);
  if (at < 0) at = 0;
  // The count is already one lower here: with 4 groups, taking one leaves 3, and index 3 puts it
  // at the end.
  if (at > groups->count()) at = groups->count();
  // insertAt deletes a group it cannot place; an index up to the count
  // always has room once the group was taken out.
  if (!groups->insertAt(at, moved)) {
    traceLog("E:%s:%d\n", kLayerGroupListTag, __LINE__);
    return false;
  }
  return select(at);
}

bool suGuiwLayerGroupList::endRowDrag(qoCtrlEvent* event) {
  // Asked first, because the base call ends the drag this answer depends on.
  const bool moving = isDropMove();
  if (!qoCtrlListView::endRowDrag(event)) return false;
  if (moving && event) event->notify((WPARAM)elementId, (LPARAM)kChanged);
  return true;
}
