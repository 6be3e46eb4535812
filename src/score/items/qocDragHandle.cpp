/*
 * Empties, copies and clones a plain record; a copy points to the same part as its source.
 */
#include "qocDragHandle.h"

#include <new>

#include "qoTrace.h"

// Check number logged when no clone can be made.
static const int kDragHandleNoMemory = 1;

qocDragHandle::qocDragHandle() : kind(0), number(0), part(nullptr), active(false) {}

qocDragHandle::~qocDragHandle() {}

bool qocDragHandle::reset() {
  kind = 0;
  number = 0;
  point.set(0, 0, 0);
  part = nullptr;
  active = false;
  return true;
}

bool qocDragHandle::copyFrom(const qocDragHandle& other) {
  kind = other.kind;
  number = other.number;
  point.copyFrom(other.point);
  part = other.part;
  return true;
}

qocDragHandle* qocDragHandle::clone() const {
  // The caller owns the returned record. The non-throwing new makes a failed allocation come back
  // as null, which is logged, instead of as an exception.
  qocDragHandle* copy = new (std::nothrow) qocDragHandle();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocDragHandle", kDragHandleNoMemory);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
