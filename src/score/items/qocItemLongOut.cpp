#include "qocItemLongOut.h"

#include <new>

#include "qoTrace.h"

qocItemLongOut::qocItemLongOut() {
  typeCode = 63;
}

qocItemLongOut::~qocItemLongOut() {}

qocItem* qocItemLongOut::clone() const {
  qocItemLongOut* copy = new (std::nothrow) qocItemLongOut();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemLongOut", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
