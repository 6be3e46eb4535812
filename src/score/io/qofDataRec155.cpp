/*
 * Loads a numbered name with two flag bytes; clone copies member by member, so it also carries
 * secondText and numbers, which read leaves as they were.
 */
#include "qofDataRec155.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec155::qofDataRec155() : number(0), portNumber(0), channelNumber(0), numbers{-1, -1, -1} {}

qofDataRec155::~qofDataRec155() {}

qoDataRecord* qofDataRec155::clone() const {
  qofDataRec155* r = new (std::nothrow) qofDataRec155(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec155", 1);
  return r;
}

bool qofDataRec155::read(qoFsFmt& stream) {
  number = stream.readUInt16();
  name = stream.readCString();
  portNumber = stream.readUInt8();
  channelNumber = stream.readUInt8();
  return true;
}
