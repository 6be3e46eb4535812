/*
 * Keeps an owning list of parameter sets, handing the work to the shared list helpers and passing
 * the class name where they may log. Sets are found by name, position or pointer, and are deleted
 * by removeAt, deleteAll or the destructor. Copies are deep: clone starts from an empty list and
 * fills it through assign.
 */
#include "mdefVarMsbLsbParamList.h"

#include "mdefListOps.h"
#include "mdefVarMsbLsbParamSet.h"

mdefVarMsbLsbParamList::mdefVarMsbLsbParamList() {}

mdefVarMsbLsbParamList::~mdefVarMsbLsbParamList() {
  deleteAll();
}

bool mdefVarMsbLsbParamList::assign(const mdefVarMsbLsbParamList& other) {
  // Cloning deletes the present elements first, so a list assigned to itself would destroy its own
  // source.
  if (&other == this) return true;
  return mdefListCloneAll(items, other.items, "mdefVarMsbLsbParamList");
}

mdefVarMsbLsbParamList* mdefVarMsbLsbParamList::clone() const {
  mdefVarMsbLsbParamList* copy = new (std::nothrow) mdefVarMsbLsbParamList();
  // After a failed assign the copy may hold some clones; deleting it frees those as well, and
  // deleting null does nothing.
  if (!copy || !copy->assign(*this)) {
    delete copy;
    traceLog("E:%s:%d\n", "mdefVarMsbLsbParamList", 2);
    return nullptr;
  }
  return copy;
}

bool mdefVarMsbLsbParamList::deleteAll() {
  return ::deleteOwnedItems(items);
}

mdefVarMsbLsbParamSet* mdefVarMsbLsbParamList::insertAt(int index, mdefVarMsbLsbParamSet* entry) {
  return mdefListInsert(items, index, entry, "mdefVarMsbLsbParamList");
}

mdefVarMsbLsbParamSet* mdefVarMsbLsbParamList::append(mdefVarMsbLsbParamSet* entry) {
  return mdefListAppend(items, entry, "mdefVarMsbLsbParamList");
}

mdefVarMsbLsbParamSet* mdefVarMsbLsbParamList::get(int index) const {
  return mdefListGet(items, index);
}

mdefVarMsbLsbParamSet* mdefVarMsbLsbParamList::findByName(qoStr text) const {
  return mdefListFindByText(items, &mdefVarMsbLsbParamSet::name, text);
}

bool mdefVarMsbLsbParamList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefVarMsbLsbParamList::indexOf(const mdefVarMsbLsbParamSet* entry) const {
  return mdefListIndexOf(items, entry);
}
