/*
 * Loads and duplicates a number with a block of bytes; clone builds its copy in steps because
 * copying the block can fail.
 */
#include "qofDataRec174.h"

#include <new>

#include "qoTrace.h"

qofDataRec174::qofDataRec174() : number(0) {}

qofDataRec174::~qofDataRec174() {}

qoDataRecord* qofDataRec174::clone() const {
  qofDataRec174* r = new (std::nothrow) qofDataRec174();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec174", 1);
    return nullptr;
  }
  r->number = number;
  // A nonzero result counts as failure: the half-built record is deleted, so the caller gets a
  // complete copy or null.
  if (r->data.copyFrom(data) != 0) {
    traceLog("E:%s:%d\n", "qofDataRec174", 2);
    delete r;
    return nullptr;
  }
  return r;
}

bool qofDataRec174::read(qoFsFmt& stream) {
  number = stream.readInt16();
  stream.readStream(data);
  return true;
}
