#include "qocItemTr.h"

#include <new>

#include "qoTrace.h"

qocItemTr::qocItemTr() {
  typeCode = 28;
}

qocItemTr::~qocItemTr() {}

qocItem* qocItemTr::clone() const {
  qocItemTr* copy = new (std::nothrow) qocItemTr();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTr", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
