/*
 * Keeps a tone's items in an owning list, forwards operations to them in order and finds them by
 * two keys. Keys are compared as addresses and not followed. The first key is a plain field that
 * dropKey writes directly, while the second is read through key2 and changed through
 * setFromHandle2, so the item's class decides how it is held.
 */
#include "suSynthItemList.h"

suSynthItemList::suSynthItemList() : m_items("suSynthItemList") {}

suSynthItemList::~suSynthItemList() {}

bool suSynthItemList::forward6(intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e,
                               intptr_t f) {
  bool ok = true;
  // The item is called before ok is tested; with the operands swapped, one false would stop the
  // calls to the items after it. The other forwards rely on the same order.
  for (int i = 0; i < count(); ++i) ok = at(i)->forward6(a, b, c, d, e, f) && ok;
  return ok;
}

bool suSynthItemList::forwardA() {
  bool ok = true;
  for (int i = 0; i < count(); ++i) ok = at(i)->forwardA() && ok;
  return ok;
}

bool suSynthItemList::startAll() {
  bool ok = true;
  for (int i = 0; i < count(); ++i) ok = (i == 0 ? at(i)->startFirst() : at(i)->startOther()) && ok;
  return ok;
}

bool suSynthItemList::restartOthers() {
  bool ok = true;
  // Starts at 1 to leave out the first item; an empty or one-item list answers true.
  for (int i = 1; i < count(); ++i) ok = at(i)->restart() && ok;
  return ok;
}

bool suSynthItemList::forward2(double* out, int n) {
  bool ok = true;
  for (int i = 0; i < count(); ++i) ok = at(i)->forward2(out, n) && ok;
  return ok;
}

bool suSynthItemList::clear() { return m_items.deleteAll(); }

bool suSynthItemList::copyFrom(const suSynthItemList& other) {
  // Without this test clear would delete the very items that are to be cloned.
  if (&other == this) return true;
  clear();
  return m_items.copyFrom(other.m_items);
}

suSynthItem* suSynthItemList::insertAt(int index, suSynthItem* item) {
  return m_items.insertAt(index, item);
}

suSynthItem* suSynthItemList::append(suSynthItem* item) { return m_items.append(item); }

suSynthItem* suSynthItemList::at(int index) const { return m_items.at(index); }

int suSynthItemList::indexOf(const suSynthItem* item) const { return m_items.indexOf(item); }

// A null k finds the first item without a key, since a new item's key is null and dropKey sets it
// back to null.
int suSynthItemList::indexOfKey(const void* k) const {
  for (int i = 0; i < count(); ++i)
    if (at(i)->key == k) return i;
  return -1;
}

int suSynthItemList::indexOfKey2(const void* k) const {
  for (int i = 0; i < count(); ++i)
    if (at(i)->key2() == k) return i;
  return -1;
}

bool suSynthItemList::removeAll(const qoPtrList<suSynthItem*>& named) {
  // named still holds the pointers of the deleted items afterwards, so its owner must not follow
  // them.
  for (int i = 0; i < named.count(); ++i) m_items.deleteItem(named.get(i));
  return true;
}

bool suSynthItemList::removeAt(int index) { return m_items.deleteAt(index); }

bool suSynthItemList::remove(suSynthItem* item) { return m_items.deleteItem(item); }

bool suSynthItemList::setAllFromHandle1(const suSynthItemHandle* handle) {
  if (!handle || !handle->list) return true;
  // Walks the handle's list, which may be another list than this one.
  for (int i = 0; i < handle->list->count(); ++i) handle->list->at(i)->setFromHandle1(handle->value);
  return true;
}

bool suSynthItemList::dropKey(const void* k) {
  for (int i = 0; i < count(); ++i)
    if (at(i)->key == k) at(i)->key = nullptr;
  return true;
}

bool suSynthItemList::containsKey(const void* k) const { return indexOfKey(k) >= 0; }

bool suSynthItemList::setAllFromHandle2(const suSynthItemHandle* handle) {
  if (!handle || !handle->list) return true;
  for (int i = 0; i < handle->list->count(); ++i) handle->list->at(i)->setFromHandle2(handle->value);
  return true;
}

bool suSynthItemList::clearKey2(const void* k) {
  for (int i = 0; i < count(); ++i)
    if (at(i)->key2() == k) at(i)->setFromHandle2(nullptr);
  return true;
}

bool suSynthItemList::containsKey2(const void* k) const { return indexOfKey2(k) >= 0; }

bool suSynthItemList::forwardB() {
  bool ok = true;
  for (int i = 0; i < count(); ++i) ok = at(i)->forwardB() && ok;
  return ok;
}

bool suSynthItemList::forward4(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  bool ok = true;
  for (int i = 0; i < count(); ++i) ok = at(i)->forward4(a, b, c, d) && ok;
  return ok;
}

bool suSynthItemList::forwardC() {
  bool ok = true;
  for (int i = 0; i < count(); ++i) ok = at(i)->forwardC() && ok;
  return ok;
}

bool suSynthItemList::forward4b(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  bool ok = true;
  for (int i = 0; i < count(); ++i) ok = at(i)->forward4b(a, b, c, d) && ok;
  return ok;
}
