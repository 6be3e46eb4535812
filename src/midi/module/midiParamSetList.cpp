/*
 * Holds the parameter sets of a channel and moves their values to and from records. build makes a
 * set per segment, and the set's constructor builds its arrays and messages. exportValues copies
 * the flagged arrays out with their set and array names, and importValues looks those names up
 * again to write the values back. Matching by name rather than position lets the two sides differ
 * in order or content.
 */
#include "midiParamSetList.h"

#include <cstring>
#include <new>

#include "midiParamRecordList.h"
#include "midiParamSet.h"
#include "midiParamValues.h"
#include "qoTrace.h"

midiParamSetList::midiParamSetList() {}

midiParamSetList::~midiParamSetList() {
  clear();
}

bool midiParamSetList::build(const qoPtrList<mdefSegment*>& segments, midiModule* module, int port, int channel) {
  clear();
  // A failure returns at once and keeps the sets appended so far.
  for (int i = 0; i < segments.count(); ++i)
    if (!append(new (std::nothrow) midiParamSetChannel(segments.get(i), module, port, channel))) return false;
  return true;
}

bool midiParamSetList::clear() {
  return ::deleteOwnedItems(sets);
}

bool midiParamSetList::append(midiParamSetChannel* set) {
  if (!set || !sets.insert(sets.count(), set)) {
    delete set;
    traceLog("E:%s:%d\n", "midiParamSetList", 1);
    return false;
  }
  return true;
}

midiParamSetChannel* midiParamSetList::at(int index) const {
  if (index < 0 || index >= sets.count()) return nullptr;
  return sets.get(index);
}

midiParamSetChannel* midiParamSetList::findByEntry(const mdefSegment* segment) const {
  if (!segment) return nullptr;
  for (int i = 0; i < sets.count(); ++i)
    if (sets.get(i)->entry == segment) return sets.get(i);
  return nullptr;
}

midiParamSetChannel* midiParamSetList::findByName(qoStr name) const {
  // The first match wins, so of two sets with the same name importValues reaches the earlier one.
  for (int i = 0; i < sets.count(); ++i)
    if (sets.get(i)->name() == name) return sets.get(i);
  return nullptr;
}

bool midiParamSetList::exportValues(midiParamRecordList& records) const {
  records.clear();
  for (int i = 0; i < sets.count(); ++i) {
    midiParamSetChannel* set = sets.get(i);
    for (int k = 0; k < set->arrays.count(); ++k) {
      midiParamValues* array = set->arrays.get(k);
      if (!array->isExport()) continue;
      midiParamRecord* record = records.addNew();
      if (!record || !record->allocValues(array->count)) {
        traceLog("E:%s:%d\n", "midiParamSetList", 2);
        return false;
      }
      record->groupName = set->name();
      record->entryName = array->name();
      // An array may hold no values; memcpy is then not handed its pointers at all.
      if (array->count > 0) std::memcpy(record->values, array->values, sizeof(int) * (size_t)array->count);
    }
  }
  return true;
}

bool midiParamSetList::importValues(const midiParamRecordList& records) {
  // Nothing is reset first, so values without a record keep what they have. With 16 recorded
  // values and an array of 8, indexes 0 to 7 are written and 8 to 15 dropped.
  for (int i = 0; i < records.count(); ++i) {
    const midiParamRecord* record = records.at(i);
    midiParamSetChannel* set = findByName(record->groupName);
    midiParamValues* array = set ? set->findArrayByName(record->entryName) : nullptr;
    if (!array) continue;
    // set ignores the indexes the array does not have.
    for (int k = 0; k < record->count; ++k) array->set(k, record->values[k]);
  }
  return true;
}

int midiParamSetList::count() const {
  return sets.count();
}
