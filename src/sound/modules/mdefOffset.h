#pragma once
// A named offset series of a module definition: for a port, a channel or a
// note number, the data bytes a system-exclusive message carries for it,
// written as blank-separated 7-bit bytes in hexadecimal ("40 10 00"). The
// items come from the sources, or are generated from a number range, a base
// and a step.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefOffsetItem {
public:
  // Number 0, empty data.
  mdefOffsetItem();
  mdefOffsetItem(int number, qoStr data);
  mdefOffsetItem(const mdefOffsetItem&) = delete;
  mdefOffsetItem& operator=(const mdefOffsetItem&) = delete;
  virtual ~mdefOffsetItem();
  // Number and data of other; true.
  virtual bool assign(const mdefOffsetItem& other);
  // None (logged) when it cannot be made.
  virtual mdefOffsetItem* clone() const;

  int number;  // the port, channel or note number
  qoStr data;
};

class mdefOffset {
public:
  // No items, empty texts, the range 0..0.
  mdefOffset();
  mdefOffset(const mdefOffset&) = delete;
  mdefOffset& operator=(const mdefOffset&) = delete;
  // Deletes the items.
  virtual ~mdefOffset();

  // No items, the defaults; true.
  virtual bool reset();
  virtual bool deleteAll();
  // A deep copy of other: its fields and a clone of each of its items; false
  // (logged) when an item cannot be copied.
  virtual bool assign(const mdefOffset& other);
  // Rebuilds the items from first, last, base and step: 0 done, 2 a zero
  // step, 3 a range outside 0..127 (no items either way).
  virtual int generate();
  // By number, then by data bytes (unsigned, a prefix first); true.
  virtual bool sortItems();
  // A new item at the end or at index (0..count); none (logged) when it
  // cannot be made or the index is outside the list.
  virtual mdefOffsetItem* appendNew(int number, qoStr data);
  virtual mdefOffsetItem* insertNew(int index, int number, qoStr data);
  // None outside the list.
  virtual mdefOffsetItem* get(int index) const;
  // The item deleted; false when there is none at index.
  virtual bool removeAt(int index);
  // -1 when the item is not in the list.
  virtual int indexOf(const mdefOffsetItem* item) const;
  // One more than the largest item number; 0 without items.
  virtual int nextNumber() const;

  qoPtrList<mdefOffsetItem*> items;  // owned
  qoStr name;
  int first;   // the generated range, inclusive
  int last;
  qoStr base;  // data text of the first number
  qoStr step;  // data text added for each next number
};
