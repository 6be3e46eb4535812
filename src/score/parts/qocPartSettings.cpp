/*
 * Gives the part description its defaults, its copying and its staff rule. The constructor leaves
 * every number to reset, so a new field needs a line there and one in copyFrom.
 */
#include "qocPartSettings.h"

#include "qocStaffGeometry.h"

qocPartSettings::qocPartSettings() {
  reset();
}

qocPartSettings::~qocPartSettings() {}

// The staff fields are written out and not derived through setStaffKind, so a change of the
// default staffKind has to be carried into them by hand.
bool qocPartSettings::reset() {
  kind = 0;
  staffKind = 2;
  clefCode = 1;
  clefPosition = 0;
  transposition = 0;
  chordOctave = 0;
  instrumentCode = 0;
  ledgerAbove = 4;
  ledgerBelow = 4;
  showLyrics = 0;
  lyricLineCount = 1;
  ownDynamics = 0;
  drumKit.deleteAll();
  variations.deleteAll();
  staffFlag = 0;
  linesAbove = 2;
  linesBelow = 2;
  extentAbove = 2;
  extentBelow = 2;
  return true;
}

bool qocPartSettings::copyFrom(const qocPartSettings& other) {
  // Keeps the kit and the variations from being copied onto themselves.
  if (&other == this) return true;
  presetName = other.presetName;
  name = other.name;
  shortName = other.shortName;
  kind = other.kind;
  staffKind = other.staffKind;
  clefCode = other.clefCode;
  clefPosition = other.clefPosition;
  transposition = other.transposition;
  chordOctave = other.chordOctave;
  instrumentCode = other.instrumentCode;
  ledgerAbove = other.ledgerAbove;
  ledgerBelow = other.ledgerBelow;
  showLyrics = other.showLyrics;
  lyricLineCount = other.lyricLineCount;
  ownDynamics = other.ownDynamics;
  // Copied as it stands, not worked out again from staffKind.
  staffFlag = other.staffFlag;
  linesAbove = other.linesAbove;
  linesBelow = other.linesBelow;
  extentAbove = other.extentAbove;
  extentBelow = other.extentBelow;
  drumKit.copyFrom(other.drumKit);
  variations.copyFrom(other.variations);
  return true;
}

bool qocPartSettings::setStaffKind(int kind) {
  // The kind is stored unchecked: 9 stays 9 but gets the geometry of kind 1.
  staffKind = kind;
  qocStaffGeometry geometry;
  // Any other kind gives no staff, as kind 1 does.
  if (!staffGeometryOf(kind, geometry)) staffGeometryOf(1, geometry);
  staffFlag = geometry.flag;
  linesAbove = linesBelow = geometry.lines;
  extentAbove = extentBelow = geometry.extent;
  return true;
}

bool qocPartSettings::isDrum() const {
  return kind == 3;
}
