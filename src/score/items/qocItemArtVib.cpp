#include "qocItemArtVib.h"

#include <new>

#include "qoTrace.h"

qocItemArtVib::qocItemArtVib() {
  typeCode = 42;
}

qocItemArtVib::~qocItemArtVib() {}

qocItem* qocItemArtVib::clone() const {
  qocItemArtVib* copy = new (std::nothrow) qocItemArtVib();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemArtVib", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
