#include "qocItemOutValue.h"

#include <new>

#include "qoTrace.h"

qocItemOutValue::qocItemOutValue() {
  typeCode = 25;
}

qocItemOutValue::~qocItemOutValue() {}

qocItem* qocItemOutValue::clone() const {
  qocItemOutValue* copy = new (std::nothrow) qocItemOutValue();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemOutValue", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
