/*
 * Loads print settings whose layout grew version by version, each version from 2 on adding its
 * fields at the end. The base class reads the shared fields in two steps, readOpening and
 * readBody, and read fits three fields of this class between them. Fields that a version does not
 * reach keep their earlier values, apart from firstFlag. upgrade builds the same record from kind
 * 151.
 */
#include "qofDataRec194.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofDataRec151.h"

qofDataRec194::qofDataRec194()
    : qofPrintFieldsRec(5, 10, 4),
      firstFlag(0),
      switch6(0),
      switch7(0),
      switch8(1),
      option2(0),
      size2(4),
      option3(0),
      size3(4),
      option4(1),
      styleName("default"),
      switch2(1),
      option8(0),
      number3(16),
      number4(1) {
  decimal6 = 10;
  decimal7 = 10;
}

qofDataRec194::~qofDataRec194() {}

qoDataRecord* qofDataRec194::clone() const {
  qofDataRec194* r = new (std::nothrow) qofDataRec194(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec194", 1);
  return r;
}

bool qofDataRec194::read(qoFsFmt& stream) {
  int version = stream.readUInt8();
  // Files before version 6 have no first flag; they all mean it set.
  if (version < 6) firstFlag = 1;
  if (version < 1) return true;
  // The order of these calls is the stream order: option3, size3 and option4 lie between the two
  // shared groups, so moving them would shift every later field.
  readOpening(stream);
  option3 = stream.readUInt8();
  size3 = stream.readUInt16();
  option4 = stream.readUInt8();
  readBody(stream, true);
  // The tests build on each other: a version 4 record passes this one and the next two, then
  // stops. A new record then still has styleName "default", with firstFlag 1 from above.
  if (version >= 2) switch2 = readSwitch2(stream.readUInt8());
  if (version >= 3) {
    option2 = stream.readUInt8();
    size2 = stream.readUInt16();
  }
  if (version >= 4) {
    option8 = stream.readUInt8();
    number3 = stream.readUInt8();
    number4 = stream.readUInt8();
    decimal6 = stream.readDecimal();
    switch6 = stream.readUInt8();
    decimal7 = stream.readDecimal();
    switch7 = stream.readUInt8();
    switch8 = stream.readUInt8();
  }
  if (version >= 5) styleName = stream.readCString();
  if (version >= 6) firstFlag = stream.readUInt8();
  return true;
}

int qofDataRec194::storeSwitch2(int value) const {
  return value != 0 ? 1 : 0;
}

int qofDataRec194::readSwitch2(int stored) const {
  return stored != 0 ? 1 : 0;
}

// Code 2 is the fallback: 8 stays 8, while 9 and -1 become 2. readCode4 maps the same way, so a
// stored result reads back unchanged.
int qofDataRec194::storeCode4(int code) const {
  return code == 2 || code < 0 || code > 8 ? 2 : code;
}

int qofDataRec194::readCode4(int stored) const {
  return stored == 2 || stored < 0 || stored > 8 ? 2 : stored;
}

// The explicit base assignment copies only the shared part, so the fields declared in this class
// keep their constructor values.
qofDataRec194* qofDataRec194::upgrade(const qofDataRec151& older) {
  qofDataRec194* r = new (std::nothrow) qofDataRec194();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec194", 2);
    return nullptr;
  }
  // Kind 151 holds nothing beyond the shared fields: they all carry over.
  r->qofPrintFieldsRec::operator=(older);
  return r;
}
