#pragma once
// The parameter sets of the controls whose type a number selects, found
// by name.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefVarNoParamSet;

class mdefVarNoParamList {
public:
  mdefVarNoParamList();
  mdefVarNoParamList(const mdefVarNoParamList&) = delete;
  mdefVarNoParamList& operator=(const mdefVarNoParamList&) = delete;
  // Deletes the elements first.
  virtual ~mdefVarNoParamList();
  // Deletes the elements, then appends a clone of every element of other;
  // false (logged) when a clone cannot be made.
  virtual bool assign(const mdefVarNoParamList& other);
  // A new list holding clones of the elements; none (logged) when it
  // cannot be made whole.
  virtual mdefVarNoParamList* clone() const;
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  virtual mdefVarNoParamSet* insertAt(int index, mdefVarNoParamSet* entry);
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefVarNoParamSet* append(mdefVarNoParamSet* entry);
  // None outside the list.
  virtual mdefVarNoParamSet* get(int index) const;
  virtual mdefVarNoParamSet* findByName(qoStr text) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefVarNoParamSet* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefVarNoParamSet*> items;  // owned
};
