#pragma once
// The parameter segments of one scope, found by their identifier (never
// their label).

#include "qoPtrList.h"
#include "qoStr.h"

class mdefSegment;

class mdefSegmentList {
public:
  mdefSegmentList();
  mdefSegmentList(const mdefSegmentList&) = delete;
  mdefSegmentList& operator=(const mdefSegmentList&) = delete;
  // Deletes the elements first.
  virtual ~mdefSegmentList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefSegment* append(mdefSegment* entry);
  virtual mdefSegment* insertAt(int index, mdefSegment* entry);
  // None outside the list.
  virtual mdefSegment* get(int index) const;
  virtual mdefSegment* findByName(qoStr text) const;
  // -1 when absent or none.
  virtual int indexOf(const mdefSegment* entry) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);

  int count() const { return items.count(); }

  qoPtrList<mdefSegment*> items;  // owned
};
