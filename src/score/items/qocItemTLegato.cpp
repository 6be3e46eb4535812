#include "qocItemTLegato.h"

#include <new>

#include "qoTrace.h"

qocItemTLegato::qocItemTLegato() {
  typeCode = 37;
}

qocItemTLegato::~qocItemTLegato() {}

qocItem* qocItemTLegato::clone() const {
  qocItemTLegato* copy = new (std::nothrow) qocItemTLegato();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTLegato", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
