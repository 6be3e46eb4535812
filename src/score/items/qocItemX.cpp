#include "qocItemX.h"

#include <new>

#include "qoTrace.h"

qocItemX::qocItemX() {
  typeCode = 23;
}

qocItemX::~qocItemX() {}

qocItem* qocItemX::clone() const {
  qocItemX* copy = new (std::nothrow) qocItemX();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemX", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
