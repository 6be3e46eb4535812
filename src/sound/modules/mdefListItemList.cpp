/*
 * Owns the items of one parameter type and finds them by two texts together. Copies are deep: the
 * new list holds items of its own, so a binding that points at an item of the old list does not
 * follow to the copy.
 */
#include "mdefListItemList.h"

#include "mdefListItem.h"
#include "mdefListOps.h"
#include "qoTrace.h"

mdefListItemList::mdefListItemList() {}

mdefListItemList::~mdefListItemList() {
  deleteAll();
}

bool mdefListItemList::assign(const mdefListItemList& other) {
  // The shared copy empties the target first, which here would be the source as well.
  if (&other == this) return true;
  return mdefListCloneAll(items, other.items, "mdefListItemList");
}

mdefListItemList* mdefListItemList::clone() const {
  mdefListItemList* copy = new (std::nothrow) mdefListItemList();
  // A partly filled copy is deleted with the clones it already holds, so callers get a whole list
  // or null.
  if (!copy || !copy->assign(*this)) {
    delete copy;
    traceLog("E:%s:%d\n", "mdefListItemList", 2);
    return nullptr;
  }
  return copy;
}

bool mdefListItemList::deleteAll() {
  return ::deleteOwnedItems(items);
}

mdefListItem* mdefListItemList::insertAt(int index, mdefListItem* entry) {
  return mdefListInsert(items, index, entry, "mdefListItemList");
}

mdefListItem* mdefListItemList::append(mdefListItem* entry) {
  return mdefListAppend(items, entry, "mdefListItemList");
}

mdefListItem* mdefListItemList::get(int index) const {
  return mdefListGet(items, index);
}

mdefListItem* mdefListItemList::findByTexts(qoStr setName, qoStr number) const {
  for (int i = 0; i < items.count(); ++i) {
    mdefListItem* entry = items.get(i);
    // Numbers are compared as text, so "5" does not find an item stored as "05".
    if (entry->setName == setName && entry->number == number) return entry;
  }
  return nullptr;
}

bool mdefListItemList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefListItemList::indexOf(const mdefListItem* entry) const {
  return mdefListIndexOf(items, entry);
}
