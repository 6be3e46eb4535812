#pragma once
// Hands a new entry to its owning list: the entry appended and answered,
// or, when it is none or the list cannot grow, deleted, logged under tag
// and none answered.

#include <new>

#include "qoPtrList.h"
#include "qoTrace.h"

template <class T>
T* mdefAppend(qoPtrList<T*>& list, T* entry, const char* tag) {
  if (!entry || !list.insert(list.count(), entry)) {
    delete entry;
    traceLog("E:%s:%d\n", tag, 1);
    return nullptr;
  }
  return entry;
}
