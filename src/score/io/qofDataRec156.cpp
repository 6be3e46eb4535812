/*
 * Loads a single string as the whole record and duplicates it through the implicit copy
 * constructor, returning null when allocation fails.
 */
#include "qofDataRec156.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec156::qofDataRec156() {}

qofDataRec156::~qofDataRec156() {}

qoDataRecord* qofDataRec156::clone() const {
  qofDataRec156* r = new (std::nothrow) qofDataRec156(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec156", 1);
  return r;
}

bool qofDataRec156::read(qoFsFmt& stream) {
  name = stream.readCString();
  return true;
}
