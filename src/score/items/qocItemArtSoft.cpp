#include "qocItemArtSoft.h"

#include <new>

#include "qoTrace.h"

qocItemArtSoft::qocItemArtSoft() {
  typeCode = 41;
}

qocItemArtSoft::~qocItemArtSoft() {}

qocItem* qocItemArtSoft::clone() const {
  qocItemArtSoft* copy = new (std::nothrow) qocItemArtSoft();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemArtSoft", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
