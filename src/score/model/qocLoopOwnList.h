#pragma once
// The owning list behind the loop sequencer's lists (steps, events, tracks,
// patterns): elements are deleted when removed, cleared or destroyed;
// positions outside the list answer none; a copy appends a clone of every
// element of the other list in order.

#include "qoPtrList.h"
#include "qoTrace.h"

template <class T>
class qocLoopOwnList {
public:
  qocLoopOwnList() {}
  qocLoopOwnList(const qocLoopOwnList&) = delete;
  qocLoopOwnList& operator=(const qocLoopOwnList&) = delete;
  virtual ~qocLoopOwnList() { ::deleteOwnedItems(items); }

  // Deletes every element. True.
  virtual bool clear() { return ::deleteOwnedItems(items); }
  // The element, appended; none (the element deleted, logged) when the list
  // cannot grow.
  virtual T* append(T* element) { return insert(items.count(), element); }
  // The index is limited to 0 ... count; answers as append.
  virtual T* insert(int index, T* element) {
    if (!element) return nullptr;
    if (index < 0) index = 0;
    if (index > items.count()) index = items.count();
    const int before = items.count();
    items.insert(index, element);
    if (items.count() != before + 1) {
      delete element;
      traceLog("E:%s:%d\n", "qocLoopOwnList", __LINE__);
      return nullptr;
    }
    return element;
  }
  // None outside the list.
  virtual T* at(int index) const {
    return index >= 0 && index < items.count() ? items.get(index) : nullptr;
  }
  // Removes the element without deleting it; none outside the list.
  virtual T* take(int index) {
    if (index < 0 || index >= items.count()) return nullptr;
    return items.removeAt(index);
  }
  // False outside the list.
  virtual bool deleteAt(int index) {
    T* element = take(index);
    if (!element) return false;
    delete element;
    return true;
  }
  // -1 when the element is not in the list.
  virtual int indexOf(const T* element) const {
    for (int i = 0; i < items.count(); ++i) {
      if (items.get(i) == element) return i;
    }
    return -1;
  }
  virtual int count() const { return items.count(); }

  qoPtrList<T*> items;  // owned

protected:
  // Empties this list, then appends a clone of every element of other;
  // false (logged) when a clone cannot be made or kept.
  bool copyElements(const qocLoopOwnList& other) {
    if (&other == this) return true;
    clear();
    for (int i = 0; i < other.items.count(); ++i) {
      const T* element = other.items.get(i);
      if (!element) continue;
      T* copy = element->clone();
      if (!copy) {
        traceLog("E:%s:%d\n", "qocLoopOwnList", __LINE__);
        return false;
      }
      if (!append(copy)) return false;
    }
    return true;
  }
};
