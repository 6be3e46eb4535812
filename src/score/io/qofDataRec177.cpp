/*
 * Loads a two-byte switch and clones it. readValue maps codes outside the known set to 0, so a
 * stored 3 or -1 becomes 0 while 2 stays 2; storeValue applies the same rule to a code.
 */
#include "qofDataRec177.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec177::qofDataRec177() : value(0), flag(1) {}

qofDataRec177::~qofDataRec177() {}

qoDataRecord* qofDataRec177::clone() const {
  qofDataRec177* r = new (std::nothrow) qofDataRec177(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec177", 1);
  return r;
}

bool qofDataRec177::read(qoFsFmt& stream) {
  value = readValue(stream.readInt8());
  flag = stream.readUInt8();
  return true;
}

int qofDataRec177::storeValue(int code) const {
  return code == 1 || code == 2 ? code : 0;
}

int qofDataRec177::readValue(int stored) const {
  return stored == 1 || stored == 2 ? stored : 0;
}
