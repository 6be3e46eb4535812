#pragma once
// A named group of keyed entries, each holding its own value arrays: what
// the named groups of the text score readers keep per group.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qofValueArray.h"

class qofKeyEntry {
public:
  qofKeyEntry();
  qofKeyEntry(const qofKeyEntry&) = delete;
  qofKeyEntry& operator=(const qofKeyEntry&) = delete;
  virtual ~qofKeyEntry();

  int key;                    // 0
  unsigned char flag1;        // 0
  unsigned char flag2;        // 0
  qofValueArrayList arrays;
};

class qofKeyGroup {
public:
  qofKeyGroup();
  qofKeyGroup(const qofKeyGroup&) = delete;
  qofKeyGroup& operator=(const qofKeyGroup&) = delete;
  // Clears the group.
  virtual ~qofKeyGroup();

  // Destroys every entry and empties the list. True.
  virtual bool clear();
  // A new entry of the key, appended; none when memory runs out.
  virtual qofKeyEntry* add(int entryKey);
  // The first entry of the key; none.
  virtual qofKeyEntry* find(int entryKey) const;

  int key;   // 0
  qoStr name;
  qoPtrList<qofKeyEntry*> entries;  // owned
};
