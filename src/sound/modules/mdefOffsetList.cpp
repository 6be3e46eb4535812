/*
 * Keeps the series in an owned pointer list and leaves inserting, finding and removing to the
 * shared mdefList helpers; its own work is to fill a new series and run generate on it before it
 * goes in.
 */
#include "mdefOffsetList.h"

#include "mdefListOps.h"
#include "mdefOffset.h"

mdefOffsetList::mdefOffsetList() {}

mdefOffsetList::~mdefOffsetList() {
  deleteAll();
}

bool mdefOffsetList::deleteAll() {
  return ::deleteOwnedItems(items);
}

mdefOffset* mdefOffsetList::appendNew(qoStr name, int first, int last, qoStr base, qoStr step) {
  return insertNew(items.count(), name, first, last, base, step);
}

mdefOffset* mdefOffsetList::insertNew(int index, qoStr name, int first, int last, qoStr base,
                                      qoStr step) {
  mdefOffset* series = new (std::nothrow) mdefOffset();
  // The values have to be set before generate, which reads them. A null series skips this and
  // still goes to mdefListInsert, so both kinds of failure leave through one return.
  if (series) {
    series->name = name;
    series->first = first;
    series->last = last;
    series->base = base;
    series->step = step;
    // Its answer only says why the items stayed empty.
    series->generate();
  }
  return mdefListInsert(items, index, series, "mdefOffsetList");
}

mdefOffset* mdefOffsetList::get(int index) const {
  return mdefListGet(items, index);
}

mdefOffset* mdefOffsetList::findByName(qoStr text) const {
  return mdefListFindByText(items, &mdefOffset::name, text);
}

bool mdefOffsetList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefOffsetList::indexOf(const mdefOffset* entry) const {
  return mdefListIndexOf(items, entry);
}
