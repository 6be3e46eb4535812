#include "qofTextScoreFile.h"

#include "qoTrace.h"

qofTextScoreFile::qofTextScoreFile() {}

qofTextScoreFile::~qofTextScoreFile() {}

int qofTextScoreFile::read(qoWinStatus*, qoWin*, qoStr, qocScore*) {
  traceLog("E:%s:%d\n", "qofTextScoreFile", 1);
  return conversionNotBuilt;
}
