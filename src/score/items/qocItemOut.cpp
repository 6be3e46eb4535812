#include "qocItemOut.h"

#include <new>

#include "qoTrace.h"

qocItemOut::qocItemOut() {
  typeCode = 40;
}

qocItemOut::~qocItemOut() {}

qocItem* qocItemOut::clone() const {
  qocItemOut* copy = new (std::nothrow) qocItemOut();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemOut", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
