#pragma once
// The system commands of a definition, found by command number.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefSysCommand;

class mdefSysCommandList {
public:
  mdefSysCommandList();
  mdefSysCommandList(const mdefSysCommandList&) = delete;
  mdefSysCommandList& operator=(const mdefSysCommandList&) = delete;
  // Deletes the elements first.
  virtual ~mdefSysCommandList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefSysCommand* append(mdefSysCommand* entry);
  virtual mdefSysCommand* insertAt(int index, mdefSysCommand* entry);
  // None outside the list.
  virtual mdefSysCommand* get(int index) const;
  virtual mdefSysCommand* findByNumber(int number) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefSysCommand* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefSysCommand*> items;  // owned
};
