/*
 * Sets the starting values of the time records and copies them. Each clone makes a default record
 * and fills it through the class's own copyFrom, so a new field must be added there or clones fall
 * back to the default. The caller owns the clone and can move its tick without touching the
 * source. The bar mark has no copying.
 */
#include "qocPerfSigRecord.h"

#include <new>

#include "qoTrace.h"

static const char* const kSigRecordTag = "qocPerfSigRecord";

qocPerfBarMark::qocPerfBarMark() : tick(0), dispUnitNo(0) {}

qocPerfBarMark::~qocPerfBarMark() {}

qocPerfSigRecord::qocPerfSigRecord() : tick(0), numerator(4), denominator(4), hukugou(0) {}

qocPerfSigRecord::~qocPerfSigRecord() {}

bool qocPerfSigRecord::copyFrom(const qocPerfSigRecord& other) {
  tick = other.tick;
  numerator = other.numerator;
  denominator = other.denominator;
  hukugou = other.hukugou;
  return true;
}

qocPerfSigRecord* qocPerfSigRecord::clone() const {
  qocPerfSigRecord* copy = new (std::nothrow) qocPerfSigRecord();
  if (!copy) {
    traceLog("E:%s:%d\n", kSigRecordTag, 28);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

qocPerfTempoRecord::qocPerfTempoRecord() : tick(0), bpm(120.0) {}

qocPerfTempoRecord::~qocPerfTempoRecord() {}

bool qocPerfTempoRecord::copyFrom(const qocPerfTempoRecord& other) {
  tick = other.tick;
  bpm = other.bpm;
  return true;
}

qocPerfTempoRecord* qocPerfTempoRecord::clone() const {
  qocPerfTempoRecord* copy = new (std::nothrow) qocPerfTempoRecord();
  if (!copy) {
    traceLog("E:%s:%d\n", kSigRecordTag, 48);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

// The tick 0 set here means nothing while tickKnown is 0, so read the flag first.
qocPerfTempoMark::qocPerfTempoMark() : position(0), tick(0), tickKnown(0), item(nullptr) {}

qocPerfTempoMark::~qocPerfTempoMark() {}

bool qocPerfTempoMark::copyFrom(const qocPerfTempoMark& other) {
  position = other.position;
  tick = other.tick;
  tickKnown = other.tickKnown;
  // Only the pointer is copied, so the item must outlive the clones too.
  item = other.item;
  return true;
}

qocPerfTempoMark* qocPerfTempoMark::clone() const {
  qocPerfTempoMark* copy = new (std::nothrow) qocPerfTempoMark();
  if (!copy) {
    traceLog("E:%s:%d\n", kSigRecordTag, 70);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
