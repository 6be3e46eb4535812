#include "qocItemPrShow.h"

#include <new>

#include "qoTrace.h"

qocItemPrShow::qocItemPrShow() {
  typeCode = 5;
}

qocItemPrShow::~qocItemPrShow() {}

qocItem* qocItemPrShow::clone() const {
  qocItemPrShow* copy = new (std::nothrow) qocItemPrShow();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemPrShow", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
