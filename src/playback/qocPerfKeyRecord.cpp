/*
 * Holds one key signature change as a plain value that passes between lists by copying. clone goes
 * through copyFrom, so a field added to the record must be added there too or copies lose it.
 */
#include "qocPerfKeyRecord.h"

#include <new>

#include "qoTrace.h"

static const char* const kKeyRecordTag = "qocPerfKeyRecord";

qocPerfKeyRecord::qocPerfKeyRecord() : serial(0), performerIndex(0), tick(0), key(0), minor(0) {}

qocPerfKeyRecord::~qocPerfKeyRecord() {}

bool qocPerfKeyRecord::copyFrom(const qocPerfKeyRecord& other) {
  serial = other.serial;
  performerIndex = other.performerIndex;
  tick = other.tick;
  key = other.key;
  minor = other.minor;
  return true;
}

qocPerfKeyRecord* qocPerfKeyRecord::clone() const {
  qocPerfKeyRecord* copy = new (std::nothrow) qocPerfKeyRecord();
  if (!copy) {
    traceLog("E:%s:%d\n", kKeyRecordTag, 25);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
