/*
 * Loads one fixed nine-byte record from a stream and duplicates it. clone and copy both end in
 * assign, which lists the fields by hand, so a field added to the class must be added there too or
 * duplicates keep its default.
 */
#include "qofDataRec154.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofCodeTable.h"

qofDataRec154::qofDataRec154() : number(0), secondNumber(-1), code1(0), code2(2), code3(-1), value(0), articulation(0) {}

qofDataRec154::~qofDataRec154() {}

qoDataRecord* qofDataRec154::clone() const {
  return copy();
}

bool qofDataRec154::read(qoFsFmt& stream) {
  qofCodeTable table;
  // Stream order, not member order: code1 comes after value, and swapping reads would put bytes in
  // the wrong fields.
  number = stream.readInt16();
  secondNumber = stream.readInt16();
  code2 = table.keep345(stream.readInt8());
  code3 = table.from02To01(stream.readInt8());
  value = stream.readInt8();
  code1 = stream.readUInt8();
  articulation = table.keep12(stream.readUInt8());
  return true;
}

bool qofDataRec154::assign(const qofDataRec154& other) {
  number = other.number;
  secondNumber = other.secondNumber;
  code1 = other.code1;
  code2 = other.code2;
  code3 = other.code3;
  value = other.value;
  articulation = other.articulation;
  return true;
}

qofDataRec154* qofDataRec154::copy() const {
  qofDataRec154* r = new (std::nothrow) qofDataRec154();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec154", 1);
    return nullptr;
  }
  r->assign(*this);
  return r;
}
