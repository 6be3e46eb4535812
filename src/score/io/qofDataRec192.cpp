/*
 * Holds tempo, tick and key settings, filled from the stream by read or from a kind 149 record by
 * upgrade. setTempoBase then changes only the unit and its dot. Fields that a source does not
 * supply keep the values they had, which for a new record are the constructor defaults.
 */
#include "qofDataRec192.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofCodeTable.h"
#include "qofDataRec149.h"

qofDataRec192::qofDataRec192()
    : tempo(120),
      tempoUnit(4),
      unitDotted(0),
      tempoListesso(0),
      ticksPerQuarter(96),
      key(0),
      repeatMethod(0),
      secondTempo(120),
      flag(0) {}

qofDataRec192::~qofDataRec192() {}

qoDataRecord* qofDataRec192::clone() const {
  qofDataRec192* r = new (std::nothrow) qofDataRec192(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec192", 1);
  return r;
}

bool qofDataRec192::read(qoFsFmt& stream) {
  stream.readUInt8();
  tempo = stream.readInt32();
  tempoUnit = stream.readInt8();
  unitDotted = stream.readUInt8();
  tempoListesso = stream.readUInt8();
  ticksPerQuarter = stream.readInt8();
  key = stream.readInt8();
  qofCodeTable table;
  repeatMethod = table.isOne(stream.readInt8());
  // The dropped byte still belongs to the record; without this read the stream would stand one
  // byte short of its end.
  stream.readUInt8();
  return true;
}

bool qofDataRec192::setTempoBase(int code) {
  // Code c names unit kUnits[c]; the even codes from 2 up are the dotted ones.
  static const int kUnits[] = {0, 1, 2, 2, 4, 4, 8, 8, 16, 16};
  // The bounds protect the ten-entry table. The result is true here as well, so it does not tell a
  // caller whether the code was known.
  if (code < 0 || code > 9) return true;
  tempoUnit = kUnits[code];
  // Code 6 gives unit 8 and sets the dot. Code 0 is even too, so the lower bound of 2 keeps it
  // from setting one.
  if (code >= 2 && code % 2 == 0) unitDotted = 1;
  return true;
}

qofDataRec192* qofDataRec192::upgrade(const qofDataRec149& older) {
  qofDataRec192* r = new (std::nothrow) qofDataRec192();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec192", 2);
    return nullptr;
  }
  r->tempo = older.tempo;
  r->tempoUnit = older.tempoUnit;
  r->unitDotted = older.unitDotted;
  r->tempoListesso = older.tempoListesso;
  r->ticksPerQuarter = older.ticksPerQuarter;
  r->key = older.key;
  return r;
}
