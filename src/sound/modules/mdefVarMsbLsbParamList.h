#pragma once
// The parameter sets of the controls whose type an MSB/LSB pair selects,
// found by name.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefVarMsbLsbParamSet;

class mdefVarMsbLsbParamList {
public:
  mdefVarMsbLsbParamList();
  mdefVarMsbLsbParamList(const mdefVarMsbLsbParamList&) = delete;
  mdefVarMsbLsbParamList& operator=(const mdefVarMsbLsbParamList&) = delete;
  // Deletes the elements first.
  virtual ~mdefVarMsbLsbParamList();
  // Deletes the elements, then appends a clone of every element of other;
  // false (logged) when a clone cannot be made.
  virtual bool assign(const mdefVarMsbLsbParamList& other);
  // A new list holding clones of the elements; none (logged) when it
  // cannot be made whole.
  virtual mdefVarMsbLsbParamList* clone() const;
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  virtual mdefVarMsbLsbParamSet* insertAt(int index, mdefVarMsbLsbParamSet* entry);
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefVarMsbLsbParamSet* append(mdefVarMsbLsbParamSet* entry);
  // None outside the list.
  virtual mdefVarMsbLsbParamSet* get(int index) const;
  virtual mdefVarMsbLsbParamSet* findByName(qoStr text) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefVarMsbLsbParamSet* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefVarMsbLsbParamSet*> items;  // owned
};
