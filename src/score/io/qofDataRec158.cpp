/*
 * Loads a fixed six-byte entry, two 16-bit numbers then two single bytes, and clones it with the
 * implicit copy constructor, giving null when memory runs out.
 */
#include "qofDataRec158.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec158::qofDataRec158() : number1(0), number2(0), value(0), flag(0) {}

qofDataRec158::~qofDataRec158() {}

qoDataRecord* qofDataRec158::clone() const {
  qofDataRec158* r = new (std::nothrow) qofDataRec158(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec158", 1);
  return r;
}

bool qofDataRec158::read(qoFsFmt& stream) {
  number1 = stream.readInt16();
  number2 = stream.readInt16();
  value = stream.readInt8();
  flag = stream.readUInt8();
  return true;
}
