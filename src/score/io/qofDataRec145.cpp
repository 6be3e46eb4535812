#include "qofDataRec145.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofCodeTable.h"

qofDataRec145::qofDataRec145()
    : partIndex(0),
      partKind(2),
      lineCode(1),
      clefCode(1),
      clefPos(0),
      ledgerAbove(4),
      ledgerBelow(3),
      transposition(0),
      extraFlag(0),
      shown(1),
      played(1),
      assignmentNumber(-1),
      spareNumber(-1),
      further() {}

qofDataRec145::~qofDataRec145() {}

qoDataRecord* qofDataRec145::clone() const {
  qofDataRec145* r = new (std::nothrow) qofDataRec145(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec145", 1);
  return r;
}

bool qofDataRec145::read(qoFsFmt& stream) {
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
  shown = stream.readUInt8();
  played = stream.readUInt8();
  return true;
}

int qofDataRec145::readPartKind(int stored) const {
  return stored == 1 ? 1 : 2;
}

int qofDataRec145::readLineCode(int stored) const {
  return stored == 0 || stored == 2 ? stored : 1;
}
