#include "qocItemSymbol.h"

#include <new>

#include "qoTrace.h"

qocItemSymbol::qocItemSymbol() {
  typeCode = 47;
}

qocItemSymbol::~qocItemSymbol() {}

qocItem* qocItemSymbol::clone() const {
  qocItemSymbol* copy = new (std::nothrow) qocItemSymbol();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemSymbol", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
