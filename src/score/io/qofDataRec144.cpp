/*
 * Holds one number that starts at 4; reading replaces it with a signed byte, so a loaded value
 * lies within -128 to 127.
 */
#include "qofDataRec144.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec144::qofDataRec144() : value(4) {}

qofDataRec144::~qofDataRec144() {}

qoDataRecord* qofDataRec144::clone() const {
  qofDataRec144* r = new (std::nothrow) qofDataRec144(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec144", 1);
  return r;
}

bool qofDataRec144::read(qoFsFmt& stream) {
  value = stream.readInt8();
  return true;
}
