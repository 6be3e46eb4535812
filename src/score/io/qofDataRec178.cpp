/*
 * Loads a name and 11 fixed bytes of device settings. The constructor's defaults, such as 44100
 * and 16, hold until read overwrites all five members; clone copies them as they stand.
 */
#include "qofDataRec178.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec178::qofDataRec178() : bufferSize(1024), value(3), sampleRate(44100), bits(16) {}

qofDataRec178::~qofDataRec178() {}

qoDataRecord* qofDataRec178::clone() const {
  qofDataRec178* r = new (std::nothrow) qofDataRec178(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec178", 1);
  return r;
}

bool qofDataRec178::read(qoFsFmt& stream) {
  name = stream.readCString();
  bufferSize = stream.readInt32();
  sampleRate = stream.readInt32();
  bits = stream.readInt16();
  value = stream.readInt8();
  return true;
}
