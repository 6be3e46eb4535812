/*
 * Supplies the default behaviour of property fields and the helpers that make their cells. Each
 * helper allocates without throwing, hands the cell to the list and answers it only when the list
 * accepted it, so callers must expect null. qocPropRowGroup adds the id range that fields of
 * several rows test in ownsCell().
 */
#include "qocPropField.h"

#include <new>

#include "qoCellCurve.h"
#include "qoCellKinds.h"
#include "qocItemParamList.h"

// Cells of a row are 20 pixels high unless said.
static const int kCellHeight = 20;

qocPropField::qocPropField(qocItemParamList* list, qocItem* item) : list(list), item(item) {}

qocPropField::~qocPropField() {}

bool qocPropField::ownsCell(int) const {
  return false;
}

bool qocPropField::onCellChanged(int) {
  return true;
}

bool qocPropField::load() {
  return true;
}

bool qocPropField::updateEnabled() {
  return true;
}

qoCellLabel* qocPropField::addLabel(qocItemParamList* list, qoStr text, int width) {
  qoCellLabel* cell = new (std::nothrow) qoCellLabel(text, 2);
  // A null cell from a failed allocation is handed on too; whatever the list then answers, the
  // caller gets null.
  return list->addCell(cell, width) ? cell : nullptr;
}

qoCellCheck* qocPropField::addCheck(qocItemParamList* list, int& nextId, qoStr text, int width) {
  qoCellCheck* cell = new (std::nothrow) qoCellCheck(text);
  // The cell is offered under the old value of nextId, which advances even if the list refuses it.
  // With nextId 7 this cell is 7 and the next one 8, made or not.
  return list->addCellWithId(cell, nextId++, width) ? cell : nullptr;
}

qoCellChoice* qocPropField::addChoice(qocItemParamList* list, int& nextId, int width) {
  qoCellChoice* cell = new (std::nothrow) qoCellChoice();
  return list->addCellWithId(cell, nextId++, width) ? cell : nullptr;
}

qoCellTextBox* qocPropField::addTextBox(qocItemParamList* list, int& nextId, int width) {
  qoCellTextBox* cell = new (std::nothrow) qoCellTextBox();
  return list->addCellWithId(cell, nextId++, width) ? cell : nullptr;
}

qoCellNumber* qocPropField::addNumber(qocItemParamList* list, int& nextId, int width, int minimum,
                                      int maximum) {
  qoCellNumber* cell = new (std::nothrow) qoCellNumber(minimum, maximum);
  return list->addCellWithId(cell, nextId++, width) ? cell : nullptr;
}

qoCellSlider* qocPropField::addSlider(qocItemParamList* list, int& nextId, int width, int minimum,
                                      int maximum) {
  qoCellSlider* cell = new (std::nothrow) qoCellSlider(minimum, maximum);
  return list->addCellWithId(cell, nextId++, width) ? cell : nullptr;
}

qoCellCurve* qocPropField::addCurve(qocItemParamList* list, int& nextId, int width, int height,
                                    int minimum, int maximum, int style) {
  qoCellCurve* cell = new (std::nothrow) qoCellCurve(minimum, maximum, style);
  return list->addCellRow(cell, nextId++, width, height, false) ? cell : nullptr;
}

qoCellButton* qocPropField::addButton(qocItemParamList* list, int id, qoStr text, int width) {
  qoCellButton* cell = new (std::nothrow) qoCellButton(text, 0);
  // The id comes by value, so a button leaves the numbering of the cells after it unchanged.
  return list->addCellSized(cell, id, width, kCellHeight) ? cell : nullptr;
}

void qocPropField::enable(qoCell* cell, bool enabled) {
  // Null is accepted, so callers can pass a cell pointer or the result of a look-up untested.
  if (cell) cell->disabled = enabled ? 0 : 1;
}

qocPropRowGroup::qocPropRowGroup(qocItemParamList* list, qocItem* item, int number, int first)
    : qocPropField(list, item), number(number), firstId(first), lastId(first - 1) {}

qocPropRowGroup::~qocPropRowGroup() {}

bool qocPropRowGroup::ownsCell(int id) const {
  return firstId <= id && id <= lastId;
}

bool qocPropRowGroup::restartCells(int id) {
  // Only the range is reset; cell pointers and single ids kept by a derived class stay as they
  // were.
  firstId = id;
  lastId = id - 1;
  return true;
}

bool qocPropRowGroup::restartCellsAlt(int id) {
  firstId = id;
  lastId = id - 1;
  return true;
}
