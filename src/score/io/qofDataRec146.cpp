/*
 * Loads the index of a layout page; reading leaves firstUnit untouched, so it stays 0 until other
 * code sets it.
 */
#include "qofDataRec146.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec146::qofDataRec146() : pageIndex(0), firstUnit(0) {}

qofDataRec146::~qofDataRec146() {}

qoDataRecord* qofDataRec146::clone() const {
  qofDataRec146* r = new (std::nothrow) qofDataRec146(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec146", 1);
  return r;
}

bool qofDataRec146::read(qoFsFmt& stream) {
  pageIndex = stream.readInt32();
  return true;
}
