#include "qocItemDS.h"

#include <new>

#include "qoTrace.h"

qocItemDS::qocItemDS() {
  typeCode = 15;
}

qocItemDS::~qocItemDS() {}

qocItem* qocItemDS::clone() const {
  qocItemDS* copy = new (std::nothrow) qocItemDS();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemDS", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
