/*
 * Copies map entries; clone starts from a default point and fills it through copyFrom, so a field
 * left out of copyFrom keeps its default 0 in each clone.
 */
#include "qocPerfPoint.h"

#include <new>

#include "qoTrace.h"

static const char* const kPerfPointTag = "qocPerfPoint";

qocPerfPoint::qocPerfPoint() : position(0), tick(0) {}

qocPerfPoint::~qocPerfPoint() {}

bool qocPerfPoint::copyFrom(const qocPerfPoint& other) {
  position = other.position;
  tick = other.tick;
  return true;
}

qocPerfPoint* qocPerfPoint::clone() const {
  qocPerfPoint* copy = new (std::nothrow) qocPerfPoint();
  if (!copy) {
    traceLog("E:%s:%d\n", kPerfPointTag, 22);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
