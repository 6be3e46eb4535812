#include "qocItemArp.h"

#include <new>

#include "qoTrace.h"

qocItemArp::qocItemArp() {
  typeCode = 30;
}

qocItemArp::~qocItemArp() {}

qocItem* qocItemArp::clone() const {
  qocItemArp* copy = new (std::nothrow) qocItemArp();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemArp", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
