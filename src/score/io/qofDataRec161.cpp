/*
 * Loads a fixed 16-byte entry in which each point is followed by its flag. Coordinates are signed
 * 16-bit, so the constructor's -1 can also come from the stream. read leaves further alone, while
 * clone copies it.
 */
#include "qofDataRec161.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec161::qofDataRec161() : number(0), value1(-1), value2(-1), point1(-1, -1), flag1(0), point2(-1, -1), flag2(0), further{-1, -1} {}

qofDataRec161::~qofDataRec161() {}

qoDataRecord* qofDataRec161::clone() const {
  qofDataRec161* r = new (std::nothrow) qofDataRec161(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec161", 1);
  return r;
}

bool qofDataRec161::read(qoFsFmt& stream) {
  number = stream.readInt16();
  value1 = stream.readInt16();
  value2 = stream.readInt16();
  point1.x = stream.readInt16();
  point1.y = stream.readInt16();
  flag1 = stream.readUInt8();
  point2.x = stream.readInt16();
  point2.y = stream.readInt16();
  flag2 = stream.readUInt8();
  return true;
}
