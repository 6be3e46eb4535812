/*
 * Owns the system commands and forwards its operations to the shared mdefList helpers, with the
 * command number as the search key.
 */
#include "mdefSysCommandList.h"

#include "mdefListOps.h"
#include "mdefSysCommand.h"

mdefSysCommandList::mdefSysCommandList() {}

mdefSysCommandList::~mdefSysCommandList() {
  deleteAll();
}

bool mdefSysCommandList::deleteAll() {
  return ::deleteOwnedItems(items);
}

mdefSysCommand* mdefSysCommandList::append(mdefSysCommand* entry) {
  return mdefListAppend(items, entry, "mdefSysCommandList");
}

mdefSysCommand* mdefSysCommandList::insertAt(int index, mdefSysCommand* entry) {
  return mdefListInsert(items, index, entry, "mdefSysCommandList");
}

mdefSysCommand* mdefSysCommandList::get(int index) const {
  return mdefListGet(items, index);
}

mdefSysCommand* mdefSysCommandList::findByNumber(int number) const {
  // Names other than "reset" get number 0, so several commands may share it and a search for 0
  // cannot tell them apart.
  return mdefListFindByNumber(items, &mdefSysCommand::id, number);
}

bool mdefSysCommandList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefSysCommandList::indexOf(const mdefSysCommand* entry) const {
  return mdefListIndexOf(items, entry);
}
