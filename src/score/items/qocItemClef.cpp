#include "qocItemClef.h"

#include <new>

#include "qoTrace.h"

qocItemClef::qocItemClef() {
  typeCode = 57;
}

qocItemClef::~qocItemClef() {}

qocItem* qocItemClef::clone() const {
  qocItemClef* copy = new (std::nothrow) qocItemClef();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemClef", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
