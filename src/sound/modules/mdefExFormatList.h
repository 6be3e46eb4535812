#pragma once
// The exclusive formats of a definition, found by name.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefExFormat;

class mdefExFormatList {
public:
  mdefExFormatList();
  mdefExFormatList(const mdefExFormatList&) = delete;
  mdefExFormatList& operator=(const mdefExFormatList&) = delete;
  // Deletes the elements first.
  virtual ~mdefExFormatList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // Deletes the elements, then appends a clone of every element of other;
  // false (logged) when a clone cannot be made.
  virtual bool assign(const mdefExFormatList& other);
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefExFormat* append(mdefExFormat* entry);
  virtual mdefExFormat* insertAt(int index, mdefExFormat* entry);
  // None outside the list.
  virtual mdefExFormat* get(int index) const;
  virtual mdefExFormat* findByName(qoStr text) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefExFormat* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefExFormat*> items;  // owned
};
