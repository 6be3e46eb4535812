/*
 * Owns the tones of a definition and answers lookups by index, pointer or identifier through the
 * shared list helpers.
 */
#include "mdefToneList.h"

#include "mdefListOps.h"
#include "mdefTone.h"

mdefToneList::mdefToneList() {}

mdefToneList::~mdefToneList() {
  deleteAll();
}

bool mdefToneList::deleteAll() {
  return ::deleteOwnedItems(items);
}

// After a null result entry has already been deleted, so the caller must go by the result and not
// by its own pointer.
mdefTone* mdefToneList::append(mdefTone* entry) {
  return mdefListAppend(items, entry, "mdefToneList");
}

mdefTone* mdefToneList::insertAt(int index, mdefTone* entry) {
  return mdefListInsert(items, index, entry, "mdefToneList");
}

mdefTone* mdefToneList::get(int index) const {
  return mdefListGet(items, index);
}

// Control header lines look up their tone column here, so changing a tone's id breaks the match
// with such lines.
mdefTone* mdefToneList::findByName(qoStr text) const {
  return mdefListFindByText(items, &mdefTone::id, text);
}

bool mdefToneList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefToneList::indexOf(const mdefTone* entry) const {
  return mdefListIndexOf(items, entry);
}
