#include "qocItemPed.h"

#include <new>

#include "qoTrace.h"

qocItemPed::qocItemPed() {
  typeCode = 33;
}

qocItemPed::~qocItemPed() {}

qocItem* qocItemPed::clone() const {
  qocItemPed* copy = new (std::nothrow) qocItemPed();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemPed", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
