/*
 * Keeps voices packed in entries 0 to count - 1 of a block sized by allocate. A voice that append
 * or insertAt refuses is already deleted when null comes back, so the caller must not touch it
 * again. Every removal ends in removeAt, which can change the order.
 */
#include "suSlotArray.h"

#include <new>

#include "qoTrace.h"

bool suSlotArray::release() {
  m_items.reset();
  m_count = 0;
  m_capacity = 0;
  return true;
}

bool suSlotArray::allocate(int capacity) {
  release();
  if (capacity < 0) {
    traceLog("E:%s:%d\n", "suSlotArray", __LINE__);
    return false;
  }
  // The trailing () nulls the entries. Capacity 0 still gives a non-null array, so it succeeds and
  // append then finds it full.
  m_items.reset(new (std::nothrow) suSlotItem*[capacity]());
  if (!m_items) {
    traceLog("E:%s:%d\n", "suSlotArray", __LINE__);
    return false;
  }
  m_capacity = capacity;
  return true;
}

bool suSlotArray::clear() {
  // The voices are neither destroyed nor handed back; the owner must deal with them first.
  m_count = 0;
  return true;
}

suSlotItem* suSlotArray::append(suSlotItem* item) {
  if (!item) return nullptr;
  if (m_count >= m_capacity) {
    delete item;
    return nullptr;
  }
  m_items[m_count++] = item;
  return item;
}

suSlotItem* suSlotArray::insertAt(int index, suSlotItem* item) {
  if (!item) return nullptr;
  if (index < 0 || index >= m_count) {
    delete item;
    return nullptr;
  }
  // The count stays, so the last voice leaves; nobody else holds it.
  suSlotItem* pushedOut = m_items[m_count - 1];
  // Runs from the end so that each entry is copied before it is overwritten: X inserted at 1 into
  // A B C D gives A X B C, and D is deleted.
  for (int i = m_count - 1; i > index; --i) m_items[i] = m_items[i - 1];
  m_items[index] = item;
  if (pushedOut != item) delete pushedOut;
  return item;
}

suSlotItem* suSlotArray::get(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  return m_items[index];
}

int suSlotArray::indexOf(const suSlotItem* item) const {
  for (int i = 0; i < m_count; ++i)
    if (m_items[i] == item) return i;
  return -1;
}

int suSlotArray::indexOfKey(int key) const {
  for (int i = 0; i < m_count; ++i)
    if (m_items[i]->slotKey() == key) return i;
  return -1;
}

suSlotItem* suSlotArray::removeItem(suSlotItem* item) {
  return removeAt(indexOf(item));
}

suSlotItem* suSlotArray::removeAt(int index) {
  if (index < 0 || index >= m_count) return nullptr;
  suSlotItem* item = m_items[index];
  // For the last index this copies the entry onto itself before it is nulled.
  m_items[index] = m_items[m_count - 1];
  m_items[--m_count] = nullptr;
  return item;
}

suSlotItem* suSlotArray::removeByKey(int key) {
  return removeAt(indexOfKey(key));
}

suSlotItem* suSlotArray::findByKey(int key) const {
  return get(indexOfKey(key));
}

suSlotItem* suSlotArray::findByCode(int code) const {
  for (int i = 0; i < m_count; ++i)
    if (m_items[i]->slotCode() == code) return m_items[i];
  return nullptr;
}
