#include "qocItemText.h"

#include <new>

#include "qoTrace.h"

qocItemText::qocItemText() {
  typeCode = 36;
}

qocItemText::~qocItemText() {}

qocItem* qocItemText::clone() const {
  qocItemText* copy = new (std::nothrow) qocItemText();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemText", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
