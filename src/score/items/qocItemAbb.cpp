#include "qocItemAbb.h"

#include <new>

#include "qoTrace.h"

qocItemAbb::qocItemAbb() {
  typeCode = 24;
}

qocItemAbb::~qocItemAbb() {}

qocItem* qocItemAbb::clone() const {
  qocItemAbb* copy = new (std::nothrow) qocItemAbb();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemAbb", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
