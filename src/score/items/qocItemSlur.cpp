#include "qocItemSlur.h"

#include <new>

#include "qoTrace.h"

qocItemSlur::qocItemSlur() {
  typeCode = 56;
}

qocItemSlur::~qocItemSlur() {}

qocItem* qocItemSlur::clone() const {
  qocItemSlur* copy = new (std::nothrow) qocItemSlur();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemSlur", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
