#include "qocItemLongTempo.h"

#include <new>

#include "qoTrace.h"

qocItemLongTempo::qocItemLongTempo() {
  typeCode = 10;
}

qocItemLongTempo::~qocItemLongTempo() {}

qocItem* qocItemLongTempo::clone() const {
  qocItemLongTempo* copy = new (std::nothrow) qocItemLongTempo();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemLongTempo", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
