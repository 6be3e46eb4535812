/*
 * Loads two 32-bit numbers, a one-byte code and a string, in that order; the code widens from an
 * unsigned byte, so after read it lies in 0 to 255.
 */
#include "qofDataRec160.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec160::qofDataRec160() : number(0), bindingNumber(-1), code(0) {}

qofDataRec160::~qofDataRec160() {}

qoDataRecord* qofDataRec160::clone() const {
  qofDataRec160* r = new (std::nothrow) qofDataRec160(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec160", 1);
  return r;
}

bool qofDataRec160::read(qoFsFmt& stream) {
  number = stream.readInt32();
  bindingNumber = stream.readInt32();
  code = stream.readUInt8();
  deviceName = stream.readCString();
  return true;
}
