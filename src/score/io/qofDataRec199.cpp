/*
 * Describes a MIDI output port, read from the stream or upgraded from a kind 157 record. The
 * version decides how much read takes: nothing, the common fields, or those and a closing text.
 * What is not supplied stays as it was, and linkNumber is set by neither path.
 */
#include "qofDataRec199.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofDataRec157.h"

qofDataRec199::qofDataRec199()
    : number(0), firstFlag(1), portFlags(), firstValue(0), secondValue(50), lastFlag(1), linkNumber(-1) {}

qofDataRec199::~qofDataRec199() {}

qoDataRecord* qofDataRec199::clone() const {
  qofDataRec199* r = new (std::nothrow) qofDataRec199(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec199", 1);
  return r;
}

bool qofDataRec199::read(qoFsFmt& stream) {
  int version = stream.readUInt8();
  if (version < 1) return true;
  number = stream.readInt16();
  firstFlag = stream.readUInt8();
  deviceName = stream.readCString();
  secondName = stream.readCString();
  // The reference makes the loop write into the array itself, filling the five flags in index
  // order.
  for (unsigned char& f : portFlags) f = stream.readUInt8();
  firstValue = stream.readInt8();
  secondValue = stream.readInt32();
  lastFlag = stream.readUInt8();
  if (version >= 2) text = stream.readCString();
  return true;
}

qofDataRec199* qofDataRec199::upgrade(const qofDataRec157& older) {
  qofDataRec199* r = new (std::nothrow) qofDataRec199();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec199", 2);
    return nullptr;
  }
  r->number = older.number;
  r->firstFlag = older.firstFlag;
  r->deviceName = older.deviceName;
  r->secondName = older.secondName;
  for (int i = 0; i < 4; ++i) r->portFlags[i] = older.portFlags[i];
  // The older record supplies only indexes 0 to 3. The constructor clears all five flags, so
  // without this line the last one would stay 0.
  r->portFlags[4] = 1;
  r->firstValue = older.firstValue;
  r->secondValue = older.secondValue;
  r->lastFlag = older.lastFlag;
  return r;
}
