/*
 * Builds a labelled text row and carries its text both ways between the item's numbered text
 * parameter and the box.
 */
#include "qocPropText.h"

#include "qoCellKinds.h"
#include "qocItem.h"
#include "qocItemParamList.h"

qocPropText::qocPropText(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label)
    : qocPropField(list, item), cellId(nextId), number(number), cell(nullptr) {
  addLabel(list, label, list->labelWidth);
  cell = addTextBox(list, nextId, list->valueWidth);
  list->endRow();
}

qocPropText::~qocPropText() {}

bool qocPropText::ownsCell(int id) const {
  return id == cellId;
}

bool qocPropText::onCellChanged(int id) {
  if (id == cellId && cell) item->setParamText(number, cell->text());
  return true;
}

bool qocPropText::load() {
  if (cell) cell->setText(item->paramText(number));
  return true;
}

bool qocPropText::updateEnabled() {
  enable(cell, true);
  return true;
}

// Changes only the stored width of the box; the row is not laid out again here, and without a box
// the call still answers true.
bool qocPropText::setCellWidth(int width) {
  if (cell) cell->width = width;
  return true;
}
