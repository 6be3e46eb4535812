#pragma once
// The labels of a switch parameter's positions: a named list of key and
// text entries that the list owns.

#include "qoPtrList.h"
#include "qoStr.h"

struct suFxChoiceEntry {
  int key;
  qoStr text;
};

class suFxChoiceList {
public:
  suFxChoiceList();
  suFxChoiceList(const suFxChoiceList&) = delete;
  suFxChoiceList& operator=(const suFxChoiceList&) = delete;
  virtual ~suFxChoiceList();

  virtual bool deleteAllAndClear();
  // The name and a copy of every entry of other, in order. True.
  virtual bool assign(const suFxChoiceList& other);
  // Ascending keys; equal keys by their texts in byte order. True.
  virtual bool sortByKey();
  virtual suFxChoiceEntry* append(int key, const qoStr& text);
  // Null, nothing inserted, for an index outside 0 .. count.
  virtual suFxChoiceEntry* insertAt(int index, int key, const qoStr& text);
  // Null outside 0 .. count - 1.
  virtual suFxChoiceEntry* at(int index) const;
  virtual suFxChoiceEntry* findKey(int key) const;
  // False when there is no entry at index.
  virtual bool removeAt(int index);
  virtual int indexOf(const suFxChoiceEntry* entry) const;
  // The largest key + 1; 0 for an empty list.
  virtual int nextKey() const;
  // "" when there is no entry at index.
  virtual qoStr textOf(int index) const;
  virtual int count() const;

  qoStr name;

private:
  qoPtrList<suFxChoiceEntry*> m_entries;
};
