#include "qocItemUnison.h"

#include <new>

#include "qoTrace.h"

qocItemUnison::qocItemUnison() {
  typeCode = 61;
}

qocItemUnison::~qocItemUnison() {}

qocItem* qocItemUnison::clone() const {
  qocItemUnison* copy = new (std::nothrow) qocItemUnison();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemUnison", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
