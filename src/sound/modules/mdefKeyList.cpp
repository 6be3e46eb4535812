/*
 * Owns a program's keys and passes the list work to the shared templates, adding the sort order
 * and the choice of a next note. Deleting, removing and assigning free keys, so pointers taken
 * earlier from the list must not be used afterwards.
 */
#include "mdefKeyList.h"

#include "mdefKey.h"
#include "mdefListOps.h"
#include "qoTrace.h"

static int compareKeys(const void* a, const void* b) {
  // The sort passes addresses of list slots, and each slot holds a key pointer, hence the double
  // indirection.
  const mdefKey* x = *static_cast<mdefKey* const*>(a);
  const mdefKey* y = *static_cast<mdefKey* const*>(b);
  int order = mdefCompareNumbers(x->note, y->note);
  return order ? order : mdefCompareTexts(x->name, y->name);
}

mdefKeyList::mdefKeyList() {}

mdefKeyList::~mdefKeyList() {
  deleteAll();
}

bool mdefKeyList::deleteAll() {
  return ::deleteOwnedItems(items);
}

bool mdefKeyList::assign(const mdefKeyList& other) {
  // The shared copy deletes the target's elements first, so copying a list onto itself would
  // destroy its own source.
  if (&other == this) return true;
  return mdefListCloneAll(items, other.items, "mdefKeyList");
}

bool mdefKeyList::sortItems() {
  return items.sort(compareKeys);
}

mdefKey* mdefKeyList::append(mdefKey* entry) {
  return mdefListAppend(items, entry, "mdefKeyList");
}

mdefKey* mdefKeyList::insertAt(int index, mdefKey* entry) {
  return mdefListInsert(items, index, entry, "mdefKeyList");
}

mdefKey* mdefKeyList::get(int index) const {
  return mdefListGet(items, index);
}

mdefKey* mdefKeyList::findByNumber(int number) const {
  return mdefListFindByNumber(items, &mdefKey::note, number);
}

bool mdefKeyList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefKeyList::indexOf(const mdefKey* entry) const {
  return mdefListIndexOf(items, entry);
}

// Notes 35 and 40 give 41; gaps are not filled.
int mdefKeyList::nextNumber() const {
  int largest = -1;
  for (int i = 0; i < items.count(); ++i)
    if (items.get(i)->note > largest) largest = items.get(i)->note;
  // Wraps like a 32-bit register rather than overflowing.
  return (int)((unsigned)largest + 1u);
}
