#pragma once
// The channel commands of a definition, found by command number.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefChCommand;

class mdefChCommandList {
public:
  mdefChCommandList();
  mdefChCommandList(const mdefChCommandList&) = delete;
  mdefChCommandList& operator=(const mdefChCommandList&) = delete;
  // Deletes the elements first.
  virtual ~mdefChCommandList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefChCommand* append(mdefChCommand* entry);
  virtual mdefChCommand* insertAt(int index, mdefChCommand* entry);
  // None outside the list.
  virtual mdefChCommand* get(int index) const;
  virtual mdefChCommand* findByNumber(int number) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefChCommand* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefChCommand*> items;  // owned
};
