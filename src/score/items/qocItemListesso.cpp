#include "qocItemListesso.h"

#include <new>

#include "qoTrace.h"

qocItemListesso::qocItemListesso() {
  typeCode = 11;
}

qocItemListesso::~qocItemListesso() {}

qocItem* qocItemListesso::clone() const {
  qocItemListesso* copy = new (std::nothrow) qocItemListesso();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemListesso", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
