#include "qofDataRec197.h"

#include <new>

#include "mdefCodeMap.h"
#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofCodeTable.h"
#include "qofDataRec145.h"

qofDataRec197::qofDataRec197()
    : partIndex(0),
      partKind(2),
      lineCode(1),
      clefCode(1),
      clefPos(0),
      ledgerAbove(4),
      ledgerBelow(3),
      extraFlag(0),
      shown(1),
      played(1),
      assignmentNumber(-1),
      transposition(0),
      chordOctave(0),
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
  partIndex = stream.readUInt16();
  assignmentNumber = stream.readUInt16();
  name = stream.readCString();
  shortName = stream.readCString();
  partKind = readPartKind(stream.readInt8());
  lineCode = readLineCode(stream.readInt8());
  qofCodeTable table;
  clefCode = table.keep0to4B(stream.readInt8());
  clefPos = stream.readInt8();
  ledgerAbove = stream.readInt8();
  ledgerBelow = stream.readInt8();
  transposition = stream.readInt8();
  chordOctave = stream.readInt8();
  shown = stream.readUInt8();
  played = stream.readUInt8();
  if (version >= 1) {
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

qofDataRec197* qofDataRec197::upgrade(const qofDataRec145& older) {
  qofDataRec197* r = new (std::nothrow) qofDataRec197();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec197", 2);
    return nullptr;
  }
  r->partIndex = older.partIndex;
  r->name = older.name;
  r->partKind = older.partKind;
  r->lineCode = older.lineCode;
  r->clefCode = older.clefCode;
  r->clefPos = older.clefPos;
  r->ledgerAbove = older.ledgerAbove;
  r->ledgerBelow = older.ledgerBelow;
  r->transposition = older.transposition;
  r->extraFlag = older.extraFlag;
  r->shown = older.shown;
  r->played = older.played;
  r->shortName = older.shortName;
  r->assignmentNumber = older.assignmentNumber;
  return r;
}
