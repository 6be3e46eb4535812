#pragma once
// The shared bodies of the owning lists of a module definition: each list
// class keeps its own virtual operations and hands the work to these, so
// every list inserts, finds and removes the same way. Searches are linear
// and answer the first match in list order.

#include <new>

#include "qoPtrList.h"
#include "qoStr.h"
#include "qoTrace.h"

// The entry inserted at index and answered; the list owns it from here.
// When it is none, the index lies outside 0..count or the list cannot
// grow, the entry is deleted, the failure logged under tag and none
// answered, so nothing handed over leaks.
template <class T>
T* mdefListInsert(qoPtrList<T*>& list, int index, T* entry, const char* tag) {
  if (!entry || index < 0 || index > list.count() || !list.insert(index, entry)) {
    delete entry;
    traceLog("E:%s:%d\n", tag, 1);
    return nullptr;
  }
  return entry;
}

template <class T>
T* mdefListAppend(qoPtrList<T*>& list, T* entry, const char* tag) {
  return mdefListInsert(list, list.count(), entry, tag);
}

// None outside the list.
template <class T>
T* mdefListGet(const qoPtrList<T*>& list, int index) {
  if (index < 0 || index >= list.count()) return nullptr;
  return list.get(index);
}

// Deletes the element at index; false, the list unchanged, outside it.
template <class T>
bool mdefListRemoveAt(qoPtrList<T*>& list, int index) {
  T* entry = mdefListGet(list, index);
  if (!entry) return false;
  list.removeAt(index);
  delete entry;
  return true;
}

// The first position of that very pointer; -1 when absent or none.
template <class T>
int mdefListIndexOf(const qoPtrList<T*>& list, const T* entry) {
  if (!entry) return -1;
  for (int i = 0; i < list.count(); ++i)
    if (list.get(i) == entry) return i;
  return -1;
}

// The first element whose text member equals text byte for byte.
template <class T>
T* mdefListFindByText(const qoPtrList<T*>& list, qoStr T::*member, qoStr text) {
  for (int i = 0; i < list.count(); ++i) {
    T* entry = list.get(i);
    if (entry->*member == text) return entry;
  }
  return nullptr;
}

// The first element whose number member equals number.
template <class T>
T* mdefListFindByNumber(const qoPtrList<T*>& list, int T::*member, int number) {
  for (int i = 0; i < list.count(); ++i) {
    T* entry = list.get(i);
    if (entry->*member == number) return entry;
  }
  return nullptr;
}

// Deletes every element of list, then appends a clone of every element of
// other in order. False (logged) when a clone cannot be made; the clones
// made so far stay.
template <class T>
bool mdefListCloneAll(qoPtrList<T*>& list, const qoPtrList<T*>& other, const char* tag) {
  ::deleteOwnedItems(list);
  for (int i = 0; i < other.count(); ++i)
    if (!mdefListAppend(list, static_cast<T*>(other.get(i)->clone()), tag)) return false;
  return true;
}

// Numbers compared as signed 32-bit values: negative, 0 or positive.
inline int mdefCompareNumbers(int a, int b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Texts compared as unsigned bytes, a text that is a prefix of the other
// first.
inline int mdefCompareTexts(const qoStr& a, const qoStr& b) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a.text());
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b.text());
  int n = a.length();
  int m = b.length();
  for (int i = 0; i < n && i < m; ++i)
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  return mdefCompareNumbers(n, m);
}
