/*
 * Loads a fixed 26-byte entry whose stream order starts with third, then first and second. Only
 * first is a single signed byte, so the reads cannot be swapped. further is cloned but not read.
 */
#include "qofDataRec180.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec180::qofDataRec180() : first(-1), second(-1), third(-1), flag(1), double1(0.0), double2(0.0), further{-1, -1, -1} {}

qofDataRec180::~qofDataRec180() {}

qoDataRecord* qofDataRec180::clone() const {
  qofDataRec180* r = new (std::nothrow) qofDataRec180(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec180", 1);
  return r;
}

bool qofDataRec180::read(qoFsFmt& stream) {
  third = stream.readInt32();
  first = stream.readInt8();
  second = stream.readInt32();
  flag = stream.readUInt8();
  double1 = stream.readDouble();
  double2 = stream.readDouble();
  return true;
}
