#pragma once
// The groups of a definition's programs, or its categories: found by group
// number or by name (never the short name), sorted by number then name.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefGroup;

class mdefGroupList {
public:
  mdefGroupList();
  mdefGroupList(const mdefGroupList&) = delete;
  mdefGroupList& operator=(const mdefGroupList&) = delete;
  // Deletes the elements first.
  virtual ~mdefGroupList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // By number, then name; true.
  virtual bool sortItems();
  // A new group of these values at the end; none (logged) when it cannot
  // be made.
  virtual mdefGroup* appendNew(int number, qoStr shortName, qoStr name);
  virtual mdefGroup* insertNew(int index, int number, qoStr shortName, qoStr name);
  // None outside the list.
  virtual mdefGroup* get(int index) const;
  virtual mdefGroup* findByNumber(int number) const;
  virtual mdefGroup* findByName(qoStr text) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefGroup* entry) const;
  // One more than the largest number, counting from 0: 1 when empty.
  virtual int nextNumber() const;

  int count() const { return items.count(); }

  qoPtrList<mdefGroup*> items;  // owned
};
