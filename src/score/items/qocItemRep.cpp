#include "qocItemRep.h"

#include <new>

#include "qoTrace.h"

qocItemRep::qocItemRep() {
  typeCode = 20;
}

qocItemRep::~qocItemRep() {}

qocItem* qocItemRep::clone() const {
  qocItemRep* copy = new (std::nothrow) qocItemRep();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemRep", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
