#pragma once
// The output forms of a parameter segment, found by the name of the
// parameter each sets. An entry may be none: a definition file keeps a
// record of no kind in its place (append refuses none; the reader puts it
// in items itself). Searching skips none entries, copying keeps them.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefOutForm;

class mdefOutFormList {
public:
  mdefOutFormList();
  mdefOutFormList(const mdefOutFormList&) = delete;
  mdefOutFormList& operator=(const mdefOutFormList&) = delete;
  // Deletes the elements first.
  virtual ~mdefOutFormList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // Deletes the elements, then appends a clone of every element of other;
  // false (logged) when a clone cannot be made.
  virtual bool assign(const mdefOutFormList& other);
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefOutForm* append(mdefOutForm* entry);
  virtual mdefOutForm* insertAt(int index, mdefOutForm* entry);
  // None outside the list.
  virtual mdefOutForm* get(int index) const;
  virtual mdefOutForm* findByName(qoStr text) const;
  // -1 when absent or none.
  virtual int indexOf(const mdefOutForm* entry) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);

  int count() const { return items.count(); }

  qoPtrList<mdefOutForm*> items;  // owned
};
