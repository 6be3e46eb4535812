/*
 * Pairs a name with a ratio, read from the stream or upgraded from a kind 156 record, which
 * supplies only the name. clone and upgrade return a new object that the caller must delete, or
 * null when its allocation fails.
 */
#include "qofDataRec196.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofDataRec156.h"

qofDataRec196::qofDataRec196() : ratio(1.0) {}

qofDataRec196::~qofDataRec196() {}

qoDataRecord* qofDataRec196::clone() const {
  qofDataRec196* r = new (std::nothrow) qofDataRec196(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec196", 1);
  return r;
}

bool qofDataRec196::read(qoFsFmt& stream) {
  stream.readUInt8();
  name = stream.readCString();
  ratio = stream.readDouble();
  return true;
}

qofDataRec196* qofDataRec196::upgrade(const qofDataRec156& older) {
  qofDataRec196* r = new (std::nothrow) qofDataRec196();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec196", 2);
    return nullptr;
  }
  r->name = older.name;
  return r;
}
