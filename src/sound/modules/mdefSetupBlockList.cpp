/*
 * Owns the setup blocks in list order and forwards its operations to the shared mdefList helpers;
 * deleting a block also deletes its steps through the block's destructor.
 */
#include "mdefSetupBlockList.h"

#include "mdefListOps.h"
#include "mdefSetupBlock.h"

mdefSetupBlockList::mdefSetupBlockList() {}

mdefSetupBlockList::~mdefSetupBlockList() {
  deleteAll();
}

bool mdefSetupBlockList::deleteAll() {
  return ::deleteOwnedItems(items);
}

mdefSetupBlock* mdefSetupBlockList::append(mdefSetupBlock* entry) {
  return mdefListAppend(items, entry, "mdefSetupBlockList");
}

mdefSetupBlock* mdefSetupBlockList::insertAt(int index, mdefSetupBlock* entry) {
  return mdefListInsert(items, index, entry, "mdefSetupBlockList");
}

mdefSetupBlock* mdefSetupBlockList::get(int index) const {
  return mdefListGet(items, index);
}

mdefSetupBlock* mdefSetupBlockList::findByName(qoStr text) const {
  // Matches on the block's name alone; kind is not looked at, so blocks of different kinds share
  // one set of names.
  return mdefListFindByText(items, &mdefSetupBlock::name, text);
}

bool mdefSetupBlockList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefSetupBlockList::indexOf(const mdefSetupBlock* entry) const {
  return mdefListIndexOf(items, entry);
}
