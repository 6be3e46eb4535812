#include "qof0600.h"

#include "qofData.h"
#include "qofDrumChannelKey.h"
#include "qofDrumEntry.h"

// Drum maps, drum channels and drum keys: frame only, filled in by the
// drum work.

bool qof0600::readDrumMapPreset(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}

bool qof0600::readDrumChannelPreset(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}

bool qof0600::resolveDrumNotes(qofData&) {
  return true;
}

qofDrumChannelKey* qof0600::findDrumChannelKey(int, int, int, int) {
  return nullptr;
}

bool qof0600::addDrumKeys(qofData&, int) {
  return true;
}
