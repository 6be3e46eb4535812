#include "qocItemReh.h"

#include <new>

#include "qoTrace.h"

qocItemReh::qocItemReh() {
  typeCode = 7;
}

qocItemReh::~qocItemReh() {}

qocItem* qocItemReh::clone() const {
  qocItemReh* copy = new (std::nothrow) qocItemReh();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemReh", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
