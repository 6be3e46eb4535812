#include "qof0600.h"

#include "qofData.h"
#include "qofDataRec148.h"

// The 6.0 item codes: frame only, filled in by the item work; until then
// every code goes to the 4.9 decoder.

void qof0600::adjustItemRow(qofDataRec148& item, int code) {
  qof0490::adjustItemRow(item, code);
}

bool qof0600::readItemLine(qofDataRec148& item, const char* rest, int size, qofData& store, int* companion) {
  return qof0490::readItemLine(item, rest, size, store, companion);
}
