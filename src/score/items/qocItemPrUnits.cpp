#include "qocItemPrUnits.h"

#include <new>

#include "qoTrace.h"

qocItemPrUnits::qocItemPrUnits() {
  typeCode = 3;
}

qocItemPrUnits::~qocItemPrUnits() {}

qocItem* qocItemPrUnits::clone() const {
  qocItemPrUnits* copy = new (std::nothrow) qocItemPrUnits();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemPrUnits", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
