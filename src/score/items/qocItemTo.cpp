#include "qocItemTo.h"

#include <new>

#include "qoTrace.h"

qocItemTo::qocItemTo() {
  typeCode = 17;
}

qocItemTo::~qocItemTo() {}

qocItem* qocItemTo::clone() const {
  qocItemTo* copy = new (std::nothrow) qocItemTo();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTo", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
