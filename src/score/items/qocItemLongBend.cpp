#include "qocItemLongBend.h"

#include <new>

#include "qoTrace.h"

qocItemLongBend::qocItemLongBend() {
  typeCode = 64;
}

qocItemLongBend::~qocItemLongBend() {}

qocItem* qocItemLongBend::clone() const {
  qocItemLongBend* copy = new (std::nothrow) qocItemLongBend();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemLongBend", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
