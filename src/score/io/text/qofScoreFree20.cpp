#include "qofScoreFree20.h"

#include "qoTrace.h"

qofScoreFree20::qofScoreFree20() {}

qofScoreFree20::~qofScoreFree20() {}

bool qofScoreFree20::saveToPath(qoStr, qocScore*) {
  traceLog("E:%s:%d\n", "qofScoreFree20", 1);
  return false;
}
