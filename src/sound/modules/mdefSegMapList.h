#pragma once
// The segment maps of a definition, found by name.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefSegMap;

class mdefSegMapList {
public:
  mdefSegMapList();
  mdefSegMapList(const mdefSegMapList&) = delete;
  mdefSegMapList& operator=(const mdefSegMapList&) = delete;
  // Deletes the elements first.
  virtual ~mdefSegMapList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefSegMap* append(mdefSegMap* entry);
  virtual mdefSegMap* insertAt(int index, mdefSegMap* entry);
  // None outside the list.
  virtual mdefSegMap* get(int index) const;
  virtual mdefSegMap* findByName(qoStr text) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefSegMap* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefSegMap*> items;  // owned
};
