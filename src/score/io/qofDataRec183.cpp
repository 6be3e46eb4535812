/*
 * Loads a single 8-byte floating-point number; a new record holds the neutral factor 1.0 until
 * read replaces it.
 */
#include "qofDataRec183.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec183::qofDataRec183() : ratio(1.0) {}

qofDataRec183::~qofDataRec183() {}

qoDataRecord* qofDataRec183::clone() const {
  qofDataRec183* r = new (std::nothrow) qofDataRec183(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec183", 1);
  return r;
}

bool qofDataRec183::read(qoFsFmt& stream) {
  ratio = stream.readDouble();
  return true;
}
