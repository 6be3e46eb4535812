#include "qocItemBreath.h"

#include <new>

#include "qoTrace.h"

qocItemBreath::qocItemBreath() {
  typeCode = 48;
}

qocItemBreath::~qocItemBreath() {}

qocItem* qocItemBreath::clone() const {
  qocItemBreath* copy = new (std::nothrow) qocItemBreath();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemBreath", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
