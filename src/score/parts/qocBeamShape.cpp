#include "qocBeamShape.h"

#include "qocNoteChord.h"

qocBeamLine::qocBeamLine() : kind(2), firstChord(0), lastChord(0), level(0) {}

qocBeamLine::~qocBeamLine() {}

qocBeamSegment::qocBeamSegment()
    : firstChord(0),
      lastChord(0),
      direction(-1),
      startRow(0),
      endRow(0),
      startAdjust(0),
      endAdjust(0),
      unbeamed(0),
      isBracket(0),
      bracketShown(0) {}

qocBeamSegment::~qocBeamSegment() {
  ::deleteOwnedItems(lines);
}

qocBeamShape::qocBeamShape() : direction(-1), bracket(nullptr) {}

qocBeamShape::~qocBeamShape() {
  clear();
}

unsigned char qocBeamShape::beamMask(const qocNoteChord&) const { return 0; }
int qocBeamShape::decideDirection(const qoPtrList<qocNoteChord*>&, int, int, int) const { return -1; }
int qocBeamShape::directionByRows(const qoPtrList<qocNoteChord*>&, int, int) const { return 1; }
bool qocBeamShape::fitSegment(qocBeamSegment&, int, const qoPtrList<qocNoteChord*>&) { return true; }
bool qocBeamShape::slopeSegment(qocBeamSegment&, int, const qoPtrList<qocNoteChord*>&) { return true; }
bool qocBeamShape::fitBracket(qocBeamSegment&, const qoPtrList<qocNoteChord*>&) { return true; }
bool qocBeamShape::clampSegment(qocBeamSegment&, const qoPtrList<qocNoteChord*>&) { return true; }
bool qocBeamShape::bracketNeeded(const qoPtrList<qocNoteChord*>&) const { return false; }

bool qocBeamShape::clear() {
  ::deleteOwnedItems(segments);
  delete bracket;
  bracket = nullptr;
  return true;
}

bool qocBeamShape::compute(int, qoPtrList<qocNoteChord*>&, int) { return clear(); }
