#pragma once
// A variable parameter set whose type is selected by one number: its
// name, display names and types.

#include "mdefListItemList.h"
#include "qoPtrList.h"
#include "qoStr.h"

class mdefListItem;

// A type of a number-selected parameter set: its number, name and the
// items it sets.
class mdefVarNoType {
public:
  mdefVarNoType();
  mdefVarNoType(int number, qoStr name);
  mdefVarNoType(const mdefVarNoType&) = delete;
  mdefVarNoType& operator=(const mdefVarNoType&) = delete;
  virtual ~mdefVarNoType();
  // Number, name and clones of other's items; false (logged)
  // when an item cannot be copied.
  virtual bool assign(const mdefVarNoType& other);
  // None (logged) when it cannot be made whole.
  virtual mdefVarNoType* clone() const;

  // A new item appended; none (logged) when it cannot be made.
  virtual mdefListItem* addItem(qoStr setName, qoStr number, qoStr label, qoStr value);

  int number;
  qoStr name;
  mdefListItemList items;
};

class mdefVarNoParamSet {
public:
  mdefVarNoParamSet();
  explicit mdefVarNoParamSet(qoStr name);
  mdefVarNoParamSet(const mdefVarNoParamSet&) = delete;
  mdefVarNoParamSet& operator=(const mdefVarNoParamSet&) = delete;
  virtual ~mdefVarNoParamSet();
  // The types held so far deleted, then name, labels and clones of other's
  // types; false (logged) when a type cannot be copied.
  virtual bool assign(const mdefVarNoParamSet& other);
  // None (logged) when it cannot be made whole.
  virtual mdefVarNoParamSet* clone() const;

  // A new type appended; none (logged) when it cannot be made.
  virtual mdefVarNoType* addType(int number, qoStr name);
  // The first type of that number; none when absent.
  virtual mdefVarNoType* findByNumber(int number) const;

  qoStr name;
  qoStr labels;
  qoPtrList<mdefVarNoType*> types;  // owned
};
