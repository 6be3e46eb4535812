#include "qocItemDC.h"

#include <new>

#include "qoTrace.h"

qocItemDC::qocItemDC() {
  typeCode = 14;
}

qocItemDC::~qocItemDC() {}

qocItem* qocItemDC::clone() const {
  qocItemDC* copy = new (std::nothrow) qocItemDC();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemDC", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
