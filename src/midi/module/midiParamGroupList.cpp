/*
 * Holds one parameter set per definition segment and copies values to and from saved records.
 * Collecting walks the arrays of each group and labels each record with its group and entry names.
 * Applying finds the target again by these names, so it does not depend on the order of the
 * groups. Building deletes the old groups, and pointers to them become invalid.
 */
#include "midiParamGroupList.h"

#include <cstring>
#include <new>

#include "midiParamRecordList.h"
#include "midiParamSet.h"
#include "midiParamValues.h"
#include "qoTrace.h"

midiParamGroupList::midiParamGroupList() {}

midiParamGroupList::~midiParamGroupList() {
  clear();
}

bool midiParamGroupList::build(const qoPtrList<mdefSegment*>& segments, midiModule* module) {
  clear();
  for (int i = 0; i < segments.count(); ++i) {
    midiParamSetSystem* group = new (std::nothrow) midiParamSetSystem(segments.get(i), module);
    // add deletes a group it cannot insert, so nothing is left to free here.
    if (!group || !add(group)) {
      traceLog("E:%s:%d\n", "midiParamGroupList", 1);
      return false;
    }
  }
  return true;
}

bool midiParamGroupList::clear() {
  return ::deleteOwnedItems(groups);
}

bool midiParamGroupList::add(midiParamSetSystem* group) {
  if (!group) return false;
  if (!groups.insert(groups.count(), group)) {
    delete group;
    return false;
  }
  return true;
}

midiParamSetSystem* midiParamGroupList::groupAt(int index) const {
  if (index < 0 || index >= groups.count()) return nullptr;
  return groups.get(index);
}

midiParamSetSystem* midiParamGroupList::findByKey(const mdefSegment* key) const {
  if (!key) return nullptr;
  for (int i = 0; i < groups.count(); ++i)
    if (groups.get(i)->entry == key) return groups.get(i);
  return nullptr;
}

midiParamSetSystem* midiParamGroupList::findByName(qoStr name) const {
  // The first match wins when names repeat.
  for (int i = 0; i < groups.count(); ++i)
    if (groups.get(i)->name() == name) return groups.get(i);
  return nullptr;
}

bool midiParamGroupList::collect(midiParamRecordList& records) const {
  for (int i = 0; i < groups.count(); ++i) {
    const midiParamSetSystem* group = groups.get(i);
    for (int k = 0; k < group->arrays.count(); ++k) {
      const midiParamValues* entry = group->arrays.get(k);
      if (!entry->isExport()) continue;
      midiParamRecord* record = records.addNew();
      if (!record || !record->allocValues(entry->count)) {
        traceLog("E:%s:%d\n", "midiParamGroupList", 2);
        return false;
      }
      record->groupName = group->name();
      record->entryName = entry->name();
      // With no values there is nothing to copy, and memcpy must not get null pointers even for
      // zero bytes.
      if (entry->count > 0) std::memcpy(record->values, entry->values, sizeof(int) * (size_t)entry->count);
    }
  }
  return true;
}

bool midiParamGroupList::apply(const midiParamRecordList& records) {
  for (int i = 0; i < records.count(); ++i) {
    const midiParamRecord* record = records.at(i);
    midiParamSetSystem* group = findByName(record->groupName);
    midiParamValues* entry = group ? group->findArrayByName(record->entryName) : nullptr;
    // Entries that no record names keep their present values; if two records name the same entry,
    // the later one overwrites the earlier.
    if (!entry) continue;
    // The record's count may differ from the entry's, so each value goes through set instead of a
    // block copy.
    for (int k = 0; k < record->count; ++k) entry->set(k, record->values[k]);
  }
  return true;
}

int midiParamGroupList::count() const {
  return groups.count();
}
