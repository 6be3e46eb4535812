/*
 * Shows the texts of one title row and edits them in place. setRow chooses the row; a press in a
 * cell remembers the pressed entry in editing, and commitText looks that entry up again before it
 * stores the text. The row is only borrowed and may be none, so the methods that read it test it
 * first.
 */
#include "qocGuiwTitleTextList.h"

#include "qocTitleRow.h"
#include "qocTitleText.h"

static const int kTitleTextListColumn = 1;

qocGuiwTitleTextList::qocGuiwTitleTextList() : row(nullptr), editing(nullptr) {}

qocGuiwTitleTextList::~qocGuiwTitleTextList() = default;

bool qocGuiwTitleTextList::setupColumns() {
  clear();
  static const textColumn columns[] = {{kTitleTextListColumn, "表示内容", 300, 1}};
  if (!addTextColumns(columns, 1)) return false;
  return updateScroll();
}

int qocGuiwTitleTextList::rowCount() { return row ? row->count() : 0; }

bool qocGuiwTitleTextList::cellText(qoStr& out, int index, qoListColumn*) {
  qocTitleText* entry = row ? row->textAt(index) : nullptr;
  out = entry && entry->text.length() > 0 ? entry->text : qoStr("-");
  return true;
}

bool qocGuiwTitleTextList::onCellPressed(qoCtrlEvent* event, int index, qoListColumn* column) {
  qocTitleText* entry = row ? row->textAt(index) : nullptr;
  if (!entry || !column) return false;
  // The base has selected the row; the press edits its text at once.
  if (!event) return true;
  editing = entry;
  editCellAs(event, index, column->id, kListId, entry->text.length() > 0 ? entry->text : qoStr("-"));
  return true;
}

bool qocGuiwTitleTextList::setRow(qocTitleRow* shown) {
  row = shown;
  // An edit begun on the previous row must not commit into the new one.
  editing = nullptr;
  clearSelection();
  return updateScroll();
}

bool qocGuiwTitleTextList::selectText(const qocTitleText* entry) {
  int index = row && entry ? row->indexOf(entry) : -1;
  if (index < 0) {
    clearSelection();
    return false;
  }
  return selectShown(index);
}

qocTitleText* qocGuiwTitleTextList::selectedText() { return row ? row->textAt(selection()) : nullptr; }

bool qocGuiwTitleTextList::commitText(qoStr text) {
  // Looking the entry up again, not keeping its index, lets the text follow an entry that has
  // moved and drops it when the entry has left the row.
  int index = row && editing ? row->indexOf(editing) : -1;
  editing = nullptr;
  if (index < 0) return false;
  row->textAt(index)->text = text;
  return true;
}
