#include "qocItemSfz.h"

#include <new>

#include "qoTrace.h"

qocItemSfz::qocItemSfz() {
  typeCode = 45;
}

qocItemSfz::~qocItemSfz() {}

qocItem* qocItemSfz::clone() const {
  qocItemSfz* copy = new (std::nothrow) qocItemSfz();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemSfz", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
