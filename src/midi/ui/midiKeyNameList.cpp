/*
 * Shows the entries of a borrowed key list as table rows and writes edits straight back into them.
 * A press on an editable cell opens an editor, with editCellText recording the entry and column it
 * belongs to. The finished text comes back through commitEdit or onCellChanged, and both end in
 * commitCell, which changes the entry, sorts the list and selects the entry again at its new row.
 */
#include "midiKeyNameList.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "mdefKey.h"
#include "mdefKeyList.h"
#include "qoCtrlType1.h"
#include "qoTrace.h"
#include "qoWin.h"

midiKeyNameList::midiKeyNameList() : list(nullptr), editable(0), editEntry(nullptr), editColumn(0) {}

midiKeyNameList::~midiKeyNameList() = default;

bool midiKeyNameList::editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) {
  if (!event || !event->window || !columnById(columnId) || row < 0 || row >= rowCount())
    return false;
  // The entry is kept rather than the row, because a sort while the editor is open can give the
  // row to another entry.
  editEntry = entryAt(row);
  editColumn = columnId;
  return editCellAs(event, row, columnId, kCommandEdit, text);
}

bool midiKeyNameList::setupColumns() {
  clear();
  static const textColumn specs[] = {
      {kColumnKey, "ｷｰ", 60, 4}, {kColumnShortName, "短い名称", 200, 1}, {kColumnName, "名称", 300, 1}};
  if (!addTextColumns(specs, sizeof specs / sizeof specs[0])) return false;
  return updateScroll();
}

int midiKeyNameList::rowCount() { return list ? list->count() : 0; }

bool midiKeyNameList::cellText(qoStr& out, int row, qoListColumn* column) {
  out = "";
  mdefKey* entry = entryAt(row);
  if (!entry || !column) return true;
  switch (column->id) {
    case kColumnKey: {
      char digits[16];
      // Pads to four digits, so note 60 reads "0060".
      snprintf(digits, sizeof digits, "%04d", entry->note);
      out = digits;
      break;
    }
    case kColumnShortName:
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

int midiKeyNameList::onMouseDown(qoCtrlEvent* event) {
  if (!list) return 0;
  return qoCtrlListView::onMouseDown(event);
}

bool midiKeyNameList::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  mdefKey* entry = entryAt(row);
  // Taken even while not editable, so the cell's label never edits it.
  if (!entry || !column || !editable) return entry != nullptr;
  switch (column->id) {
    case kColumnKey:
      editCellNumber(event, row, column->id, entry->note);
      break;
    case kColumnShortName:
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

int midiKeyNameList::onCellChanged(int row, int columnId, qoStr text) {
  return commitCell(row, columnId, text) ? 1 : 0;
}

bool midiKeyNameList::setList(mdefKeyList* keys) {
  list = keys;
  // The remembered entry belongs to the previous list; with it dropped, a late commitEdit returns
  // false.
  editEntry = nullptr;
  clearSelection();
  return updateScroll();
}

bool midiKeyNameList::reload() {
  if (selection() >= rowCount()) clearSelection();
  return updateScroll();
}

bool midiKeyNameList::commitCell(int row, int columnId, qoStr text) {
  mdefKey* entry = entryAt(row);
  if (!entry) return false;
  switch (columnId) {
    case kColumnKey: {
      // Text with no leading number gives 0, and "200" is stored as 127. The clamp works on the
      // long, before the value is narrowed to int.
      long note = std::strtol(text.text(), nullptr, 10);
      entry->note = note < 0 ? 0 : (note > 127 ? 127 : (int)note);
      break;
    }
    case kColumnShortName:
      entry->shortName = text;
      break;
    case kColumnName:
      entry->name = text;
      break;
    default:
      return false;
  }
  // Sorting may move the entry, so from here on row is stale and the selection goes by the entry
  // itself.
  list->sortItems();
  selectEntry(entry);
  return true;
}

bool midiKeyNameList::commitEdit(qoStr text) {
  // The entry is looked up in the current list first, so one removed meanwhile gives -1 and
  // nothing is written. Clearing editEntry then makes a second report of the same edit fail.
  int row = (list && editEntry) ? list->indexOf(editEntry) : -1;
  editEntry = nullptr;
  if (row < 0) return false;
  return commitCell(row, editColumn, text);
}

mdefKey* midiKeyNameList::entryAt(int row) {
  if (!list || row < 0) return nullptr;
  return list->get(row);
}

bool midiKeyNameList::selectEntry(const mdefKey* entry) {
  int row = (list && entry) ? list->indexOf(entry) : -1;
  return selectShown(row);
}

mdefKey* midiKeyNameList::currentEntry() { return entryAt(selection()); }
