#include "qocItemSig.h"

#include <new>

#include "qoTrace.h"

qocItemSig::qocItemSig() {
  typeCode = 6;
}

qocItemSig::~qocItemSig() {}

qocItem* qocItemSig::clone() const {
  qocItemSig* copy = new (std::nothrow) qocItemSig();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemSig", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
