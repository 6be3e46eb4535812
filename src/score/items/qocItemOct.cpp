#include "qocItemOct.h"

#include <new>

#include "qoTrace.h"

qocItemOct::qocItemOct() : octaves(0), range(1) { typeCode = 60; }

qocItemOct::~qocItemOct() {}

bool qocItemOct::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemOct* other = dynamic_cast<const qocItemOct*>(&source);
  if (other) {
    octaves = other->octaves;
    range = other->range;
  }
  return true;
}

qocItem* qocItemOct::clone() const {
  qocItemOct* copy = new (std::nothrow) qocItemOct();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemOct", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemOct::side() const { return startRow <= 0 ? -1 : 1; }
