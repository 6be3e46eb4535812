#pragma once
// A named offset table of a module definition: for a port, a channel or a
// note number, the address offset a system-exclusive message adds for it,
// written as blank-separated 7-bit bytes in hexadecimal ("00 10 00").

#include "qoPtrList.h"
#include "qoStr.h"

class mdefOffsetItem {
public:
  mdefOffsetItem();
  mdefOffsetItem(const mdefOffsetItem&) = delete;
  mdefOffsetItem& operator=(const mdefOffsetItem&) = delete;
  virtual ~mdefOffsetItem();

  int value;  // the port, channel or note number
  qoStr text;
};

class mdefOffset {
public:
  mdefOffset();
  mdefOffset(const mdefOffset&) = delete;
  mdefOffset& operator=(const mdefOffset&) = delete;
  // Deletes the items.
  virtual ~mdefOffset();

  // A new item appended; none (logged) when it cannot be made.
  virtual mdefOffsetItem* addItem(int value, qoStr text);
  // The first item of that number; none when the table has none.
  virtual mdefOffsetItem* findItem(int value) const;

  qoStr name;
  qoPtrList<mdefOffsetItem*> items;  // owned
  int numberA;  // kept; 0
  int numberB;
  qoStr textA;  // kept; empty
  qoStr textB;
};
