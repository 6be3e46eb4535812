#include "qocItemTLegatis.h"

#include <new>

#include "qoTrace.h"

qocItemTLegatis::qocItemTLegatis() {
  typeCode = 38;
}

qocItemTLegatis::~qocItemTLegatis() {}

qocItem* qocItemTLegatis::clone() const {
  qocItemTLegatis* copy = new (std::nothrow) qocItemTLegatis();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTLegatis", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
