#pragma once
// The value tables of a definition, found by name.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefTable;

class mdefTableList {
public:
  mdefTableList();
  mdefTableList(const mdefTableList&) = delete;
  mdefTableList& operator=(const mdefTableList&) = delete;
  // Deletes the elements first.
  virtual ~mdefTableList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // A new empty table of that name; none (logged) when it cannot be made
  // or, for insertNew, the index lies outside 0..count.
  virtual mdefTable* appendNew(qoStr name);
  virtual mdefTable* insertNew(int index, qoStr name);
  // None outside the list.
  virtual mdefTable* get(int index) const;
  virtual mdefTable* findByName(qoStr text) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefTable* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefTable*> items;  // owned
};
