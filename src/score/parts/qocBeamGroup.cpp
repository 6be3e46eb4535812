#include "qocBeamGroup.h"

#include "qoPoint.h"
#include "qocDrawFontBase.h"
#include "qocNoteChord.h"

qocBeamGroup::qocBeamGroup()
    : groupNumber(0),
      largestValue(0),
      division(1),
      depth(0),
      unitDenominator(0),
      windowStart(0),
      windowEnd(0),
      shortestDuration(0),
      flagged(0) {}

qocBeamGroup::~qocBeamGroup() {
  deleteChords();
}

bool qocBeamGroup::deleteChords() {
  ::deleteOwnedItems(chords);
  return true;
}

int qocBeamGroup::computeLargestValue() { return 0; }
bool qocBeamGroup::layoutChords() { return true; }
bool qocBeamGroup::setNumber(int) { return true; }
int qocBeamGroup::chordAtLayoutX(int) const { return -1; }
qocBeamSegment* qocBeamGroup::segmentOfChord(int) const { return nullptr; }
bool qocBeamGroup::beamEnds(qoPoint&, qoPoint&, int, int, const qocBeamSegment&, qocDrawFontBase*) const { return false; }
bool qocBeamGroup::stemPointAt(int&, int&, int, int, const qocNoteChord&, const qocBeamSegment&, qocDrawFontBase*) const { return false; }
int qocBeamGroup::headWidth(int, int, qocDrawFontBase*) const { return 0; }
