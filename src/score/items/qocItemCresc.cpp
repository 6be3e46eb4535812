#include "qocItemCresc.h"

#include <new>

#include "qoTrace.h"

qocItemCresc::qocItemCresc() {
  typeCode = 51;
}

qocItemCresc::~qocItemCresc() {}

qocItem* qocItemCresc::clone() const {
  qocItemCresc* copy = new (std::nothrow) qocItemCresc();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemCresc", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
