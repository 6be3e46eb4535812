/*
 * Keeps saved value arrays in an owning list: addNew appends an empty record for the caller to
 * fill, and clear, also run on destruction, frees them.
 */
#include "midiParamRecordList.h"

#include <new>

#include "qoTrace.h"

midiParamRecord::midiParamRecord() : groupName(""), entryName("") {}

midiParamRecord::~midiParamRecord() {}

midiParamRecordList::midiParamRecordList() {}

midiParamRecordList::~midiParamRecordList() {
  clear();
}

bool midiParamRecordList::clear() {
  return ::deleteOwnedItems(records);
}

midiParamRecord* midiParamRecordList::addNew() {
  midiParamRecord* record = new (std::nothrow) midiParamRecord();
  // A record the list did not take has no other owner, so it is deleted here; after a failed
  // allocation the delete of null does nothing.
  if (!record || !records.insert(records.count(), record)) {
    delete record;
    traceLog("E:%s:%d\n", "midiParamRecordList", 1);
    return nullptr;
  }
  return record;
}

int midiParamRecordList::count() const {
  return records.count();
}

midiParamRecord* midiParamRecordList::at(int index) const {
  if (index < 0 || index >= records.count()) return nullptr;
  return records.get(index);
}
