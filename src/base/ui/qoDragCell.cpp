/*
 * Puts the column's shared element on the dragged cell before each mouse call, then tells the list
 * view. The cell's rectangle is read once, in start, so later moves and the release keep using the
 * place the cell had at the press.
 */
#include "qoDragCell.h"

#include "qoCtrl.h"
#include "qoCtrlListView.h"

qoDragCell::qoDragCell() : listView(nullptr), row(0), column(nullptr) {}

qoDragCell::~qoDragCell() {}

// The column's element, when there is one to call.
static qoCtrl* elementOf(qoListColumn* column) { return column ? column->element : nullptr; }

bool qoDragCell::start(qoCtrlEvent* event, qoCtrlListView* listView, int row,
                       qoListColumn* column) {
  begin(event, nullptr, 0);
  this->listView = listView;
  this->row = row;
  this->column = column;
  qoCtrl* element = elementOf(column);
  // begin has already stored the context, so end still works after this false: it passes over the
  // element and resets the base.
  if (!element || !listView) return false;
  int x = 0, y = 0, w = 0, h = 0;
  listView->cellRect(x, y, w, h, row, column);
  cell.set(x, y, w, h);
  element->setBounds(cell.x, cell.y, cell.width, cell.height);
  element->onMouseDown(context);
  return move();
}

bool qoDragCell::move() {
  qoCtrl* element = elementOf(column);
  if (element && listView) {
    element->setBounds(cell.x, cell.y, cell.width, cell.height);
    element->onMouseMove(context);
    listView->onCellDragMoved(context, row, column->id, element);
  }
  return true;
}

bool qoDragCell::end() {
  qoCtrl* element = elementOf(column);
  if (element && listView) {
    element->setBounds(cell.x, cell.y, cell.width, cell.height);
    element->onMouseUp(context);
    listView->onCellDragEnded(context, row, column->id, element);
  }
  // start gave begin the item id 0, so the base posts no command here.
  return qoDragOp::end();
}
