/*
 * Shows a definition's tones as a two-column table and writes edited cells straight into the tone
 * entries. A press reaches editCellText, which notes entry and column and opens the in-place
 * editor; the owner later hands the finished text to commitEdit, which looks up the entry's
 * present row and stores through commitCell. The tone list is borrowed, so setList has to replace
 * it before it goes.
 */
#include "midiToneList.h"

#include <new>

#include "mdefTone.h"
#include "mdefToneList.h"
#include "qoCtrlType1.h"
#include "qoTrace.h"
#include "qoWin.h"

midiToneList::midiToneList() : list(nullptr), editEntry(nullptr), editColumn(0) {}

midiToneList::~midiToneList() = default;

bool midiToneList::editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) {
  if (!event || !event->window || !columnById(columnId) || row < 0 || row >= rowCount())
    return false;
  // Noted as an entry rather than a row, so the edit still lands on the same tone if rows move
  // while the editor is open.
  editEntry = entryAt(row);
  editColumn = columnId;
  return editCellAs(event, row, columnId, kCommandEdit, text);
}

bool midiToneList::setupColumns() {
  clear();
  static const textColumn specs[] = {{kColumnLabel, "ﾗﾍﾞﾙ", 100, 1}, {kColumnName, "ﾄｰﾝ名", 200, 1}};
  if (!addTextColumns(specs, sizeof specs / sizeof specs[0])) return false;
  return updateScroll();
}

int midiToneList::rowCount() { return list ? list->count() : 0; }

bool midiToneList::cellText(qoStr& out, int row, qoListColumn* column) {
  out = "";
  mdefTone* entry = entryAt(row);
  if (!entry || !column) return true;
  if (column->id == kColumnLabel) out = entry->shortName;
  if (column->id == kColumnName) out = entry->name;
  return true;
}

int midiToneList::onMouseDown(qoCtrlEvent* event) {
  if (!list) return 0;
  return qoCtrlListView::onMouseDown(event);
}

bool midiToneList::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  mdefTone* entry = entryAt(row);
  // A press on a row without a column is still taken; a press on no entry gives false.
  if (!entry || !column) return entry != nullptr;
  if (column->id == kColumnLabel) editCellText(event, row, column->id, entry->shortName);
  if (column->id == kColumnName) editCellText(event, row, column->id, entry->name);
  return true;
}

int midiToneList::onCellChanged(int row, int columnId, qoStr text) {
  return commitCell(row, columnId, text) ? 1 : 0;
}

bool midiToneList::setList(mdefToneList* tones) {
  list = tones;
  // The noted entry belongs to the old list, so the pending edit is forgotten with it.
  editEntry = nullptr;
  clearSelection();
  return updateScroll();
}

bool midiToneList::reload() {
  if (selection() >= rowCount()) clearSelection();
  return updateScroll();
}

bool midiToneList::commitCell(int row, int columnId, qoStr text) {
  mdefTone* entry = entryAt(row);
  if (!entry) return false;
  if (columnId == kColumnLabel) {
    entry->shortName = text;
  } else if (columnId == kColumnName) {
    entry->name = text;
  } else {
    return false;
  }
  // The tone list keeps the order the user gave it.
  selectEntry(entry);
  return true;
}

bool midiToneList::commitEdit(qoStr text) {
  int row = (list && editEntry) ? list->indexOf(editEntry) : -1;
  // Cleared before the commit, so an edit is stored at most once; a second call gets row -1 and
  // returns false.
  editEntry = nullptr;
  if (row < 0) return false;
  return commitCell(row, editColumn, text);
}

mdefTone* midiToneList::entryAt(int row) {
  if (!list || row < 0) return nullptr;
  return list->get(row);
}

bool midiToneList::selectEntry(const mdefTone* entry) {
  int row = (list && entry) ? list->indexOf(entry) : -1;
  return selectShown(row);
}
