/*
 * Describes one change of a performance value, either at a point or as a ramp, and copies it for
 * use elsewhere. A new record covers the whole change, fractions 0.0 to 1.0, until someone narrows
 * it.
 */
#include "qocPerfParamRecord.h"

#include <new>

#include "qoTrace.h"

static const char* const kParamRecordTag = "qocPerfParamRecord";

qocPerfParamRecord::qocPerfParamRecord()
    : performerIndex(0), kind(0), detail(0), startTick(0), endTick(0), fromValue(0), toValue(0),
      curvature(0), startFraction(0.0), endFraction(1.0), endMode(0), priority(0), sortKey1(0),
      sortKey2(0), passFilter(0) {}

qocPerfParamRecord::~qocPerfParamRecord() {}

bool qocPerfParamRecord::copyFrom(const qocPerfParamRecord& other) {
  performerIndex = other.performerIndex;
  kind = other.kind;
  detail = other.detail;
  startTick = other.startTick;
  endTick = other.endTick;
  fromValue = other.fromValue;
  toValue = other.toValue;
  curvature = other.curvature;
  startFraction = other.startFraction;
  endFraction = other.endFraction;
  endMode = other.endMode;
  priority = other.priority;
  sortKey1 = other.sortKey1;
  sortKey2 = other.sortKey2;
  // The one field not taken over. Since clone comes through here as well, a caller that needs the
  // pass bits must set them on the copy afterwards.
  passFilter = 0;
  return true;
}

qocPerfParamRecord* qocPerfParamRecord::clone() const {
  qocPerfParamRecord* copy = new (std::nothrow) qocPerfParamRecord();
  if (!copy) {
    traceLog("E:%s:%d\n", kParamRecordTag, 38);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
