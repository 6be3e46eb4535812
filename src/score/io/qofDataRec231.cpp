/*
 * Holds a numbered channel assignment, read from the stream or upgraded from a kind 152 record. In
 * read, the kind and the two codes pass through translation tables, while upgrade copies the older
 * kind as it stands.
 */
#include "qofDataRec231.h"

#include <new>

#include "mdefCodeMap.h"
#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofCodeTable.h"
#include "qofDataRec152.h"

qofDataRec231::qofDataRec231() : number(0), kind(0), flag(0), firstCode(1), secondCode(1) {}

qofDataRec231::~qofDataRec231() {}

qoDataRecord* qofDataRec231::clone() const {
  qofDataRec231* r = new (std::nothrow) qofDataRec231(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec231", 1);
  return r;
}

bool qofDataRec231::read(qoFsFmt& stream) {
  // A version 0 record ends here with success, so a new object keeps number 0, kind 0 and both
  // codes at 1.
  if (stream.readUInt8() == 0) return true;
  number = stream.readUInt16();
  qofCodeTable table;
  kind = table.keep12B(stream.readUInt8());
  name = stream.readCString();
  flag = stream.readUInt8();
  mdefCodeMap codes;
  firstCode = codes.readCategory(stream.readUInt8());
  secondCode = codes.readInstrumentCode(stream.readUInt16());
  return true;
}

qofDataRec231* qofDataRec231::upgrade(const qofDataRec152& older) {
  qofDataRec231* r = new (std::nothrow) qofDataRec231();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec231", 2);
    return nullptr;
  }
  r->number = older.number;
  r->kind = older.kind;
  r->name = older.name;
  r->flag = older.flag;
  return r;
}
