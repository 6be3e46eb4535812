/*
 * Owns the output forms of a segment and searches them by name. Adding, indexing and removing go
 * to the shared list helpers, while assign and findByName run their own loops because an entry may
 * be null.
 */
#include "mdefOutFormList.h"

#include "mdefListOps.h"
#include "mdefOutForm.h"

mdefOutFormList::mdefOutFormList() {}

mdefOutFormList::~mdefOutFormList() {
  deleteAll();
}

bool mdefOutFormList::deleteAll() {
  return ::deleteOwnedItems(items);
}

bool mdefOutFormList::assign(const mdefOutFormList& other) {
  // Without this test the deletion below would destroy the source before it is copied.
  if (&other == this) return true;
  // A none entry (a stored record of no kind) is copied as none, keeping
  // the positions that references count.
  ::deleteOwnedItems(items);
  for (int i = 0; i < other.items.count(); ++i) {
    const mdefOutForm* form = other.items.get(i);
    if (!form) {
      // Null goes in through the list's own insert, at the end. With entries A, null, B the copy
      // of B thus stays at index 2.
      if (!items.insert(items.count(), nullptr)) return false;
    } else if (!mdefListAppend(items, form->clone(), "mdefOutFormList")) {
      // Entries copied before the failure stay in the list.
      return false;
    }
  }
  return true;
}

mdefOutForm* mdefOutFormList::append(mdefOutForm* entry) {
  return mdefListAppend(items, entry, "mdefOutFormList");
}

mdefOutForm* mdefOutFormList::insertAt(int index, mdefOutForm* entry) {
  return mdefListInsert(items, index, entry, "mdefOutFormList");
}

mdefOutForm* mdefOutFormList::get(int index) const {
  return mdefListGet(items, index);
}

mdefOutForm* mdefOutFormList::findByName(qoStr text) const {
  // Skips none entries.
  for (int i = 0; i < items.count(); ++i) {
    mdefOutForm* form = items.get(i);
    if (form && form->name == text) return form;
  }
  return nullptr;
}

int mdefOutFormList::indexOf(const mdefOutForm* entry) const {
  return mdefListIndexOf(items, entry);
}

bool mdefOutFormList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}
