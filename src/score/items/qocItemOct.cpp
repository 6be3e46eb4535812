#include "qocItemOct.h"

#include <new>

#include "qoTrace.h"

qocItemOct::qocItemOct() {
  typeCode = 60;
}

qocItemOct::~qocItemOct() {}

qocItem* qocItemOct::clone() const {
  qocItemOct* copy = new (std::nothrow) qocItemOct();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemOct", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
