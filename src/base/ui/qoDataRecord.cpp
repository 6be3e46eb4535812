/*
 * Supplies neutral defaults for records: no clone, transfers that succeed untouched, no named
 * fields.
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
