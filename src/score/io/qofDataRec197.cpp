/*
 * Loads a part in three steps: the base class reads the shared opening, read adds the fields that
 * follow it, and the version decides where the staff kind comes from. The store and read
 * translations reduce unknown codes to a fixed fallback. upgrade takes over the shared base fields
 * of a kind 145 record.
 */
#include "qofDataRec197.h"

#include <new>

#include "mdefCodeMap.h"
#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofCodeTable.h"
#include "qofDataRec145.h"

qofDataRec197::qofDataRec197()
    : chordOctave(0),
      staffKind(0),
      firstCode(0),
      instrumentCode(0),
      sourceNumber(-1),
      instrumentRef() {}

qofDataRec197::~qofDataRec197() {}

qoDataRecord* qofDataRec197::clone() const {
  qofDataRec197* r = new (std::nothrow) qofDataRec197(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec197", 1);
  return r;
}

bool qofDataRec197::read(qoFsFmt& stream) {
  int version = stream.readUInt8();
  readOpening(stream);
  chordOctave = stream.readInt8();
  // shown and played are base class members, but they follow chordOctave in the stream, so they
  // are read here.
  shown = stream.readUInt8();
  played = stream.readUInt8();
  // The version 0 branch depends on lineCode, so it must come after readOpening. Line code 2 gives
  // staff kind 3; line code 3 is outside the range and gives 0.
  if (version >= 1) {
    qofCodeTable table;
    staffKind = table.shiftUp4(stream.readUInt8());
    mdefCodeMap codes;
    firstCode = codes.readCategory(stream.readUInt8());
    instrumentCode = codes.readInstrumentCode(stream.readUInt16());
  } else {
    // Version 0 has no staff kind of its own: the line code implies it.
    staffKind = lineCode >= 0 && lineCode <= 2 ? lineCode + 1 : 0;
  }
  return true;
}

// This is not the exact reverse of readPartKind: an unknown code 7 is stored as 0, and 0 reads
// back as 2.
int qofDataRec197::storePartKind(int code) const {
  return code >= 1 && code <= 3 ? code : 0;
}

int qofDataRec197::storeLineCode(int code) const {
  return code == 0 || code == 2 || code == 3 ? code : 1;
}

int qofDataRec197::readPartKind(int stored) const {
  return stored == 1 || stored == 3 ? stored : 2;
}

int qofDataRec197::readLineCode(int stored) const {
  return stored == 0 || stored == 2 || stored == 3 ? stored : 1;
}

// Only the base part is assigned, so this class's own fields keep their constructor values, such
// as sourceNumber -1.
qofDataRec197* qofDataRec197::upgrade(const qofDataRec145& older) {
  qofDataRec197* r = new (std::nothrow) qofDataRec197();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec197", 2);
    return nullptr;
  }
  // Kind 145 adds only fields outside the serial form: the shared ones
  // carry over.
  r->qofPartFieldsRec::operator=(older);
  return r;
}
