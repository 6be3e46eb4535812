#include "qocItemArt.h"

#include <new>

#include "qoTrace.h"

qocItemArt::qocItemArt() {
  typeCode = 43;
}

qocItemArt::~qocItemArt() {}

qocItem* qocItemArt::clone() const {
  qocItemArt* copy = new (std::nothrow) qocItemArt();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemArt", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
