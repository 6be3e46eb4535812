/*
 * Lays out groups of check boxes in which box k is bound to parameter numbers[k]. The three
 * classes differ in count, labels and boxes per row, and share the functions that lay out, write
 * and load the boxes. cellIds and numbers run in parallel, so a changed cell's position in the
 * first gives its parameter in the second. No cell pointers are kept; cells are looked up in the
 * list by id.
 */
#include "qocPropPassChoice.h"

#include "qoCell.h"
#include "qocItem.h"
#include "qocItemParamList.h"

namespace {

const int kBoxWidth = 48;
const int kBoxesPerRow = 4;

const char* const kPassLabels[8] = {"１番", "２番", "３番", "４番", "５番", "６番", "７番", "８番"};
const char* const kTimesLabels[8] = {"1x", "2x", "3x", "4x", "5x", "6x", "7x", "8x"};

// count boxes, perRow to a row; answers the last id.
int layoutBoxes(qocItemParamList* list, int& nextId, int count, const char* const* labels, int* cellIds,
                int perRow = kBoxesPerRow) {
  for (int k = 0; k < count; ++k) {
    // Must come before addCheck, which advances nextId.
    cellIds[k] = nextId;
    qocPropField::addCheck(list, nextId, labels[k], kBoxWidth);
    // Ends a row when it is full or the boxes run out. Eight boxes with perRow 4 end rows at k = 3
    // and k = 7, with perRow 8 only at k = 7. The second test closes a last row that is not full.
    if (k % perRow == perRow - 1 || k == count - 1) list->endRow();
  }
  return nextId - 1;
}

bool writeBox(qocItemParamList* list, qocItem* item, int id, int count, const int* cellIds,
              const int* numbers) {
  for (int k = 0; k < count; ++k) {
    // An id that is not in the group matches no entry, and nothing is written.
    if (cellIds[k] != id) continue;
    qoCell* cell = list->cellById(id);
    if (cell) item->setParam(numbers[k], cell->value());
  }
  return true;
}

bool loadBoxes(qocItemParamList* list, qocItem* item, int count, const int* cellIds, const int* numbers) {
  for (int k = 0; k < count; ++k) {
    qoCell* cell = list->cellById(cellIds[k]);
    // A box the list does not find is skipped and the others still load.
    if (cell) cell->setValue(item->param(numbers[k]));
  }
  return true;
}

}  // namespace

qocPropPassChoice::qocPropPassChoice(qocItemParamList* list, int& nextId, qocItem* item,
                                     const int (&numbers)[4])
    : qocPropField(list, item), firstId(nextId), lastId(nextId - 1), cellIds(), numbers() {
  // this-> is needed because the parameter hides the member. The numbers are copied, so the
  // caller's array may go away afterwards.
  for (int k = 0; k < 4; ++k) this->numbers[k] = numbers[k];
  // With nextId 20 the boxes get 20 to 23, lastId becomes 23 and nextId 24.
  lastId = layoutBoxes(list, nextId, 4, kPassLabels, cellIds);
}

qocPropPassChoice::~qocPropPassChoice() {}

bool qocPropPassChoice::ownsCell(int id) const {
  return firstId <= id && id <= lastId;
}

bool qocPropPassChoice::onCellChanged(int id) {
  return writeBox(list, item, id, 4, cellIds, numbers);
}

bool qocPropPassChoice::load() {
  return loadBoxes(list, item, 4, cellIds, numbers);
}

qocPropPassChoice8::qocPropPassChoice8(qocItemParamList* list, int& nextId, qocItem* item,
                                       const int (&numbers)[8], int perRow)
    : qocPropField(list, item), firstId(nextId), lastId(nextId - 1), cellIds(), numbers() {
  for (int k = 0; k < 8; ++k) this->numbers[k] = numbers[k];
  // perRow changes only where rows end; ids and parameter numbers keep the same order.
  lastId = layoutBoxes(list, nextId, 8, kPassLabels, cellIds, perRow);
}

qocPropPassChoice8::~qocPropPassChoice8() {}

bool qocPropPassChoice8::ownsCell(int id) const {
  return firstId <= id && id <= lastId;
}

bool qocPropPassChoice8::onCellChanged(int id) {
  return writeBox(list, item, id, 8, cellIds, numbers);
}

bool qocPropPassChoice8::load() {
  return loadBoxes(list, item, 8, cellIds, numbers);
}

qocPropTimesChoice::qocPropTimesChoice(qocItemParamList* list, int& nextId, qocItem* item,
                                       const int (&numbers)[8])
    : qocPropField(list, item), firstId(nextId), lastId(nextId - 1), cellIds(), numbers() {
  for (int k = 0; k < 8; ++k) this->numbers[k] = numbers[k];
  lastId = layoutBoxes(list, nextId, 8, kTimesLabels, cellIds);
}

qocPropTimesChoice::~qocPropTimesChoice() {}

bool qocPropTimesChoice::ownsCell(int id) const {
  return firstId <= id && id <= lastId;
}

bool qocPropTimesChoice::onCellChanged(int id) {
  return writeBox(list, item, id, 8, cellIds, numbers);
}

bool qocPropTimesChoice::load() {
  return loadBoxes(list, item, 8, cellIds, numbers);
}
