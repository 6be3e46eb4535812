/*
 * Loads one entry of fixed layout from the stream. No version byte precedes it, so the order and
 * width of the four reads are the whole format. The last byte goes through the virtual readSwitch,
 * so a derived class can change how it is decoded.
 */
#include "qofDataRec185.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec185::qofDataRec185() : number(0), value(0), doubleValue(0.0), switchValue(0) {}

qofDataRec185::~qofDataRec185() {}

qoDataRecord* qofDataRec185::clone() const {
  qofDataRec185* r = new (std::nothrow) qofDataRec185(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec185", 1);
  return r;
}

bool qofDataRec185::read(qoFsFmt& stream) {
  number = stream.readInt16();
  value = stream.readInt8();
  doubleValue = stream.readDouble();
  switchValue = readSwitch(stream.readInt8());
  return true;
}

int qofDataRec185::storeSwitch(int code) const {
  return code == 1 ? 1 : 0;
}

int qofDataRec185::readSwitch(int stored) const {
  return stored == 1 ? 1 : 0;
}
