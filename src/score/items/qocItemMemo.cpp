#include "qocItemMemo.h"

#include <new>

#include "qoTrace.h"

qocItemMemo::qocItemMemo() {
  typeCode = 62;
}

qocItemMemo::~qocItemMemo() {}

qocItem* qocItemMemo::clone() const {
  qocItemMemo* copy = new (std::nothrow) qocItemMemo();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemMemo", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
