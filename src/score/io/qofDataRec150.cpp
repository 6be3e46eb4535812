/*
 * Loads a temperament and translates its mode between a signed value and a stored code.
 */
#include "qofDataRec150.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec150::qofDataRec150() : number(0), key(0), mode(0), pitch(440.0), cents() {}

qofDataRec150::~qofDataRec150() {}

qoDataRecord* qofDataRec150::clone() const {
  qofDataRec150* r = new (std::nothrow) qofDataRec150(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec150", 1);
  return r;
}

bool qofDataRec150::read(qoFsFmt& stream) {
  number = stream.readInt16();
  // In the stream mode comes before key, and name before file, unlike the member order.
  mode = readMode(stream.readInt8());
  key = stream.readInt8();
  pitch = stream.readDouble();
  for (unsigned char& c : cents) c = stream.readUInt8();
  name = stream.readCString();
  file = stream.readCString();
  return true;
}

// Undoes readMode: -1 is stored as 2 and reads back as -1, while a value of 5 is stored as 0.
int qofDataRec150::storeMode(int value) const {
  return value == -1 ? 2 : value == 1 ? 1 : 0;
}

int qofDataRec150::readMode(int stored) const {
  return stored == 1 ? 1 : stored == 2 ? -1 : 0;
}
