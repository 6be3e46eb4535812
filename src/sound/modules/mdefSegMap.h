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

  // Both texts of other; true.
  virtual bool assign(const mdefSegMapPair& other);
  // None (logged) when it cannot be made.
  virtual mdefSegMapPair* clone() const;

  // One row of a map's block: key, value. None for an empty row or a "//"
  // comment (skipped, not an error); the caller owns the pair.
  static mdefSegMapPair* fromSourceLine(const char* line);

  qoStr key;
  qoStr value;
};

class mdefSegMap {
public:
  mdefSegMap();
  explicit mdefSegMap(qoStr name);
  mdefSegMap(const mdefSegMap&) = delete;
  mdefSegMap& operator=(const mdefSegMap&) = delete;
  // Deletes the pairs.
  virtual ~mdefSegMap();

  virtual bool deleteAll();
  // Both texts of other and clones of its pairs in order; false (logged)
  // when a clone cannot be made.
  virtual bool assign(const mdefSegMap& other);
  // The map owns pair from here; none (logged, pair deleted) when it
  // cannot be kept.
  virtual mdefSegMapPair* append(mdefSegMapPair* pair);
  virtual mdefSegMapPair* insertAt(int index, mdefSegMapPair* pair);
  // None outside the list.
  virtual mdefSegMapPair* get(int index) const;
  // The first pair of that key; none when absent.
  virtual mdefSegMapPair* findPair(qoStr key) const;
  // Deletes the pair; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefSegMapPair* pair) const;

  int count() const { return pairs.count(); }

  // The map a header row opens: "seg.map", the name, the text. None when
  // the row opens no map; the caller owns the map.
  static mdefSegMap* fromSourceLine(const char* line);

  qoStr name;
  qoStr text;
  qoPtrList<mdefSegMapPair*> pairs;  // owned
};
