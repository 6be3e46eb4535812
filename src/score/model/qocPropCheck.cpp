/*
 * Ties one check box to one numbered parameter of an item: load brings the value into the box, and
 * onCellChanged writes it back when the box's own id is reported.
 */
#include "qocPropCheck.h"

#include "qoCellKinds.h"
#include "qocItem.h"
#include "qocItemParamList.h"

// cellId takes nextId in the initialiser list, before addCheck receives it, so it holds the id as
// it stood before the box was made.
qocPropCheck::qocPropCheck(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label,
                           bool indent)
    : qocPropField(list, item), cellId(nextId), number(number), cell(nullptr) {
  if (indent) list->moveToColumn(list->labelWidth);
  cell = addCheck(list, nextId, label, list->labelWidth);
  list->endRow();
}

qocPropCheck::~qocPropCheck() {}

bool qocPropCheck::ownsCell(int id) const {
  return id == cellId;
}

bool qocPropCheck::onCellChanged(int id) {
  if (id == cellId && cell) item->setParam(number, cell->value());
  return true;
}

bool qocPropCheck::load() {
  if (cell) cell->setValue(item->param(number));
  return true;
}

bool qocPropCheck::updateEnabled() {
  enable(cell, true);
  return true;
}

bool qocPropCheck::setPlacement(int x, int width) {
  if (cell) {
    cell->x = x;
    cell->width = width;
  }
  return true;
}
