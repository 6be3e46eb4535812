/*
 * Supplies neutral defaults for records and a list that passes its calls to a pointer list and
 * deletes the records with it.
 */
#include "qoDataRecord.h"

#include "qoStr.h"

qoDataRecord::~qoDataRecord() {}

qoDataRecord* qoDataRecord::clone() const {
  return nullptr;
}

bool qoDataRecord::write(qoFsFmt&) const {
  return true;
}

bool qoDataRecord::read(qoFsFmt&) {
  return true;
}

int qoDataRecord::keyIndex(qoStr) const {
  return -1;
}

qoDataRecordList::qoDataRecordList() {}

qoDataRecordList::~qoDataRecordList() {
  // Qualified, as a derived clear can no longer run during base destruction.
  qoDataRecordList::clear();
}

bool qoDataRecordList::clear() {
  return deleteOwnedItems(records);
}

qoDataRecord* qoDataRecordList::append(qoDataRecord* r) {
  records.append(r);
  return r;
}

int qoDataRecordList::count() const {
  return records.count();
}

qoDataRecord* qoDataRecordList::at(int i) const {
  return records.get(i);
}
