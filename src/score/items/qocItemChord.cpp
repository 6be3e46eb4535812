#include "qocItemChord.h"

#include <new>

#include "qoTrace.h"

qocItemChord::qocItemChord() {
  typeCode = 21;
}

qocItemChord::~qocItemChord() {}

qocItem* qocItemChord::clone() const {
  qocItemChord* copy = new (std::nothrow) qocItemChord();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemChord", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
