/*
 * Shows a wave list as rows with a drag handle and a name that is edited in place. bindList
 * attaches the list and creates the columns if there are none. onMouseDown and onCellPressed
 * together tell a selecting press from a renaming one; a rename opens the window's text editor and
 * ends in commitCellEdit. moveRow reorders the bound list itself, so the table keeps no order of
 * its own.
 */
#include "suGuiwWaveTable.h"

#include <new>

#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoRect.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "suWaveItem.h"
#include "suWaveList.h"

suGuiwWaveTable::suGuiwWaveTable() : waves(nullptr), m_editing(nullptr), m_rowBeforePress(-1) {}

suGuiwWaveTable::~suGuiwWaveTable() {}

bool suGuiwWaveTable::createColumns() {
  if (columns.count() > 0) clear();
  qoCtrl* handle = new (std::nothrow) qoCtrlType1();
  qoCtrl* name = new (std::nothrow) qoCtrlType20();
  if (!handle || !name || !addColumn(kColumnHandle, "", 20, handle)) {
    delete name;
    traceLog("E:%s:%d\n", "suGuiwWaveTable", __LINE__);
    return false;
  }
  if (!addColumn(kColumnName, "波形ﾘｽﾄ", 150, name)) {
    traceLog("E:%s:%d\n", "suGuiwWaveTable", __LINE__);
    return false;
  }
  setColumnAlignment(kColumnHandle, 4);
  setColumnAlignment(kColumnName, 1);
  return layoutColumns();
}

bool suGuiwWaveTable::setOwner(qoColorSet* colours) {
  qoCtrlListView::setOwner(colours);
  // Cells made before the look came would draw nothing.
  for (int i = 0; i < columns.count(); ++i)
    if (qoCtrl* element = columns.get(i)->element) element->setOwner(colours);
  return true;
}

bool suGuiwWaveTable::bindList(suWaveList* list) {
  // A rename under way refers to a wave of the old list and must not be committed to the new one.
  if (list != waves) m_editing = nullptr;
  waves = list;
  if (columns.count() == 0) createColumns();
  if (selectedRow >= rowCount()) clearSelection();
  // The scroll update is run for its effect; its result does not count.
  return updateScroll() || true;
}

int suGuiwWaveTable::rowCount() { return waves ? waves->count() : 0; }

suWaveItem* suGuiwWaveTable::rowItem(int row) { return waves ? waves->at(row) : nullptr; }

bool suGuiwWaveTable::cellText(qoStr& out, int row, qoListColumn* column) {
  out = "";
  suWaveItem* wave = rowItem(row);
  if (wave && column && column->id == kColumnName) out = wave->name;
  return true;
}

bool suGuiwWaveTable::selectItem(const suWaveItem* item) {
  const int row = waves && item ? waves->indexOf(item) : -1;
  updateScroll();
  if (row < 0) {
    clearSelection();
    return false;
  }
  return selectShown(row);
}

int suGuiwWaveTable::onMouseDown(qoCtrlEvent* event) {
  // Read before the base handler, which may move the selection. With row 2 selected, a press on
  // row 5 is no rename, but a second press there is.
  m_rowBeforePress = selection();
  return qoCtrlListView::onMouseDown(event);
}

bool suGuiwWaveTable::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  suWaveItem* wave = rowItem(row);
  if (!column || !wave) return false;
  if (column->id == kColumnHandle) {
    if (event) beginRowDrag(event);
    return true;
  }
  if (row != m_rowBeforePress || column->id != kColumnName) return false;
  qoWin* window = event ? event->window : nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  if (!window || !cellRect(x, y, w, h, row, column)) return true;
  // The wave is kept rather than its row, so reordering during the edit cannot rename a neighbour.
  m_editing = wave;
  window->beginTextEdit(kCommandRename, x, y, w, h, wave->name, "ＭＳ Ｐゴシック", 10);
  return true;
}

bool suGuiwWaveTable::commitCellEdit(qoStr text) {
  suWaveItem* wave = nullptr;
  // The kept pointer is only searched for; the name is written through the item that the list
  // itself returns.
  if (waves && m_editing) wave = waves->at(waves->indexOf(m_editing));
  m_editing = nullptr;
  if (!wave) return false;
  wave->name = text;
  return true;
}

int suGuiwWaveTable::onCellChanged(int, int, qoStr) {
  // Names are committed through the window's edit box only.
  return 0;
}

bool suGuiwWaveTable::moveRow(int to, int from) {
  if (!waves) return false;
  suWaveItem* moved = waves->takeAt(from);
  if (!moved) return false;
  // The wave is already out of the list, so the limit is one lower: of 5 waves 4 remain, and index
  // 4 appends.
  int at = dropIndex(to, from);
  if (at < 0) at = 0;
  if (at > waves->count()) at = waves->count();
  // There is always room at an index up to the count.
  if (!waves->insertAt(at, moved)) {
    traceLog("E:%s:%d\n", "suGuiwWaveTable", __LINE__);
    return false;
  }
  return select(at);
}
