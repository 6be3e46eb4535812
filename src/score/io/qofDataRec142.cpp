/*
 * Loads the save stamp of an older score, field by field in stream order, and folds its two
 * version bytes into one number.
 */
#include "qofDataRec142.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec142::qofDataRec142() : versionMajor(0), versionMinor(0), thirdNumber(0) {}

qofDataRec142::~qofDataRec142() {}

qoDataRecord* qofDataRec142::clone() const {
  qofDataRec142* r = new (std::nothrow) qofDataRec142(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec142", 1);
  return r;
}

bool qofDataRec142::read(qoFsFmt& stream) {
  editor = stream.readCString();
  versionMajor = stream.readInt8();
  versionMinor = stream.readInt8();
  thirdNumber = stream.readInt32();
  saveStamp = stream.readCString();
  return true;
}

// Major 2 with minor 10 gives 210; results sort by version while minor stays within 0 to 99.
int qofDataRec142::version() const {
  return versionMajor * 100 + versionMinor;
}
