#include "qof0600.h"

#include "qofData.h"
#include "qofDataRec198.h"

// Part sound conversions and part settings: frame only, filled in by the
// part-sound work.

bool qof0600::convertParts(qofData&) {
  return true;
}

bool qof0600::convertChannelsByModule(qofData&, int) {
  return true;
}

bool qof0600::convertPartSoundsByKind(qofData&, int) {
  return true;
}

bool qof0600::convertNormalPartSound(qofData&, int, int) {
  return true;
}

bool qof0600::convertDrumPartSound(qofData&, int, int) {
  return true;
}

bool qof0600::copyChannelSettings(qofDataRec198&, qofData&, int, int) {
  return true;
}
