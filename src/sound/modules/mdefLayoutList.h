#pragma once
// The channel strip's columns, left to right.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefKind;
class mdefLayoutEntry;

class mdefLayoutList {
public:
  mdefLayoutList();
  mdefLayoutList(const mdefLayoutList&) = delete;
  mdefLayoutList& operator=(const mdefLayoutList&) = delete;
  // Deletes the elements first.
  virtual ~mdefLayoutList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // A new column of these values; the entry takes over binding (may be
  // none). None (logged, the binding deleted) when it cannot be made or,
  // for insertNew, the index lies outside 0..count.
  virtual mdefLayoutEntry* appendNew(qoStr label, int width, mdefKind* binding);
  virtual mdefLayoutEntry* insertNew(int index, qoStr label, int width, mdefKind* binding);
  // None outside the list.
  virtual mdefLayoutEntry* get(int index) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefLayoutEntry* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefLayoutEntry*> items;  // owned
};
