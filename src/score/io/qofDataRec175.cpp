/*
 * Loads a number, five strings and a 32-bit value, which sits between text4 and text6 in the
 * stream. text5 and linkNumber keep what they held, and clone copies them as well.
 */
#include "qofDataRec175.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec175::qofDataRec175() : number(0), value(0), linkNumber(-1) {}

qofDataRec175::~qofDataRec175() {}

qoDataRecord* qofDataRec175::clone() const {
  qofDataRec175* r = new (std::nothrow) qofDataRec175(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec175", 1);
  return r;
}

bool qofDataRec175::read(qoFsFmt& stream) {
  number = stream.readInt16();
  text1 = stream.readCString();
  text2 = stream.readCString();
  text3 = stream.readCString();
  text4 = stream.readCString();
  value = stream.readInt32();
  text6 = stream.readCString();
  return true;
}
