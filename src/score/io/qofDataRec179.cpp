/*
 * Loads a name and 12 fixed bytes of device settings. The sample rate needs its 32-bit read, since
 * the default 44100 already lies above 32767, the signed 16-bit maximum.
 */
#include "qofDataRec179.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec179::qofDataRec179() : bufferSize(1024), sampleRate(44100), value1(0), value2(1) {}

qofDataRec179::~qofDataRec179() {}

qoDataRecord* qofDataRec179::clone() const {
  qofDataRec179* r = new (std::nothrow) qofDataRec179(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec179", 1);
  return r;
}

bool qofDataRec179::read(qoFsFmt& stream) {
  name = stream.readCString();
  bufferSize = stream.readInt32();
  sampleRate = stream.readInt32();
  value1 = stream.readInt16();
  value2 = stream.readInt16();
  return true;
}
