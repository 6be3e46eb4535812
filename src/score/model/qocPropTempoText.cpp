/*
 * Builds the tempo row and carries its text both ways between the item's numbered text parameter
 * and the box.
 */
#include "qocPropTempoText.h"

#include "qoCellKinds.h"
#include "qocItem.h"
#include "qocItemParamList.h"

// cellId is taken from nextId before addTextBox gets the counter, so it has to be initialised
// ahead of the row's cells.
qocPropTempoText::qocPropTempoText(qocItemParamList* list, int& nextId, qocItem* item, int number)
    : qocPropField(list, item), cellId(nextId), number(number), cell(nullptr) {
  addLabel(list, "ﾃﾝﾎﾟ", list->labelWidth);
  cell = addTextBox(list, nextId, 40);
  addButton(list, kSelectCommand, "選択", 50);
  list->endRow();
}

qocPropTempoText::~qocPropTempoText() {}

bool qocPropTempoText::ownsCell(int id) const {
  return id == cellId;
}

bool qocPropTempoText::onCellChanged(int id) {
  if (id == cellId && cell) item->setParamText(number, cell->text());
  return true;
}

bool qocPropTempoText::load() {
  if (cell) cell->setText(item->paramText(number));
  return true;
}

bool qocPropTempoText::updateEnabled() {
  enable(cell, true);
  return true;
}
