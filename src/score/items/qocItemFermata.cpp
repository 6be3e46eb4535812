#include "qocItemFermata.h"

#include <new>

#include "qoTrace.h"

qocItemFermata::qocItemFermata() {
  typeCode = 49;
}

qocItemFermata::~qocItemFermata() {}

qocItem* qocItemFermata::clone() const {
  qocItemFermata* copy = new (std::nothrow) qocItemFermata();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemFermata", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
