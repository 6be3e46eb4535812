#include "qof0700.h"

#include "qofData.h"

// Until the 7.0 completing steps are built, the parts and sounds go the
// 6.0 way.
bool qof0700::linkRecords(qofData&) { return true; }
bool qof0700::convertArtMidi(qofData&) { return true; }
bool qof0700::convertParts(qofData& store) { return qof0600::convertParts(store); }
bool qof0700::convertPartSoundsByKind(qofData& store, int mode) { return qof0600::convertPartSoundsByKind(store, mode); }
bool qof0700::convertNormalPartSound(qofData& store, int mode, int part) {
  return qof0600::convertNormalPartSound(store, mode, part);
}
bool qof0700::convertDrumPartSound(qofData& store, int mode, int part) {
  return qof0600::convertDrumPartSound(store, mode, part);
}
