#include "qocItemFine.h"

#include <new>

#include "qoTrace.h"

qocItemFine::qocItemFine() {
  typeCode = 13;
}

qocItemFine::~qocItemFine() {}

qocItem* qocItemFine::clone() const {
  qocItemFine* copy = new (std::nothrow) qocItemFine();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemFine", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
