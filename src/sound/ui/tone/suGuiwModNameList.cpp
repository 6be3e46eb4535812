/*
 * Turns rows into items and back for a one-column list view, and carries a rename from the press
 * to the stored name. A press goes through onCellPressed to cellClick, which remembers the item
 * rather than its row once the editor has opened. commitName then looks that item up again and
 * hands its present row to commitEdit, so rows may shift in between. Rows are checked in itemAt,
 * which the other methods rely on for a null answer.
 */
#include "suGuiwModNameList.h"

#include <new>

#include "qoCtrlType1.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"

template <class Item>
suGuiwModNameList<Item>::suGuiwModNameList(const char* titleText, int renameIdValue)
    : title(titleText), renameId(renameIdValue), m_editing(nullptr) {}

template <class Item>
suGuiwModNameList<Item>::~suGuiwModNameList() {}

template <class Item>
bool suGuiwModNameList<Item>::setupColumns() {
  // A repeated call, as at each attach of the page, would otherwise add the column to the one
  // already there.
  if (columns.count() > 0) clear();
  qoCtrl* element = new (std::nothrow) qoCtrlType1();
  // addColumn hands the element to its record even when it fails.
  if (!element || !addColumn(kNameColumn, title, 150, element)) {
    traceLog("E:%s:%d\n", "suGuiwModNameList", __LINE__);
    return false;
  }
  setColumnAlignment(kNameColumn, 1);
  return layoutColumns();
}

template <class Item>
bool suGuiwModNameList<Item>::clearItems() {
  items.clear();
  // Forgotten even if the same item is appended again right after. A kept pointer could match a
  // new item allocated at the old address, which would then take the rename.
  m_editing = nullptr;
  clearSelection();
  return true;
}

template <class Item>
bool suGuiwModNameList<Item>::appendItem(Item* item) {
  if (!item) return false;
  items.append(item);
  return true;
}

template <class Item>
Item* suGuiwModNameList<Item>::itemAt(int row) const {
  if (row < 0 || row >= items.count()) return nullptr;
  return items.get(row);
}

template <class Item>
int suGuiwModNameList<Item>::indexOfItem(const Item* item) const {
  if (!item) return -1;
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i) == item) return i;
  }
  return -1;
}

template <class Item>
Item* suGuiwModNameList<Item>::selectedItem() {
  return itemAt(selection());
}

template <class Item>
bool suGuiwModNameList<Item>::selectItem(const Item* item) {
  const int row = indexOfItem(item);
  if (row < 0)
    clearSelection();
  else
    select(row);
  return row >= 0;
}

template <class Item>
int suGuiwModNameList<Item>::rowCount() {
  return items.count();
}

template <class Item>
bool suGuiwModNameList<Item>::cellText(qoStr& out, int row, qoListColumn* column) {
  out = "";
  Item* item = itemAt(row);
  if (item && column && column->id == kNameColumn) out = textOrDash(item->name);
  return true;
}

template <class Item>
bool suGuiwModNameList<Item>::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  if (!column || !itemAt(row)) return false;
  cellClick(event, row, column->id);
  return true;
}

template <class Item>
bool suGuiwModNameList<Item>::cellClick(qoCtrlEvent* event, int row, int column) {
  Item* item = itemAt(row);
  if (!item || column != kNameColumn) return false;
  // When the editor does not open, m_editing keeps its former value.
  if (!editCellAs(event, row, kNameColumn, renameId, item->name)) return false;
  m_editing = item;
  return true;
}

template <class Item>
bool suGuiwModNameList<Item>::commitEdit(int row, int column, qoStr text) {
  Item* item = itemAt(row);
  if (!item || column != kNameColumn) return false;
  item->name = text;
  return true;
}

template <class Item>
bool suGuiwModNameList<Item>::commitName(qoStr text) {
  // The item may have left the list (deleted, another layer) while the
  // editor was open: its name has nowhere to go then.
  const int row = indexOfItem(m_editing);
  // Cleared before the row is checked, so a second commit finds nothing: indexOfItem answers -1
  // for null.
  m_editing = nullptr;
  if (row < 0) return false;
  return commitEdit(row, kNameColumn, text);
}

// The bodies are in this file, so a further item type needs its own line here to link.
template class suGuiwModNameList<suToneVibrato>;
template class suGuiwModNameList<suToneTremolo>;
