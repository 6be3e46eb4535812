#include "qocItemTrans.h"

#include <new>

#include "qoTrace.h"

qocItemTrans::qocItemTrans() {
  typeCode = 22;
}

qocItemTrans::~qocItemTrans() {}

qocItem* qocItemTrans::clone() const {
  qocItemTrans* copy = new (std::nothrow) qocItemTrans();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTrans", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
