/*
 * Carries a single text through the stream; the leading byte is consumed first so that the text
 * read starts in the right place.
 */
#include "qofDataRec193.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec193::qofDataRec193() {}

qofDataRec193::~qofDataRec193() {}

qoDataRecord* qofDataRec193::clone() const {
  qofDataRec193* r = new (std::nothrow) qofDataRec193(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec193", 1);
  return r;
}

bool qofDataRec193::read(qoFsFmt& stream) {
  stream.readUInt8();
  text = stream.readCString();
  return true;
}
