/*
 * Loads the tempo and key settings of a score; secondTempo, flag and texts are not read and keep
 * their earlier values.
 */
#include "qofDataRec149.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec149::qofDataRec149()
    : tempo(120), tempoUnit(4), unitDotted(0), tempoListesso(0), secondTempo(120), ticksPerQuarter(96), key(0), flag(0) {}

qofDataRec149::~qofDataRec149() {}

qoDataRecord* qofDataRec149::clone() const {
  qofDataRec149* r = new (std::nothrow) qofDataRec149(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec149", 1);
  return r;
}

bool qofDataRec149::read(qoFsFmt& stream) {
  tempo = stream.readInt32();
  tempoUnit = stream.readInt8();
  unitDotted = stream.readUInt8();
  tempoListesso = stream.readUInt8();
  // Read as a signed byte, so 127 is the highest value possible; the default 96 fits.
  ticksPerQuarter = stream.readInt8();
  key = stream.readInt8();
  return true;
}
