/*
 * Holds the chords of one group together with the beam shape computed for them, and turns that
 * shape's rows into device coordinates. Segments refer to chords by index, so changing the chord
 * list makes the shape outdated until it is computed again. Drawing goes from a segment to
 * beamEnds for the line's two ends, and from there to stemPointAt for the point where a single
 * stem meets that line. Direction -1 means stems up and 1 means stems down.
 */
#include "qocBeamGroup.h"

#include "qoPoint.h"
#include "qocDrawFontBase.h"
#include "qoGlyphMetrics.h"
#include "qocItem.h"
#include "qocNoteChord.h"
#include "qocNoteColumn.h"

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

int qocBeamGroup::computeLargestValue() {
  int largest = 0;
  for (int i = 0; i < chords.count(); ++i) {
    const qocNoteChord* chord = chords.get(i);
    // Larger numbers are shorter notes. A quarter note (4) beside a sixteenth rest (16) gives 4,
    // because rests count only when the second pass finds a group without notes.
    if (!chord->allRests && chord->writtenValue > largest) largest = chord->writtenValue;
  }
  if (largest == 0) {
    for (int i = 0; i < chords.count(); ++i) {
      if (chords.get(i)->writtenValue > largest) largest = chords.get(i)->writtenValue;
    }
  }
  largestValue = largest;
  return largest;
}

bool qocBeamGroup::layoutChords() {
  for (int i = 0; i < chords.count(); ++i) {
    qocNoteChord* chord = chords.get(i);
    chord->sortMembers();
    // Dots and seconds follow the direction of the whole group, not that of a segment, so the
    // shape must be computed before this runs; until then the direction is the constructor's -1.
    chord->placeDots(shape.direction);
    chord->placeSeconds(shape.direction);
  }
  return true;
}

bool qocBeamGroup::setNumber(int n) {
  groupNumber = n;
  for (int i = 0; i < chords.count(); ++i) {
    qocNoteChord* chord = chords.get(i);
    chord->groupNumber = n;
    for (int m = 0; m < chord->members.count(); ++m) {
      // A member may have no item; the chord still carries the number.
      qocItem* item = chord->members.get(m)->item;
      if (item) item->spareInt1 = n;
    }
  }
  return true;
}

int qocBeamGroup::chordAtLayoutX(int x) const {
  for (int i = 0; i < chords.count(); ++i) {
    if (chords.get(i)->layoutX == x) return i;
  }
  return -1;
}

// Both chord bounds are inclusive and unbeamed segments are found too, but the tuplet bracket is
// not searched. The shape keeps ownership, and its next clear or compute deletes the segment.
qocBeamSegment* qocBeamGroup::segmentOfChord(int index) const {
  for (int s = 0; s < shape.segments.count(); ++s) {
    qocBeamSegment* segment = shape.segments.get(s);
    if (index >= segment->firstChord && index <= segment->lastChord) return segment;
  }
  return nullptr;
}

bool qocBeamGroup::beamEnds(qoPoint& start, qoPoint& end, int x, int y,
                            const qocBeamSegment& segment, qocDrawFontBase* metrics) const {
  int n = chords.count();
  if (!metrics || segment.firstChord < 0 || segment.firstChord >= n || segment.lastChord < 0 ||
      segment.lastChord >= n)
    return false;
  const qocNoteChord* first = chords.get(segment.firstChord);
  const qocNoteChord* last = chords.get(segment.lastChord);
  bool up = segment.direction == -1;
  // Up stems stand at the lowest heads, down stems at the highest.
  qoGlyphMetrics* firstHead = metrics->noteGlyph(up ? first->bottomHeadKind : first->topHeadKind,
                                                 first->writtenValue);
  qoGlyphMetrics* lastHead =
      metrics->noteGlyph(up ? last->bottomHeadKind : last->topHeadKind, last->writtenValue);
  if (!firstHead || !lastHead) return false;
  int startX, endX;
  // With up stems the end is pulled in by the stem width: x 100, columnX 40, anchor 9 and a stem
  // of 3 give an end at 146. Down stems use the second anchor without this correction.
  if (up) {
    startX = x + first->columnX + firstHead->anchor1.x;
    endX = x + last->columnX + lastHead->anchor1.x - metrics->stemWidth;
    // A hairline stem would otherwise end one pixel short of the beam's end.
    if (metrics->stemWidth <= 1) endX += 1;
  } else {
    startX = x + first->columnX + firstHead->anchor2.x;
    endX = x + last->columnX + lastHead->anchor2.x;
  }
  int step = metrics->unitHeight();
  // Rows count downwards from y, so negative rows lie above it; the adjustments are added in
  // pixels after the scaling.
  start.set(startX, y + segment.startRow * step + segment.startAdjust);
  end.set(endX, y + segment.endRow * step + segment.endAdjust);
  return true;
}

bool qocBeamGroup::stemPointAt(int& y, int& x, int a, int b, const qocNoteChord& chord,
                               const qocBeamSegment& segment, qocDrawFontBase* metrics) const {
  qoPoint start, end;
  if (!beamEnds(start, end, a, b, segment, metrics)) return false;
  // The top head fills the column's first entry and the bottom head its second, so the font can
  // choose the attach point by the segment's direction.
  qocNoteColumn column;
  column.firstHeadKind = chord.topHeadKind;
  column.secondHeadKind = chord.bottomHeadKind;
  column.firstStep = chord.highestRow;
  column.secondStep = chord.lowestRow;
  column.value = chord.writtenValue;
  column.offset = chord.columnX;
  int headY = 0;
  // The chord's own head may lack a glyph although the segment's ends have one.
  if (!metrics->stemAttachPoint(x, headY, a, b, column, segment.direction)) return false;
  // A beam of one point (both ends at one x) is level there.
  int run = end.x - start.x;
  // Linear interpolation in whole pixels, using the stem x found just above: from (10, 40) to (30,
  // 44), a stem at 20 gets 40 + 4 * 10 / 20 = 42.
  y = run == 0 ? start.y : start.y + (end.y - start.y) * (x - start.x) / run;
  int width = 0, gap = 0, extra = 0;
  metrics->beamMetrics(width, gap, extra, chord.writtenValue);
  // A positive extra shifts the point towards the heads: downwards for up stems, upwards for down
  // stems.
  y += segment.direction == 1 ? -extra : extra;
  return true;
}

int qocBeamGroup::headWidth(int chordIndex, int direction, qocDrawFontBase* metrics) const {
  if (!metrics || chordIndex < 0 || chordIndex >= chords.count()) return 0;
  const qocNoteChord* chord = chords.get(chordIndex);
  qoGlyphMetrics* head = metrics->noteGlyph(
      direction == -1 ? chord->bottomHeadKind : chord->topHeadKind, chord->writtenValue);
  return head ? head->mapWidth : 0;
}
