#pragma once
// A segment map: named pairs that translate a name (a variable parameter
// set's item set name) into the name of the segment it stands for.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefSegMapPair {
public:
  mdefSegMapPair();
  mdefSegMapPair(qoStr key, qoStr value);
  mdefSegMapPair(const mdefSegMapPair&) = delete;
  mdefSegMapPair& operator=(const mdefSegMapPair&) = delete;
  virtual ~mdefSegMapPair();

  qoStr key;
  qoStr value;
};

class mdefSegMap {
public:
  mdefSegMap();
  explicit mdefSegMap(qoStr name);
  mdefSegMap(const mdefSegMap&) = delete;
  mdefSegMap& operator=(const mdefSegMap&) = delete;
  virtual ~mdefSegMap();

  // A new pair appended; none (logged) when it cannot be made.
  virtual mdefSegMapPair* addPair(qoStr key, qoStr value);
  // The first pair of that key; none when absent.
  virtual mdefSegMapPair* findPair(qoStr key) const;

  qoStr name;
  qoStr text;
  qoPtrList<mdefSegMapPair*> pairs;  // owned
};
