#include "qocItemTrem.h"

#include <new>

#include "qoTrace.h"

qocItemTrem::qocItemTrem() {
  typeCode = 29;
}

qocItemTrem::~qocItemTrem() {}

qocItem* qocItemTrem::clone() const {
  qocItemTrem* copy = new (std::nothrow) qocItemTrem();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTrem", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
