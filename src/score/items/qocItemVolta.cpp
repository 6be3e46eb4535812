#include "qocItemVolta.h"

#include <new>

#include "qoTrace.h"

qocItemVolta::qocItemVolta() {
  typeCode = 19;
}

qocItemVolta::~qocItemVolta() {}

qocItem* qocItemVolta::clone() const {
  qocItemVolta* copy = new (std::nothrow) qocItemVolta();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemVolta", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
