#include "qocItemGlis.h"

#include <new>

#include "qoTrace.h"

qocItemGlis::qocItemGlis() {
  typeCode = 50;
}

qocItemGlis::~qocItemGlis() {}

qocItem* qocItemGlis::clone() const {
  qocItemGlis* copy = new (std::nothrow) qocItemGlis();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemGlis", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
