#pragma once
// The offset series of a definition, found by name. A new series
// generates its items from its range before it joins the list.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefOffset;

class mdefOffsetList {
public:
  mdefOffsetList();
  mdefOffsetList(const mdefOffsetList&) = delete;
  mdefOffsetList& operator=(const mdefOffsetList&) = delete;
  // Deletes the elements first.
  virtual ~mdefOffsetList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // A new series of these values, its items generated (an invalid range
  // or step leaves them empty, and the series is kept all the same); none
  // (logged) when it cannot be made or, for insertNew, the index lies
  // outside 0..count.
  virtual mdefOffset* appendNew(qoStr name, int first, int last, qoStr base, qoStr step);
  virtual mdefOffset* insertNew(int index, qoStr name, int first, int last, qoStr base, qoStr step);
  // None outside the list.
  virtual mdefOffset* get(int index) const;
  virtual mdefOffset* findByName(qoStr text) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefOffset* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefOffset*> items;  // owned
};
