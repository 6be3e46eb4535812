#include "qocItemFadeIn.h"

#include <new>

#include "qoTrace.h"

qocItemFadeIn::qocItemFadeIn() {
  typeCode = 53;
}

qocItemFadeIn::~qocItemFadeIn() {}

qocItem* qocItemFadeIn::clone() const {
  qocItemFadeIn* copy = new (std::nothrow) qocItemFadeIn();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemFadeIn", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
