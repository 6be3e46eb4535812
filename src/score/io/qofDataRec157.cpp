/*
 * Loads a port entry of two strings and 13 fixed bytes, and clones it member by member.
 */
#include "qofDataRec157.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec157::qofDataRec157() : number(0), firstFlag(1), portFlags(), firstValue(0), secondValue(50), lastFlag(1) {}

qofDataRec157::~qofDataRec157() {}

qoDataRecord* qofDataRec157::clone() const {
  qofDataRec157* r = new (std::nothrow) qofDataRec157(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec157", 1);
  return r;
}

bool qofDataRec157::read(qoFsFmt& stream) {
  number = stream.readInt16();
  firstFlag = stream.readUInt8();
  deviceName = stream.readCString();
  secondName = stream.readCString();
  // The array's size sets how many bytes are consumed, here four; resizing portFlags would
  // misalign the fields that follow.
  for (unsigned char& f : portFlags) f = stream.readUInt8();
  firstValue = stream.readInt8();
  secondValue = stream.readInt32();
  lastFlag = stream.readUInt8();
  return true;
}
