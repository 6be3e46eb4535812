#include "qocItemTempo.h"

#include <new>

#include "qoTrace.h"

qocItemTempo::qocItemTempo() {
  typeCode = 8;
}

qocItemTempo::~qocItemTempo() {}

qocItem* qocItemTempo::clone() const {
  qocItemTempo* copy = new (std::nothrow) qocItemTempo();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTempo", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
