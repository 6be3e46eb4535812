#include "qocItemPedSenza.h"

#include <new>

#include "qoTrace.h"

qocItemPedSenza::qocItemPedSenza() {
  typeCode = 32;
}

qocItemPedSenza::~qocItemPedSenza() {}

qocItem* qocItemPedSenza::clone() const {
  qocItemPedSenza* copy = new (std::nothrow) qocItemPedSenza();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemPedSenza", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
