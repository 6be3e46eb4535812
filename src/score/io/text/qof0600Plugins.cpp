#include "qof0600.h"

#include "qofData.h"
#include "qofPlugStateRec.h"

// Plug-in state presets and their encoded block: frame only, filled in by
// the plug-in work.

bool qof0600::readPluginPreset(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}

bool qof0600::readEncodedBlock(FILE*, qofPlugStateRec&) {
  return true;
}

int qof0600::blockSum(const unsigned char*, int) {
  return 0;
}
