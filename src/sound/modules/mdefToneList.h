#pragma once
// The tones of a definition, found by their identifier (not their name).

#include "qoPtrList.h"
#include "qoStr.h"

class mdefTone;

class mdefToneList {
public:
  mdefToneList();
  mdefToneList(const mdefToneList&) = delete;
  mdefToneList& operator=(const mdefToneList&) = delete;
  // Deletes the elements first.
  virtual ~mdefToneList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefTone* append(mdefTone* entry);
  virtual mdefTone* insertAt(int index, mdefTone* entry);
  // None outside the list.
  virtual mdefTone* get(int index) const;
  virtual mdefTone* findByName(qoStr text) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefTone* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefTone*> items;  // owned
};
