/*
 * Holds and loads the part fields that two record kinds share, leaving the translation of part
 * kinds and line codes to the derived kind.
 */
#include "qofPartFieldsRec.h"

#include "qoFsFmt.h"
#include "qofCodeTable.h"

qofPartFieldsRec::qofPartFieldsRec()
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
      assignmentNumber(-1) {}

qofPartFieldsRec::~qofPartFieldsRec() {}

// The reads must follow the stored order and widths. The extra flag, shown and played are not
// touched and keep what they held.
void qofPartFieldsRec::readOpening(qoFsFmt& stream) {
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
}
