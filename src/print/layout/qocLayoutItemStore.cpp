/*
 * Records item copies in one set and deletes each of them once, either early through discard or
 * together in clear, which the destructor also runs. copyOf passes its clone to adopt, so a copy
 * reaches the caller only after it is recorded. If the set itself could not be allocated, adopt
 * refuses everything and copyOf answers null.
 */
#include "qocLayoutItemStore.h"

#include <new>
#include <unordered_set>

#include "qoTrace.h"
#include "qocItem.h"

static const char* const kStoreTag = "qocLayoutItemStore";

// A set, not a list: a layout gives back most of its copies one by one.
struct qocLayoutItemStore::Held {
  std::unordered_set<qocItem*> items;
};

qocLayoutItemStore::qocLayoutItemStore() : m_held(new (std::nothrow) Held) {
  if (!m_held) traceLog("E:%s:%d\n", kStoreTag, 1);
}

qocLayoutItemStore::~qocLayoutItemStore() {
  clear();
  delete m_held;
}

qocItem* qocLayoutItemStore::copyOf(const qocItem* item) {
  if (!item) return nullptr;
  qocItem* copy = item->clone();
  if (!copy) {
    traceLog("E:%s:%d\n", kStoreTag, 2);
    return nullptr;
  }
  return adopt(copy) ? copy : nullptr;
}

bool qocLayoutItemStore::adopt(qocItem* item) {
  if (!item) return false;
  if (m_held) {
    try {
      m_held->items.insert(item);
      return true;
    } catch (const std::bad_alloc&) {
    }
  }
  // Unrecorded it would leak: refused instead.
  traceLog("E:%s:%d\n", kStoreTag, 3);
  // The caller's pointer is dead after this, so false from adopt means the item must not be used
  // again.
  delete item;
  return false;
}

bool qocLayoutItemStore::discard(qocItem* item) {
  if (!item || !m_held || m_held->items.erase(item) == 0) return false;
  delete item;
  return true;
}

bool qocLayoutItemStore::holds(const qocItem* item) const {
  return m_held && m_held->items.count(const_cast<qocItem*>(item)) != 0;
}

bool qocLayoutItemStore::clear() {
  if (!m_held) return true;
  for (qocItem* item : m_held->items) delete item;
  m_held->items.clear();
  return true;
}

int qocLayoutItemStore::count() const {
  return m_held ? (int)m_held->items.size() : 0;
}
