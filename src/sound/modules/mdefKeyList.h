#pragma once
// The keys of a program: found by note, sorted by note then name.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefKey;

class mdefKeyList {
public:
  mdefKeyList();
  mdefKeyList(const mdefKeyList&) = delete;
  mdefKeyList& operator=(const mdefKeyList&) = delete;
  // Deletes the elements first.
  virtual ~mdefKeyList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // Deletes the elements, then appends a clone of every element of other;
  // false (logged) when a clone cannot be made.
  virtual bool assign(const mdefKeyList& other);
  // By note, then name; true.
  virtual bool sortItems();
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefKey* append(mdefKey* entry);
  virtual mdefKey* insertAt(int index, mdefKey* entry);
  // None outside the list.
  virtual mdefKey* get(int index) const;
  virtual mdefKey* findByNumber(int number) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefKey* entry) const;
  // One more than the largest note, counting from -1: 0 when empty.
  virtual int nextNumber() const;

  int count() const { return items.count(); }

  qoPtrList<mdefKey*> items;  // owned
};
