/*
 * Loads a fixed 22-byte entry: a signed byte, a 32-bit number, a flag and two doubles. It has no
 * third number, and further keeps its value through read.
 */
#include "qofDataRec182.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec182::qofDataRec182() : first(-1), second(-1), flag(1), double1(0.0), double2(0.0), further(-1) {}

qofDataRec182::~qofDataRec182() {}

qoDataRecord* qofDataRec182::clone() const {
  qofDataRec182* r = new (std::nothrow) qofDataRec182(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec182", 1);
  return r;
}

bool qofDataRec182::read(qoFsFmt& stream) {
  first = stream.readInt8();
  second = stream.readInt32();
  flag = stream.readUInt8();
  double1 = stream.readDouble();
  double2 = stream.readDouble();
  return true;
}
