#pragma once
// Named groups of keyed entries: the text-score file object finds or adds
// a group by name while it converts the record store. Each group holds its
// entries (key groups, found by key) and one list of value arrays made
// with it. Names compare byte for byte, case-sensitive. Each container owns
// what it holds.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qofValueArray.h"

class qofKeyGroup;

class qofNamedGroup {
public:
  explicit qofNamedGroup(qoStr name);
  qofNamedGroup(const qofNamedGroup&) = delete;
  qofNamedGroup& operator=(const qofNamedGroup&) = delete;

  // Destroys the entries.
  virtual ~qofNamedGroup();
  // The same as clear.
  virtual bool clearEntries();
  // Destroys every entry and empties the list. True.
  virtual bool clear();
  // A new entry of the key, appended; none when memory runs out.
  virtual qofKeyGroup* add(int key);
  // The first entry of the key; none.
  virtual qofKeyGroup* find(int key) const;

  qoStr name;
  qoPtrList<qofKeyGroup*> entries;  // owned
  qofValueArrayList settings;
};

class qofNamedGroups {
public:
  qofNamedGroups();
  qofNamedGroups(const qofNamedGroups&) = delete;
  qofNamedGroups& operator=(const qofNamedGroups&) = delete;

  // Destroys the groups.
  virtual ~qofNamedGroups();
  // Destroys every group and empties the list. True.
  virtual bool clear();
  // A new group of the name, appended (names need not be unique); none
  // when memory runs out.
  virtual qofNamedGroup* add(qoStr name);
  // None outside 0..count-1.
  virtual qofNamedGroup* at(int index) const;
  // The first group of the name; none.
  virtual qofNamedGroup* find(qoStr name) const;
  // The index of the first group of the name; -1.
  virtual int indexOf(qoStr name) const;
  // Removes and destroys the first group of the name; nothing without one.
  virtual void remove(qoStr name);

  int count() const { return groups.count(); }

  qoPtrList<qofNamedGroup*> groups;  // owned
};
