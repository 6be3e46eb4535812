/*
 * Owns the channel commands of a definition through the mdefListOps templates. Commands arrive
 * ready made, and the list takes them over even when it cannot keep them, so a caller must go on
 * with the answered pointer, not the one it passed.
 */
#include "mdefChCommandList.h"

#include "mdefChCommand.h"
#include "mdefListOps.h"

mdefChCommandList::mdefChCommandList() {}

mdefChCommandList::~mdefChCommandList() {
  deleteAll();
}

bool mdefChCommandList::deleteAll() {
  return ::deleteOwnedItems(items);
}

mdefChCommand* mdefChCommandList::append(mdefChCommand* entry) {
  return mdefListAppend(items, entry, "mdefChCommandList");
}

mdefChCommand* mdefChCommandList::insertAt(int index, mdefChCommand* entry) {
  return mdefListInsert(items, index, entry, "mdefChCommandList");
}

mdefChCommand* mdefChCommandList::get(int index) const {
  return mdefListGet(items, index);
}

mdefChCommand* mdefChCommandList::findByNumber(int number) const {
  // Compares the id field; 0 is shared by all commands with an unknown name and so identifies none
  // of them.
  return mdefListFindByNumber(items, &mdefChCommand::id, number);
}

bool mdefChCommandList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefChCommandList::indexOf(const mdefChCommand* entry) const {
  return mdefListIndexOf(items, entry);
}
