/*
 * Owns the strip's columns, which are created here from their values instead of being handed in
 * ready made. Both ways of adding meet in insertNew, so the binding's ownership is settled in one
 * place.
 */
#include "mdefLayoutList.h"

#include "mdefKind.h"
#include "mdefLayoutEntry.h"
#include "mdefListOps.h"

mdefLayoutList::mdefLayoutList() {}

mdefLayoutList::~mdefLayoutList() {
  deleteAll();
}

bool mdefLayoutList::deleteAll() {
  return ::deleteOwnedItems(items);
}

mdefLayoutEntry* mdefLayoutList::appendNew(qoStr label, int width, mdefKind* binding) {
  return insertNew(items.count(), label, width, binding);
}

mdefLayoutEntry* mdefLayoutList::insertNew(int index, qoStr label, int width, mdefKind* binding) {
  mdefLayoutEntry* entry = new (std::nothrow) mdefLayoutEntry(label, width, binding);
  // Handed over, the binding is never left without a holder.
  if (!entry) delete binding;
  // A null entry still goes through, to be logged and answered with null. For a bad index the
  // entry is deleted, and its destructor frees the binding.
  return mdefListInsert(items, index, entry, "mdefLayoutList");
}

mdefLayoutEntry* mdefLayoutList::get(int index) const {
  return mdefListGet(items, index);
}

bool mdefLayoutList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefLayoutList::indexOf(const mdefLayoutEntry* entry) const {
  return mdefListIndexOf(items, entry);
}
