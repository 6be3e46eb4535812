#pragma once
// The setup blocks of a definition, found by name.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefSetupBlock;

class mdefSetupBlockList {
public:
  mdefSetupBlockList();
  mdefSetupBlockList(const mdefSetupBlockList&) = delete;
  mdefSetupBlockList& operator=(const mdefSetupBlockList&) = delete;
  // Deletes the elements first.
  virtual ~mdefSetupBlockList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefSetupBlock* append(mdefSetupBlock* entry);
  virtual mdefSetupBlock* insertAt(int index, mdefSetupBlock* entry);
  // None outside the list.
  virtual mdefSetupBlock* get(int index) const;
  virtual mdefSetupBlock* findByName(qoStr text) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefSetupBlock* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefSetupBlock*> items;  // owned
};
