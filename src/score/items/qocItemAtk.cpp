#include "qocItemAtk.h"

#include <new>

#include "qoTrace.h"

qocItemAtk::qocItemAtk() {
  typeCode = 31;
}

qocItemAtk::~qocItemAtk() {}

qocItem* qocItemAtk::clone() const {
  qocItemAtk* copy = new (std::nothrow) qocItemAtk();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemAtk", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
