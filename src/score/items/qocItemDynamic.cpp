#include "qocItemDynamic.h"

#include <new>

#include "qoTrace.h"

qocItemDynamic::qocItemDynamic() {
  typeCode = 35;
}

qocItemDynamic::~qocItemDynamic() {}

qocItem* qocItemDynamic::clone() const {
  qocItemDynamic* copy = new (std::nothrow) qocItemDynamic();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemDynamic", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
