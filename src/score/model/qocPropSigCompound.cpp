/*
 * Binds a check box to one item parameter and puts a button beside it. The check box is looked up
 * by cellId on each use, and a failed look-up changes nothing.
 */
#include "qocPropSigCompound.h"

#include "qoCellKinds.h"
#include "qocItem.h"
#include "qocItemParamList.h"

qocPropSigCompound::qocPropSigCompound(qocItemParamList* list, int& nextId, qocItem* item, int number)
    : qocPropField(list, item), cellId(nextId), number(number) {
  addCheck(list, nextId, "複合拍子", list->labelWidth);
  // The button uses a fixed id, so nextId advances only once, for the check box.
  addButton(list, kDetailCommand, "詳細設定", 90);
  list->endRow();
}

qocPropSigCompound::~qocPropSigCompound() {}

bool qocPropSigCompound::ownsCell(int id) const {
  return id == cellId;
}

bool qocPropSigCompound::onCellChanged(int id) {
  qoCell* cell = list->cellById(cellId);
  if (id == cellId && cell) item->setParam(number, cell->value());
  return true;
}

bool qocPropSigCompound::load() {
  qoCell* cell = list->cellById(cellId);
  if (cell) cell->setValue(item->param(number));
  return true;
}

bool qocPropSigCompound::updateEnabled() {
  enable(list->cellById(cellId), true);
  return true;
}
