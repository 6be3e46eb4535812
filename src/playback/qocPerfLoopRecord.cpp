/*
 * Ties a loop item to the tick where it takes effect, and gives each record its own clock. The
 * item and performer pointers stay shared between copies, while the clock is duplicated, which is
 * the one step of a copy that can fail.
 */
#include "qocPerfLoopRecord.h"

#include <new>

#include "qoTrace.h"

static const char* const kLoopRecordTag = "qocPerfLoopRecord";

qocPerfLoopRecord::qocPerfLoopRecord()
    : performerIndex(0), tick(0), loopItem(nullptr), performer(nullptr) {}

qocPerfLoopRecord::~qocPerfLoopRecord() {}

// The clock comes last and its result is the answer, so after false the plain fields already hold
// the other record's values.
bool qocPerfLoopRecord::copyFrom(const qocPerfLoopRecord& other) {
  performerIndex = other.performerIndex;
  tick = other.tick;
  loopItem = other.loopItem;
  performer = other.performer;
  return clock.copyFrom(other.clock);
}

qocPerfLoopRecord* qocPerfLoopRecord::clone() const {
  qocPerfLoopRecord* copy = new (std::nothrow) qocPerfLoopRecord();
  // A half-copied record is deleted here; when the allocation itself failed, the delete acts on
  // null and does nothing.
  if (!copy || !copy->copyFrom(*this)) {
    delete copy;
    traceLog("E:%s:%d\n", kLoopRecordTag, 26);
    return nullptr;
  }
  return copy;
}
