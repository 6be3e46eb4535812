#include "qocItemTempoA.h"

#include <new>

#include "qoTrace.h"

qocItemTempoA::qocItemTempoA() {
  typeCode = 9;
}

qocItemTempoA::~qocItemTempoA() {}

qocItem* qocItemTempoA::clone() const {
  qocItemTempoA* copy = new (std::nothrow) qocItemTempoA();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTempoA", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
