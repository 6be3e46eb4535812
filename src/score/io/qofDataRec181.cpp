/*
 * Loads a fixed 26-byte entry in member order. The single signed byte goes to second, whereas
 * record 180 puts it in first, so the two read methods are not interchangeable. further is cloned
 * but not read.
 */
#include "qofDataRec181.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec181::qofDataRec181() : first(-1), second(-1), third(-1), flag(1), double1(0.0), double2(0.0), further(-1) {}

qofDataRec181::~qofDataRec181() {}

qoDataRecord* qofDataRec181::clone() const {
  qofDataRec181* r = new (std::nothrow) qofDataRec181(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec181", 1);
  return r;
}

bool qofDataRec181::read(qoFsFmt& stream) {
  first = stream.readInt32();
  second = stream.readInt8();
  third = stream.readInt32();
  flag = stream.readUInt8();
  double1 = stream.readDouble();
  double2 = stream.readDouble();
  return true;
}
