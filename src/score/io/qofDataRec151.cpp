/*
 * Loads print settings through the shared base class, adding its own defaults and its own rule for
 * code 4.
 */
#include "qofDataRec151.h"

#include <new>

#include "qoTrace.h"

qofDataRec151::qofDataRec151() : qofPrintFieldsRec(6, 20, 2) {}

qofDataRec151::~qofDataRec151() {}

qoDataRecord* qofDataRec151::clone() const {
  qofDataRec151* r = new (std::nothrow) qofDataRec151(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec151", 1);
  return r;
}

bool qofDataRec151::read(qoFsFmt& stream) {
  // The opening must be consumed first, since the body follows it in the stream.
  readOpening(stream);
  readBody(stream, false);
  return true;
}

// Serves both directions; 2 and 7 alike give 2.
static int olderPrintCode4(int code) {
  return code == 0 || code == 1 || (code >= 3 && code <= 6) ? code : 2;
}

int qofDataRec151::storeCode4(int code) const {
  return olderPrintCode4(code);
}

int qofDataRec151::readCode4(int stored) const {
  return olderPrintCode4(stored);
}
