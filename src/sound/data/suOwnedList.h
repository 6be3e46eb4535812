#pragma once
// What the sound data's owning lists share: pointers kept in the order of
// insertion, each item owned by the list. Inserting takes ownership and
// destroys what the list cannot hold; take hands an item out undestroyed;
// copyFrom fills the list with clones (T::clone answers a new T, or null).
// Not polymorphic: the owning classes keep their own virtual operations and
// forward to it. The members that delete or clone need T complete, so the
// owners call them from their source files.

#include "qoPtrList.h"
#include "qoTrace.h"

template <class T>
class suOwnedList {
public:
  // owner names the owning class in the "E:" lines.
  explicit suOwnedList(const char* owner) : m_owner(owner) {}
  suOwnedList(const suOwnedList&) = delete;
  suOwnedList& operator=(const suOwnedList&) = delete;
  ~suOwnedList() { deleteAll(); }

  int count() const { return m_items.count(); }

  // True.
  bool deleteAll() { return ::deleteOwnedItems(m_items); }

  // False when an item cannot be cloned or kept (the others are copied).
  bool copyFrom(const suOwnedList& other) {
    // Emptying first would leave nothing to copy.
    if (&other == this) return true;
    deleteAll();
    bool ok = true;
    for (int i = 0; i < other.count(); ++i) {
      T* copy = other.m_items.get(i)->clone();
      if (!copy || !append(copy)) {
        traceLog("E:%s:%d\n", m_owner, __LINE__);
        ok = false;
      }
    }
    return ok;
  }

  // Null for a null item; null, with the item destroyed, for an index
  // outside 0 .. count or when the list cannot grow.
  T* insertAt(int index, T* item) {
    if (!item) return nullptr;
    if (index < 0 || index > m_items.count() || !m_items.insert(index, item)) {
      traceLog("E:%s:%d\n", m_owner, __LINE__);
      delete item;
      return nullptr;
    }
    return item;
  }

  T* append(T* item) { return insertAt(m_items.count(), item); }

  T* at(int index) const {
    if (index < 0 || index >= m_items.count()) return nullptr;
    return m_items.get(index);
  }

  // Null (list unchanged) when there is no item at index.
  T* take(int index) {
    if (index < 0 || index >= m_items.count()) return nullptr;
    return m_items.removeAt(index);
  }

  // Puts item in place of the one at index, which must lie inside the list,
  // and answers that one, now the caller's.
  T* swapAt(int index, T* item) {
    T* old = m_items.get(index);
    *m_items.at(index) = item;
    return old;
  }

  int indexOf(const T* item) const {
    for (int i = 0; i < m_items.count(); ++i) {
      if (m_items.get(i) == item) return i;
    }
    return -1;
  }

  bool deleteAt(int index) {
    if (index < 0 || index >= m_items.count()) return false;
    delete m_items.removeAt(index);
    return true;
  }

  // Exchanges the items of two lists: each keeps owning what it then holds.
  void swapWith(suOwnedList& other) { m_items.swapWith(other.m_items); }

  bool deleteItem(T* item) {
    int index = indexOf(item);
    if (index < 0) return false;
    return deleteAt(index);
  }

private:
  qoPtrList<T*> m_items;
  const char* m_owner;
};
