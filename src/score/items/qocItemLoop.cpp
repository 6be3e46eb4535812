#include "qocItemLoop.h"

#include <new>

#include "qoTrace.h"

qocItemLoop::qocItemLoop() {
  typeCode = 44;
}

qocItemLoop::~qocItemLoop() {}

qocItem* qocItemLoop::clone() const {
  qocItemLoop* copy = new (std::nothrow) qocItemLoop();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemLoop", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
