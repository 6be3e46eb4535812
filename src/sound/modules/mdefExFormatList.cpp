/*
 * Owns the exclusive formats by pointer and leaves the work to the shared list helpers, passing
 * its own name for their log lines. Elements handed out by get or findByName still belong to the
 * list.
 */
#include "mdefExFormatList.h"

#include "mdefExFormat.h"
#include "mdefListOps.h"

mdefExFormatList::mdefExFormatList() {}

mdefExFormatList::~mdefExFormatList() {
  deleteAll();
}

bool mdefExFormatList::deleteAll() {
  return ::deleteOwnedItems(items);
}

bool mdefExFormatList::assign(const mdefExFormatList& other) {
  // Assigning deletes the present elements before cloning, so without this test a list assigned to
  // itself would destroy its own source.
  if (&other == this) return true;
  return mdefListCloneAll(items, other.items, "mdefExFormatList");
}

mdefExFormat* mdefExFormatList::append(mdefExFormat* entry) {
  return mdefListAppend(items, entry, "mdefExFormatList");
}

mdefExFormat* mdefExFormatList::insertAt(int index, mdefExFormat* entry) {
  return mdefListInsert(items, index, entry, "mdefExFormatList");
}

mdefExFormat* mdefExFormatList::get(int index) const {
  return mdefListGet(items, index);
}

mdefExFormat* mdefExFormatList::findByName(qoStr text) const {
  return mdefListFindByText(items, &mdefExFormat::name, text);
}

bool mdefExFormatList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefExFormatList::indexOf(const mdefExFormat* entry) const {
  return mdefListIndexOf(items, entry);
}
