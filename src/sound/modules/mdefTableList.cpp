/*
 * Keeps the value tables in one owning pointer list and passes each operation on to shared list
 * helpers, so bounds and deletion are handled there.
 */
#include "mdefTableList.h"

#include "mdefListOps.h"
#include "mdefTable.h"

mdefTableList::mdefTableList() {}

mdefTableList::~mdefTableList() {
  deleteAll();
}

bool mdefTableList::deleteAll() {
  return ::deleteOwnedItems(items);
}

// count() is the index just past the last element, so the new table goes to the end.
mdefTable* mdefTableList::appendNew(qoStr name) {
  return insertNew(items.count(), name);
}

mdefTable* mdefTableList::insertNew(int index, qoStr name) {
  // When memory runs out the nothrow new yields null, so the helper deals with a failed allocation
  // as well as a bad index.
  return mdefListInsert(items, index, new (std::nothrow) mdefTable(name), "mdefTableList");
}

mdefTable* mdefTableList::get(int index) const {
  return mdefListGet(items, index);
}

mdefTable* mdefTableList::findByName(qoStr text) const {
  return mdefListFindByText(items, &mdefTable::name, text);
}

bool mdefTableList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefTableList::indexOf(const mdefTable* entry) const {
  return mdefListIndexOf(items, entry);
}
