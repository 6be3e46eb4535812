/*
 * Loads a channel assignment in stream order, with fixed-width numbers around a text of variable
 * length.
 */
#include "qofDataRec152.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofCodeTable.h"

qofDataRec152::qofDataRec152() : number(0), kind(0), flag(0) {}

qofDataRec152::~qofDataRec152() {}

qoDataRecord* qofDataRec152::clone() const {
  qofDataRec152* r = new (std::nothrow) qofDataRec152(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec152", 1);
  return r;
}

bool qofDataRec152::read(qoFsFmt& stream) {
  number = stream.readUInt16();
  qofCodeTable table;
  // The field keeps the result of keep12B, not the raw byte.
  kind = table.keep12B(stream.readUInt8());
  name = stream.readCString();
  flag = stream.readUInt8();
  return true;
}
