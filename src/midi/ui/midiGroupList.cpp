/*
 * Lists the groups of a module definition and lets their number, label and name be edited in
 * place. Opening an editor stores the group and column, and commitEdit later finds the group's row
 * again and passes the text to commitCell, which writes it, sorts the list and reselects the
 * group.
 */
#include "midiGroupList.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "mdefGroup.h"
#include "mdefGroupList.h"
#include "qoCtrlType1.h"
#include "qoTrace.h"
#include "qoWin.h"

midiGroupList::midiGroupList() : list(nullptr), editEntry(nullptr), editColumn(0) {}

midiGroupList::~midiGroupList() = default;

bool midiGroupList::editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) {
  if (!event || !event->window || !columnById(columnId) || row < 0 || row >= rowCount())
    return false;
  // The group is remembered by pointer, as its row may change while the editor is open.
  editEntry = entryAt(row);
  editColumn = columnId;
  return editCellAs(event, row, columnId, kCommandEdit, text);
}

bool midiGroupList::setupColumns() {
  clear();
  static const textColumn specs[] = {
      {kColumnId, "ID", 60, 4}, {kColumnLabel, "ﾗﾍﾞﾙ", 120, 1}, {kColumnName, "ﾄｰﾝ名", 200, 1}};
  if (!addTextColumns(specs, sizeof specs / sizeof specs[0])) return false;
  return updateScroll();
}

int midiGroupList::rowCount() { return list ? list->count() : 0; }

bool midiGroupList::cellText(qoStr& out, int row, qoListColumn* column) {
  out = "";
  mdefGroup* entry = entryAt(row);
  if (!entry || !column) return true;
  switch (column->id) {
    case kColumnId: {
      char digits[16];
      snprintf(digits, sizeof digits, "%d", entry->number);
      out = digits;
      break;
    }
    case kColumnLabel:
      out = entry->shortName;
      break;
    case kColumnName:
      out = entry->name;
      break;
    default:
      break;
  }
  return true;
}

int midiGroupList::onMouseDown(qoCtrlEvent* event) {
  if (!list) return 0;
  return qoCtrlListView::onMouseDown(event);
}

bool midiGroupList::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  mdefGroup* entry = entryAt(row);
  if (!entry || !column) return entry != nullptr;
  switch (column->id) {
    case kColumnId:
      editCellNumber(event, row, column->id, entry->number);
      break;
    case kColumnLabel:
      editCellText(event, row, column->id, entry->shortName);
      break;
    case kColumnName:
      editCellText(event, row, column->id, entry->name);
      break;
    default:
      break;
  }
  return true;
}

int midiGroupList::onCellChanged(int row, int columnId, qoStr text) {
  return commitCell(row, columnId, text) ? 1 : 0;
}

bool midiGroupList::setList(mdefGroupList* groups) {
  list = groups;
  // A pending edit belongs to the old list and is dropped with it.
  editEntry = nullptr;
  clearSelection();
  return updateScroll();
}

bool midiGroupList::reload() {
  // The selection is a row number, so it is cleared only when the list has become too short for
  // it.
  if (selection() >= rowCount()) clearSelection();
  return updateScroll();
}

bool midiGroupList::commitCell(int row, int columnId, qoStr text) {
  mdefGroup* entry = entryAt(row);
  if (!entry) return false;
  switch (columnId) {
    case kColumnId: {
      // Text without leading digits reads as 0 and "12a" as 12. A negative number such as -1 asks
      // the list for its next number instead.
      int number = std::atoi(text.text());
      entry->number = number < 0 ? list->nextNumber() : number;
      break;
    }
    case kColumnLabel:
      entry->shortName = text;
      break;
    case kColumnName:
      entry->name = text;
      break;
    default:
      return false;
  }
  // Sorting may move the group, so the row passed in is stale from here on and the selection is
  // set again by pointer.
  list->sortItems();
  selectEntry(entry);
  return true;
}

bool midiGroupList::commitEdit(qoStr text) {
  // A group removed while its editor was open is no longer found, and the text is dropped.
  int row = (list && editEntry) ? list->indexOf(editEntry) : -1;
  // Cleared before the commit, so a second call for the same edit changes nothing.
  editEntry = nullptr;
  if (row < 0) return false;
  return commitCell(row, editColumn, text);
}

mdefGroup* midiGroupList::entryAt(int row) {
  if (!list || row < 0) return nullptr;
  return list->get(row);
}

bool midiGroupList::selectEntry(const mdefGroup* entry) {
  int row = (list && entry) ? list->indexOf(entry) : -1;
  return selectShown(row);
}
