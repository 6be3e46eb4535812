/*
 * Loads a part by letting the inherited readOpening consume the leading fields, then taking the
 * two closing flags itself.
 */
#include "qofDataRec145.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec145::qofDataRec145() : spareNumber(-1), further() {}

qofDataRec145::~qofDataRec145() {}

qoDataRecord* qofDataRec145::clone() const {
  qofDataRec145* r = new (std::nothrow) qofDataRec145(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec145", 1);
  return r;
}

bool qofDataRec145::read(qoFsFmt& stream) {
  readOpening(stream);
  shown = stream.readUInt8();
  played = stream.readUInt8();
  return true;
}

// A stored 0 becomes 2, just as 2 itself does.
int qofDataRec145::readPartKind(int stored) const {
  return stored == 1 ? 1 : 2;
}

// A stored 3 or -1 becomes 1.
int qofDataRec145::readLineCode(int stored) const {
  return stored == 0 || stored == 2 ? stored : 1;
}
