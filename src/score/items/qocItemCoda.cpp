#include "qocItemCoda.h"

#include <new>

#include "qoTrace.h"

qocItemCoda::qocItemCoda() {
  typeCode = 18;
}

qocItemCoda::~qocItemCoda() {}

qocItem* qocItemCoda::clone() const {
  qocItemCoda* copy = new (std::nothrow) qocItemCoda();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemCoda", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
