#pragma once
// A variable parameter set whose type is selected by an MSB/LSB pair
// (an effect block's type): its name, display names and types.

#include "mdefListItemList.h"
#include "qoPtrList.h"
#include "qoStr.h"

class mdefListItem;

// A type of an MSB/LSB-selected parameter set: its number, name,
// select MSB and LSB and the items it sets.
class mdefVarMsbLsbType {
public:
  mdefVarMsbLsbType();
  mdefVarMsbLsbType(int number, qoStr name, int msb, int lsb);
  mdefVarMsbLsbType(const mdefVarMsbLsbType&) = delete;
  mdefVarMsbLsbType& operator=(const mdefVarMsbLsbType&) = delete;
  virtual ~mdefVarMsbLsbType();
  // Number, name, MSB, LSB and clones of other's items; false (logged)
  // when an item cannot be copied.
  virtual bool assign(const mdefVarMsbLsbType& other);
  // None (logged) when it cannot be made whole.
  virtual mdefVarMsbLsbType* clone() const;

  // A new item appended; none (logged) when it cannot be made.
  virtual mdefListItem* addItem(qoStr setName, qoStr number, qoStr label, qoStr value);

  int number;
  qoStr name;
  int msb;
  int lsb;
  mdefListItemList items;
};

class mdefVarMsbLsbParamSet {
public:
  mdefVarMsbLsbParamSet();
  explicit mdefVarMsbLsbParamSet(qoStr name);
  mdefVarMsbLsbParamSet(const mdefVarMsbLsbParamSet&) = delete;
  mdefVarMsbLsbParamSet& operator=(const mdefVarMsbLsbParamSet&) = delete;
  virtual ~mdefVarMsbLsbParamSet();
  // The types held so far deleted, then name, labels and clones of other's
  // types; false (logged) when a type cannot be copied.
  virtual bool assign(const mdefVarMsbLsbParamSet& other);
  // None (logged) when it cannot be made whole.
  virtual mdefVarMsbLsbParamSet* clone() const;

  // A new type appended; none (logged) when it cannot be made.
  virtual mdefVarMsbLsbType* addType(int number, qoStr name, int msb, int lsb);
  // The first type of that MSB and LSB; none when absent.
  virtual mdefVarMsbLsbType* findByMsbLsb(int msb, int lsb) const;

  qoStr name;
  qoStr labels;
  qoPtrList<mdefVarMsbLsbType*> types;  // owned
};
