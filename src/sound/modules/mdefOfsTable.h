#pragma once
// A named offset table of a module definition: for a port, a channel or a
// note number, the address offset a system-exclusive message adds for it,
// written as blank-separated 7-bit bytes in hexadecimal ("00 10 00").

#include "qoPtrList.h"
#include "qoStr.h"

class mdefOfsItem {
public:
  mdefOfsItem();
  mdefOfsItem(const mdefOfsItem&) = delete;
  mdefOfsItem& operator=(const mdefOfsItem&) = delete;
  virtual ~mdefOfsItem();

  int value;  // the port, channel or note number
  qoStr text;
};

class mdefOfsTable {
public:
  mdefOfsTable();
  mdefOfsTable(const mdefOfsTable&) = delete;
  mdefOfsTable& operator=(const mdefOfsTable&) = delete;
  // Deletes the items.
  virtual ~mdefOfsTable();

  // A new item appended; none (logged) when it cannot be made.
  virtual mdefOfsItem* addItem(int value, qoStr text);
  // The first item of that number; none when the table has none.
  virtual mdefOfsItem* findItem(int value) const;

  qoStr name;
  qoPtrList<mdefOfsItem*> items;  // owned
  int numberA;  // kept; 0
  int numberB;
  qoStr textA;  // kept; empty
  qoStr textB;
};
