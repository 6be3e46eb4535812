#include "qocItemOutRamp.h"

#include <new>

#include "qoTrace.h"

qocItemOutRamp::qocItemOutRamp() {
  typeCode = 26;
}

qocItemOutRamp::~qocItemOutRamp() {}

qocItem* qocItemOutRamp::clone() const {
  qocItemOutRamp* copy = new (std::nothrow) qocItemOutRamp();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemOutRamp", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
