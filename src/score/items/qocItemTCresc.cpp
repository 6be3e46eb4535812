#include "qocItemTCresc.h"

#include <new>

#include "qoTrace.h"

qocItemTCresc::qocItemTCresc() {
  typeCode = 52;
}

qocItemTCresc::~qocItemTCresc() {}

qocItem* qocItemTCresc::clone() const {
  qocItemTCresc* copy = new (std::nothrow) qocItemTCresc();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTCresc", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
