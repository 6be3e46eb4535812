/*
 * Reads the information record of each definition file in a folder and keeps it beside its path in
 * two parallel lists. loadFolder empties both, then passes each found path through loadInfo and
 * append, which ends in insertAt, the one place that fills the lists. Lookups walk records from
 * index 0, and pathOf turns a record back into its index to read paths.
 */
#include "mdefSet.h"

#include <new>

#include "mdefInfo.h"
#include "mdefMidi.h"
#include "qoFindFile.h"
#include "qoTrace.h"

mdefSet::mdefSet() {}

mdefSet::~mdefSet() {
  ::deleteOwnedItems(records);
}

mdefInfo* mdefSet::loadInfo(qoStr path) {
  // Reading into a local first means that a file that fails leaves nothing to free.
  mdefInfo read;
  mdefMidi reader;
  if (reader.loadHeader(path, read) != 0) return nullptr;
  mdefInfo* record = new (std::nothrow) mdefInfo();
  if (!record) {
    traceLog("E:%s:%d\n", "mdefSet", 1);
    return nullptr;
  }
  record->assign(read);
  // Set after assign so that the copied fields cannot replace it.
  record->fileTitle = path.fileTitle();
  return record;
}

bool mdefSet::loadFolder(qoStr folder) {
  ::deleteOwnedItems(records);
  paths.clear();
  if (folder.length() == 0) return false;
  qoStrList found;
  qoFindFile finder;
  finder.find(&found, folder, "mdef", nullptr, 0, true);
  for (int i = 0; i < found.count(); ++i) {
    qoStr path = found.get(i);
    mdefInfo* record = loadInfo(path);
    // append deletes a record it refuses, and the loop goes on with the next file.
    if (record) append(record, path);
  }
  return true;
}

bool mdefSet::deleteAll() {
  ::deleteOwnedItems(records);
  paths.clear();
  return true;
}

bool mdefSet::append(mdefInfo* record, qoStr path) {
  return insertAt(records.count(), record, path);
}

bool mdefSet::insertAt(int index, mdefInfo* record, qoStr path) {
  if (!record) return false;
  // An index equal to the count is allowed and appends: with 3 records, 3 is accepted and 4 is
  // refused.
  if (index < 0 || index > records.count() || !records.insert(index, record)) {
    delete record;
    traceLog("E:%s:%d\n", "mdefSet", 2);
    return false;
  }
  // A record without its path would hand a later lookup another file.
  if (!paths.insert(index, path)) {
    records.removeAt(index);
    delete record;
    traceLog("E:%s:%d\n", "mdefSet", 3);
    return false;
  }
  return true;
}

int mdefSet::count() const {
  return records.count();
}

mdefInfo* mdefSet::at(int index) const {
  if (index < 0 || index >= records.count()) return nullptr;
  return records.get(index);
}

mdefInfo* mdefSet::findByLabel(qoStr text) const {
  for (int i = 0; i < records.count(); ++i) {
    mdefInfo* record = records.get(i);
    if (record && record->label == text) return record;
  }
  return nullptr;
}

mdefInfo* mdefSet::findByName(qoStr text) const {
  for (int i = 0; i < records.count(); ++i) {
    mdefInfo* record = records.get(i);
    if (record && record->name == text) return record;
  }
  return nullptr;
}

bool mdefSet::removeAt(int index) {
  if (index < 0 || index >= records.count()) return false;
  delete records.removeAt(index);
  paths.removeAt(index);
  return true;
}

int mdefSet::indexOf(const mdefInfo* record) const {
  for (int i = 0; i < records.count(); ++i) {
    if (records.get(i) == record) return i;
  }
  return -1;
}

qoStr mdefSet::pathOf(const mdefInfo* record) const {
  // A null record is turned away before indexOf, which compares pointers and would match a null
  // slot.
  int index = record ? indexOf(record) : -1;
  return index >= 0 && index < paths.count() ? paths.get(index) : qoStr("");
}
