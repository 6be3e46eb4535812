/*
 * Binds one choice cell to one numbered item parameter: load() copies the parameter into the cell
 * and onCellChanged() copies the cell's value back. The constructor takes cellId from nextId
 * before addChoice advances it, so ownsCell() recognises exactly that cell.
 */
#include "qocPropChoice.h"

#include "qoCellKinds.h"
#include "qocItem.h"
#include "qocItemParamList.h"

qocPropChoice::qocPropChoice(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label)
    : qocPropField(list, item), cellId(nextId), number(number), cell(nullptr) {
  if (label.length() > 0) {
    addLabel(list, label, list->labelWidth);
    cell = addChoice(list, nextId, list->valueWidth);
  } else {
    // Both columns and the gap between them: the whole row.
    cell = addChoice(list, nextId, list->labelWidth + 4 + list->valueWidth);
    if (cell) cell->stretch = 1;
  }
  list->endRow();
}

qocPropChoice::~qocPropChoice() {}

bool qocPropChoice::ownsCell(int id) const {
  return id == cellId;
}

bool qocPropChoice::onCellChanged(int id) {
  // Another cell's id, or a choice that could not be made, writes nothing and still answers true.
  if (id == cellId && cell) item->setParam(number, cell->value());
  return true;
}

bool qocPropChoice::load() {
  if (cell) cell->setValue(item->param(number));
  return true;
}

bool qocPropChoice::updateEnabled() {
  enable(cell, true);
  return true;
}

bool qocPropChoice::setCellWidth(int width) {
  if (cell) cell->width = width;
  return true;
}
