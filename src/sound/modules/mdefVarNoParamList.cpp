/*
 * Keeps an owning list of number-selected parameter sets on top of the shared list helpers.
 * Lookups hand out pointers to sets the list still owns, so these become invalid once removeAt,
 * deleteAll, assign or the destructor deletes the set. Cloning copies the sets themselves, not
 * just the pointers.
 */
#include "mdefVarNoParamList.h"

#include "mdefListOps.h"
#include "mdefVarNoParamSet.h"

mdefVarNoParamList::mdefVarNoParamList() {}

mdefVarNoParamList::~mdefVarNoParamList() {
  deleteAll();
}

bool mdefVarNoParamList::assign(const mdefVarNoParamList& other) {
  // The helper empties the target before cloning, which for the same list would delete the source.
  if (&other == this) return true;
  return mdefListCloneAll(items, other.items, "mdefVarNoParamList");
}

mdefVarNoParamList* mdefVarNoParamList::clone() const {
  mdefVarNoParamList* copy = new (std::nothrow) mdefVarNoParamList();
  // The copy's destructor frees whatever clones were made before the failure, so nothing is left
  // behind.
  if (!copy || !copy->assign(*this)) {
    delete copy;
    traceLog("E:%s:%d\n", "mdefVarNoParamList", 2);
    return nullptr;
  }
  return copy;
}

bool mdefVarNoParamList::deleteAll() {
  return ::deleteOwnedItems(items);
}

mdefVarNoParamSet* mdefVarNoParamList::insertAt(int index, mdefVarNoParamSet* entry) {
  return mdefListInsert(items, index, entry, "mdefVarNoParamList");
}

mdefVarNoParamSet* mdefVarNoParamList::append(mdefVarNoParamSet* entry) {
  return mdefListAppend(items, entry, "mdefVarNoParamList");
}

mdefVarNoParamSet* mdefVarNoParamList::get(int index) const {
  return mdefListGet(items, index);
}

mdefVarNoParamSet* mdefVarNoParamList::findByName(qoStr text) const {
  return mdefListFindByText(items, &mdefVarNoParamSet::name, text);
}

bool mdefVarNoParamList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefVarNoParamList::indexOf(const mdefVarNoParamSet* entry) const {
  return mdefListIndexOf(items, entry);
}
