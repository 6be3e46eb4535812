#include "suWaveList.h"

#include "qoTrace.h"
#include "suWaveItem.h"

suWaveList::suWaveList() {}

suWaveList::~suWaveList() { deleteAll(); }

bool suWaveList::deleteAll() { return ::deleteOwnedItems(m_items); }

bool suWaveList::copyFrom(const suWaveList& other) {
  // Emptying first would leave nothing to copy.
  if (&other == this) return true;
  deleteAll();
  bool ok = true;
  for (int i = 0; i < other.count(); ++i) {
    suWaveItem* copy = other.m_items.get(i)->clone();
    if (!copy || !append(copy)) {
      traceLog("E:%s:%d\n", "suWaveList", __LINE__);
      ok = false;
    }
  }
  return ok;
}

suWaveItem* suWaveList::insertAt(int index, suWaveItem* item) {
  if (!item) return nullptr;
  if (index < 0 || index > m_items.count() || !m_items.insert(index, item)) {
    traceLog("E:%s:%d\n", "suWaveList", __LINE__);
    delete item;
    return nullptr;
  }
  return item;
}

suWaveItem* suWaveList::append(suWaveItem* item) { return insertAt(m_items.count(), item); }

suWaveItem* suWaveList::at(int index) const {
  if (index < 0 || index >= m_items.count()) return nullptr;
  return m_items.get(index);
}

suWaveItem* suWaveList::takeAt(int index) {
  if (index < 0 || index >= m_items.count()) return nullptr;
  return m_items.removeAt(index);
}

int suWaveList::indexOf(const suWaveItem* item) const {
  for (int i = 0; i < m_items.count(); ++i) {
    if (m_items.get(i) == item) return i;
  }
  return -1;
}

bool suWaveList::deleteAt(int index) {
  if (index < 0 || index >= m_items.count()) return false;
  delete m_items.removeAt(index);
  return true;
}

bool suWaveList::deleteItem(suWaveItem* item) {
  int index = indexOf(item);
  if (index < 0) return false;
  return deleteAt(index);
}
