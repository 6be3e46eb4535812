#include "qofTextScoreFile.h"

#include "qoTrace.h"
#include "qofScoreImport.h"

// The stream layer's code for a read that could not be completed: answered
// when a refused container left no code of its own.
static const int kNotRead = 12;

qofTextScoreFile::qofTextScoreFile() {}

qofTextScoreFile::~qofTextScoreFile() {}

int qofTextScoreFile::read(qoWinStatus*, qoWin* owner, qoStr path, qocScore*) {
  qofScoreImport import;
  int major = 0;
  int minor = 0;
  if (!import.probe(owner, path, &major, &minor)) return notAScore;
  if (major > 8 || (major == 8 && minor > 14)) return versionTooNew;
  bool binary = major == 8 || (major == 7 && minor == 1);
  if (!import.readByVersion(owner, store, path, major, minor) && binary) {
    // What a refused container left behind is no score: report it.
    int code = store.failure();
    traceLog("E:%s:%d\n", "qofTextScoreFile", 2);
    return code != 0 ? code : kNotRead;
  }
  traceLog("E:%s:%d\n", "qofTextScoreFile", 1);
  return conversionNotBuilt;
}
