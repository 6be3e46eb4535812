#include "qocItemSegno.h"

#include <new>

#include "qoTrace.h"

qocItemSegno::qocItemSegno() {
  typeCode = 16;
}

qocItemSegno::~qocItemSegno() {}

qocItem* qocItemSegno::clone() const {
  qocItemSegno* copy = new (std::nothrow) qocItemSegno();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemSegno", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
