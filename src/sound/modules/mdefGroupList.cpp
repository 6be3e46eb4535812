/*
 * Owns the groups and finds, sorts and numbers them. Sorting moves pointers and not the groups, so
 * references from programs stay good while positions change.
 */
#include "mdefGroupList.h"

#include "mdefGroup.h"
#include "mdefListOps.h"

static int compareGroups(const void* a, const void* b) {
  // The sort passes addresses of list elements, which are themselves pointers, hence the double
  // indirection.
  const mdefGroup* x = *static_cast<mdefGroup* const*>(a);
  const mdefGroup* y = *static_cast<mdefGroup* const*>(b);
  int order = mdefCompareNumbers(x->number, y->number);
  // Names are compared only when the numbers are equal.
  return order ? order : mdefCompareTexts(x->name, y->name);
}

mdefGroupList::mdefGroupList() {}

mdefGroupList::~mdefGroupList() {
  deleteAll();
}

bool mdefGroupList::deleteAll() {
  return ::deleteOwnedItems(items);
}

bool mdefGroupList::sortItems() {
  return items.sort(compareGroups);
}

mdefGroup* mdefGroupList::appendNew(int number, qoStr shortName, qoStr name) {
  // Inserting at the current count places the group after the last one.
  return insertNew(items.count(), number, shortName, name);
}

mdefGroup* mdefGroupList::insertNew(int index, int number, qoStr shortName, qoStr name) {
  return mdefListInsert(items, index, new (std::nothrow) mdefGroup(number, shortName, name), "mdefGroupList");
}

mdefGroup* mdefGroupList::get(int index) const {
  return mdefListGet(items, index);
}

mdefGroup* mdefGroupList::findByNumber(int number) const {
  return mdefListFindByNumber(items, &mdefGroup::number, number);
}

mdefGroup* mdefGroupList::findByName(qoStr text) const {
  return mdefListFindByText(items, &mdefGroup::name, text);
}

bool mdefGroupList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefGroupList::indexOf(const mdefGroup* entry) const {
  return mdefListIndexOf(items, entry);
}

int mdefGroupList::nextNumber() const {
  // Starting from 0 ignores negative numbers, and gaps are not filled: 3, 7 and 5 give 8, while -4
  // alone gives 1.
  int largest = 0;
  for (int i = 0; i < items.count(); ++i)
    if (items.get(i)->number > largest) largest = items.get(i)->number;
  // Wraps like a 32-bit register rather than overflowing.
  return (int)((unsigned)largest + 1u);
}
