/*
 * Loads two strings and 31 fixed bytes, and clones the result member by member. The strings sit
 * apart in the stream, name after the number and secondText at the very end, so the doubles'
 * position depends on the name's length.
 */
#include "qofDataRec184.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec184::qofDataRec184() : number(0), value1(0), value2(1), flag(0), double1(0.0), double2(0.0), double3(1.0) {}

qofDataRec184::~qofDataRec184() {}

qoDataRecord* qofDataRec184::clone() const {
  qofDataRec184* r = new (std::nothrow) qofDataRec184(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec184", 1);
  return r;
}

bool qofDataRec184::read(qoFsFmt& stream) {
  number = stream.readInt16();
  name = stream.readCString();
  value1 = stream.readInt16();
  value2 = stream.readInt16();
  flag = stream.readUInt8();
  double1 = stream.readDouble();
  double2 = stream.readDouble();
  double3 = stream.readDouble();
  secondText = stream.readCString();
  return true;
}
