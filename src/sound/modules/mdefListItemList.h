#pragma once
// The items of a variable parameter type, found by set name and number
// text together.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefListItem;

class mdefListItemList {
public:
  mdefListItemList();
  mdefListItemList(const mdefListItemList&) = delete;
  mdefListItemList& operator=(const mdefListItemList&) = delete;
  // Deletes the elements first.
  virtual ~mdefListItemList();
  // Deletes the elements, then appends a clone of every element of other;
  // false (logged) when a clone cannot be made.
  virtual bool assign(const mdefListItemList& other);
  // A new list holding clones of the elements; none (logged) when it
  // cannot be made whole.
  virtual mdefListItemList* clone() const;
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  virtual mdefListItem* insertAt(int index, mdefListItem* entry);
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefListItem* append(mdefListItem* entry);
  // None outside the list.
  virtual mdefListItem* get(int index) const;
  virtual mdefListItem* findByTexts(qoStr setName, qoStr number) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefListItem* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefListItem*> items;  // owned
};
