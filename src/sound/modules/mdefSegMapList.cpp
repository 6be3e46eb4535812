/*
 * Owns the segment maps of a definition and hands every operation to the shared list helpers. Maps
 * returned by get or findByName still belong to the list and are deleted by removeAt, deleteAll or
 * the destructor.
 */
#include "mdefSegMapList.h"

#include "mdefListOps.h"
#include "mdefSegMap.h"

mdefSegMapList::mdefSegMapList() {}

mdefSegMapList::~mdefSegMapList() {
  deleteAll();
}

bool mdefSegMapList::deleteAll() {
  return ::deleteOwnedItems(items);
}

mdefSegMap* mdefSegMapList::append(mdefSegMap* entry) {
  return mdefListAppend(items, entry, "mdefSegMapList");
}

mdefSegMap* mdefSegMapList::insertAt(int index, mdefSegMap* entry) {
  return mdefListInsert(items, index, entry, "mdefSegMapList");
}

mdefSegMap* mdefSegMapList::get(int index) const {
  return mdefListGet(items, index);
}

mdefSegMap* mdefSegMapList::findByName(qoStr text) const {
  // Compares the name of each map, not its text member.
  return mdefListFindByText(items, &mdefSegMap::name, text);
}

bool mdefSegMapList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefSegMapList::indexOf(const mdefSegMap* entry) const {
  return mdefListIndexOf(items, entry);
}
