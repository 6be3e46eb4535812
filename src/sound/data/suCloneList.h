#pragma once
// A small owning list whose elements clone themselves (T::clone answers a
// new T, or null). Deleting the list deletes its elements; copyFrom fills it
// with clones of another list's elements, in order. The members that delete
// or clone need T complete where they are called.

#include "suOwnedList.h"

template <class T>
class suCloneList {
public:
  suCloneList() : m_items("suCloneList") {}
  suCloneList(const suCloneList&) = delete;
  suCloneList& operator=(const suCloneList&) = delete;
  virtual ~suCloneList() {}

  // Deletes every element. True.
  virtual bool deleteOwnedItems() { return m_items.deleteAll(); }
  // deleteOwnedItems, then a clone of every element of other, in order.
  // False (logged) when one cannot be cloned (the others are copied). A
  // list copied onto itself stays as it is.
  virtual bool copyFrom(const suCloneList& other) { return m_items.copyFrom(other.m_items); }
  // Takes the element; null (element deleted, logged) outside 0 .. count.
  virtual T* insertAt(int index, T* item) { return m_items.insertAt(index, item); }
  virtual T* append(T* item) { return m_items.append(item); }
  // Null outside 0 .. count - 1.
  virtual T* at(int index) const { return m_items.at(index); }
  // -1 when absent.
  virtual int indexOf(const T* item) const { return m_items.indexOf(item); }
  // Removes and deletes; false when there is none there.
  virtual bool deleteAt(int index) { return m_items.deleteAt(index); }

  int count() const { return m_items.count(); }

private:
  suOwnedList<T> m_items;
};
