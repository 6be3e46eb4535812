/*
 * Owns segments through a pointer list and hands its operations to the shared mdefList helpers;
 * entries returned by get or findByName stay the list's and end with removeAt or deleteAll.
 */
#include "mdefSegmentList.h"

#include "mdefListOps.h"
#include "mdefSegment.h"

mdefSegmentList::mdefSegmentList() {}

mdefSegmentList::~mdefSegmentList() {
  deleteAll();
}

bool mdefSegmentList::deleteAll() {
  return ::deleteOwnedItems(items);
}

mdefSegment* mdefSegmentList::append(mdefSegment* entry) {
  return mdefListAppend(items, entry, "mdefSegmentList");
}

mdefSegment* mdefSegmentList::insertAt(int index, mdefSegment* entry) {
  return mdefListInsert(items, index, entry, "mdefSegmentList");
}

mdefSegment* mdefSegmentList::get(int index) const {
  return mdefListGet(items, index);
}

mdefSegment* mdefSegmentList::findByName(qoStr text) const {
  // The member pointer picks name as the text compared, so labels play no part.
  return mdefListFindByText(items, &mdefSegment::name, text);
}

int mdefSegmentList::indexOf(const mdefSegment* entry) const {
  return mdefListIndexOf(items, entry);
}

bool mdefSegmentList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}
