#include "qocItemFadeOut.h"

#include <new>

#include "qoTrace.h"

qocItemFadeOut::qocItemFadeOut() {
  typeCode = 54;
}

qocItemFadeOut::~qocItemFadeOut() {}

qocItem* qocItemFadeOut::clone() const {
  qocItemFadeOut* copy = new (std::nothrow) qocItemFadeOut();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemFadeOut", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
