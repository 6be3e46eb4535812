#pragma once
// An owning level of the sound editor's group list (groups, their entries,
// slots and value lists): items in the order they were appended, each
// deleted with the list. appendNew is how readers and editors add one.

#include <new>

#include "qoTrace.h"
#include "suOwnedList.h"

template <class T>
class suWsRecordList {
public:
  suWsRecordList() : m_items("suWsRecordList") {}
  suWsRecordList(const suWsRecordList&) = delete;
  suWsRecordList& operator=(const suWsRecordList&) = delete;

  int count() const { return m_items.count(); }
  // Null outside 0 .. count - 1.
  T* at(int index) const { return m_items.at(index); }
  // A new item, default-made, at the end; null (logged) without memory.
  T* appendNew() {
    T* item = m_items.append(new (std::nothrow) T());
    if (!item) traceLog("E:%s:%d\n", "suWsRecordList", __LINE__);
    return item;
  }
  // True.
  bool deleteAll() { return m_items.deleteAll(); }

private:
  suOwnedList<T> m_items;
};
