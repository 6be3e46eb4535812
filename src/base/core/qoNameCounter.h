#pragma once
// A counted list of distinct names in the order of their first appearance:
// each entry keeps its place, its name and how often it was added. Names
// compare byte for byte. The counter owns its entries.

#include "qoPtrList.h"
#include "qoStr.h"

class qoNameCount {
public:
  qoNameCount();
  qoNameCount(const qoNameCount&) = delete;
  qoNameCount& operator=(const qoNameCount&) = delete;
  virtual ~qoNameCount();

  int index;  // 0
  qoStr name;
  int count;  // 0
};

class qoNameCounter {
public:
  qoNameCounter();
  qoNameCounter(const qoNameCounter&) = delete;
  qoNameCounter& operator=(const qoNameCounter&) = delete;

  virtual ~qoNameCounter();
  // Deletes every entry; true.
  virtual bool clear();
  // A new entry of count 0, owned by the caller; none when memory runs out.
  virtual qoNameCount* createEntry(int index, qoStr name);
  // Counts the name once more, or appends it with count 1 (index: the
  // entries before it). False, logged, when memory runs out.
  virtual bool add(qoStr name);
  // None when the name was never added.
  virtual qoNameCount* find(qoStr name);
  // The entry's place in the list, -1 when none.
  virtual int indexOf(qoStr name);
  virtual int count();

  qoPtrList<qoNameCount*> entries;  // owned
};
