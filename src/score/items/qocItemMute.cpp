#include "qocItemMute.h"

#include <new>

#include "qoTrace.h"

qocItemMute::qocItemMute() {
  typeCode = 39;
}

qocItemMute::~qocItemMute() {}

qocItem* qocItemMute::clone() const {
  qocItemMute* copy = new (std::nothrow) qocItemMute();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemMute", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
