/*
 * Holds one set of modulation values and limits what its setters are given.
 */
#include "suModRecord.h"

#include <cmath>
#include <new>

#include "qoTrace.h"

suModRecord::suModRecord() : flag(0), rate(1.0), depth(0), phase(0.0) {}

// The default constructor runs first, so a rate that setRate ignores leaves 1.0 and not an unset
// field.
suModRecord::suModRecord(double hz) : suModRecord() {
  setRate(hz);
}

suModRecord::~suModRecord() {}

bool suModRecord::reset() {
  flag = 0;
  rate = 1.0;
  depth = 0;
  phase = 0.0;
  return true;
}

bool suModRecord::copyFrom(const suModRecord& other) {
  flag = other.flag;
  rate = other.rate;
  depth = other.depth;
  phase = other.phase;
  return true;
}

suModRecord* suModRecord::clone() const {
  suModRecord* copy = new (std::nothrow) suModRecord();
  if (!copy) {
    traceLog("E:%s:%d\n", "suModRecord", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool suModRecord::setFlag(uint8_t f) {
  flag = f;
  return true;
}

bool suModRecord::setRate(double hz) {
  if (!std::isfinite(hz)) return true;
  rate = hz > 0.5 ? hz : 0.5;
  return true;
}

bool suModRecord::setDepth(int32_t n) {
  depth = n < 0 ? 0 : (n > 100 ? 100 : n);
  return true;
}

bool suModRecord::setPhase(double degrees) {
  // NaN would fail both comparisons below and be stored, so it is turned away here; 270.0 is
  // limited to 180.0, not wrapped to -90.0.
  if (!std::isfinite(degrees)) return true;
  phase = degrees < -180.0 ? -180.0 : (degrees > 180.0 ? 180.0 : degrees);
  return true;
}
