/*
 * Loads two signed 16-bit numbers and a string; stored bytes FF FF read as -1, the same portNumber
 * that the constructor sets.
 */
#include "qofDataRec159.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec159::qofDataRec159() : number(0), portNumber(-1) {}

qofDataRec159::~qofDataRec159() {}

qoDataRecord* qofDataRec159::clone() const {
  qofDataRec159* r = new (std::nothrow) qofDataRec159(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec159", 1);
  return r;
}

bool qofDataRec159::read(qoFsFmt& stream) {
  number = stream.readInt16();
  portNumber = stream.readInt16();
  moduleName = stream.readCString();
  return true;
}
