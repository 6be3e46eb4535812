/*
 * Supplies the type code, clone and marker glyph of the rest switch; its state and behaviour come
 * from qocItemPrSwitch.
 */
#include "qocItemPrRest.h"

#include <new>

#include "qoTrace.h"

qocItemPrRest::qocItemPrRest() {
  typeCode = 4;
}

qocItemPrRest::~qocItemPrRest() {}

qocItem* qocItemPrRest::clone() const {
  qocItemPrRest* copy = new (std::nothrow) qocItemPrRest();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemPrRest", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemPrRest::markerGlyph() const {
  return 346;
}
