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
  if (&other == this) return true;
  return mdefListCloneAll(items, other.items, "mdefOutFormList");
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
  return mdefListFindByText(items, &mdefOutForm::name, text);
}

int mdefOutFormList::indexOf(const mdefOutForm* entry) const {
  return mdefListIndexOf(items, entry);
}

bool mdefOutFormList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}
