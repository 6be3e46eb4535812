/*
 * Splits a group of chords into beamed and unbeamed segments, and gives each a stem direction and
 * a straight line described by its rows at both ends. compute drives everything: it finds the
 * segments, fits each one to its stem ends, adds a bracket for tuplets and then the shorter beam
 * levels as lines inside the segments. Rows grow downwards with 0 at the middle line, and
 * direction -1 is up. The fitting steps also store stem ends and bracket limits in the chords,
 * where later steps read them, so their order matters.
 */
#include "qocBeamShape.h"

#include <new>

#include "qoTrace.h"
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

// One bit per beam level, so a sixteenth (3) shares bit 1 with an eighth and adds bit 2. Rests
// carry only 128, which lets a run pass over them without starting or ending on one. Values
// without beams give 0.
unsigned char qocBeamShape::beamMask(const qocNoteChord& chord) const {
  if (chord.allRests) return 128;
  switch (chord.writtenValue) {
    case 8: return 1;
    case 16: return 3;
    case 32: return 7;
    case 64: return 15;
    default: return 0;
  }
}

int qocBeamShape::decideDirection(const qoPtrList<qocNoteChord*>& chords, int first, int last,
                                  int assigned) const {
  // One chord with stroke heads forces the whole range up, even against an assigned direction.
  for (int i = first; i <= last; ++i) {
    if (chords.get(i)->strokeHeads) return -1;
  }
  // The assigned codes differ from the stored directions: 1 is up, 2 is down, 0 leaves the choice
  // to the rows, and any other value is taken as up.
  if (assigned == 1) return -1;
  if (assigned == 2) return 1;
  if (assigned != 0) return -1;
  return directionByRows(chords, first, last);
}

int qocBeamShape::directionByRows(const qoPtrList<qocNoteChord*>& chords, int first,
                                  int last) const {
  // An empty range answers down and must leave before the first chord is read.
  if (first > last) return 1;
  int top = chords.get(first)->highestRow;
  int bottom = chords.get(first)->lowestRow;
  for (int i = first + 1; i <= last; ++i) {
    if (chords.get(i)->highestRow < top) top = chords.get(i)->highestRow;
    if (chords.get(i)->lowestRow > bottom) bottom = chords.get(i)->lowestRow;
  }
  // Notes mainly below the middle line take stems up; a balance takes down.
  return top + bottom > 0 ? -1 : 1;
}

// The stem end a chord has in a direction, as stored by fitSegment.
static int storedStemEnd(const qocNoteChord& chord, int direction) {
  return direction == -1 ? chord.upStemEnd : chord.downStemEnd;
}

// Keeps a slope within three rows either way, so a rise of 7 becomes 3.
static int limitRise(int rise) {
  return rise < -3 ? -3 : rise > 3 ? 3 : rise;
}

// Moves both rows of a segment so the line runs through the anchor with
// the rise from its first to its last chord.
static void slantRows(qocBeamSegment& segment, int rise, int anchor, int firstPos, int lastPos) {
  // The callers make sure the first and last positions differ, as the span is a divisor. With rise
  // 3, positions 0 and 12 and the anchor at 4, the end moves by 3 * 8 / 12 = 2 and the start by 3
  // * -4 / 12 = -1, so the row at the anchor is unchanged.
  int span = lastPos - firstPos;
  segment.endRow += rise * (lastPos - anchor) / span;
  segment.startRow += rise * (firstPos - anchor) / span;
}

// The beam rows come from the stem ends alone; the largest value is not
// needed for them.
bool qocBeamShape::fitSegment(qocBeamSegment& segment, int,
                              const qoPtrList<qocNoteChord*>& chords) {
  qoPtrList<qocNoteChord*> notes;
  for (int i = segment.firstChord; i <= segment.lastChord; ++i) {
    qocNoteChord* chord = chords.get(i);
    // Rests get their stem ends stored as well, because slopeSegment may read them when the
    // segment begins or ends with a rest.
    chord->upStemEnd = chord->stemEnd(-1);
    chord->downStemEnd = chord->stemEnd(1);
    if (!chord->allRests) notes.append(chord);
  }
  int n = notes.count();
  // A segment of rests alone has no stem to follow; it keeps its rows and is only moved by the
  // clamp.
  if (n == 0) return clampSegment(segment, chords);
  int dir = segment.direction;
  // Most extreme stem end first; equal ends keep chord order.
  for (int k = 1; k < n; ++k) {
    for (int j = k; j > 0; --j) {
      int a = storedStemEnd(*notes.get(j - 1), dir);
      int b = storedStemEnd(*notes.get(j), dir);
      bool before = dir == -1 ? b < a : b > a;
      if (!before) break;
      qocNoteChord* t = notes.get(j - 1);
      *notes.at(j - 1) = notes.get(j);
      *notes.at(j) = t;
    }
  }
  // The beam starts out level at the stem end that reaches furthest, the smallest row for up stems
  // and the largest for down stems.
  int extreme = storedStemEnd(*notes.get(0), dir);
  segment.startRow = extreme;
  segment.endRow = extreme;
  if (n < 2) return clampSegment(segment, chords);
  // After the sort these compare the two furthest and the two nearest stem ends. Up stems ending
  // at -5, -3 and -2 slope around the chord at -5, while -5, -5 and -2 stay level at -5. With two
  // notes both tests look at the same pair.
  bool firstTwoDiffer = storedStemEnd(*notes.get(0), dir) != storedStemEnd(*notes.get(1), dir);
  bool lastTwoDiffer =
      storedStemEnd(*notes.get(n - 2), dir) != storedStemEnd(*notes.get(n - 1), dir);
  if (firstTwoDiffer && lastTwoDiffer) return slopeSegment(segment, notes.get(0)->position, chords);
  return clampSegment(segment, chords);
}

bool qocBeamShape::slopeSegment(qocBeamSegment& segment, int anchorPosition,
                                const qoPtrList<qocNoteChord*>& chords) {
  const qocNoteChord* first = chords.get(segment.firstChord);
  const qocNoteChord* last = chords.get(segment.lastChord);
  // Equal positions would make the span zero in slantRows, so such a segment stays level.
  if (last->position != first->position) {
    int rise = limitRise(storedStemEnd(*last, segment.direction) -
                         storedStemEnd(*first, segment.direction));
    slantRows(segment, rise, anchorPosition, first->position, last->position);
  }
  return clampSegment(segment, chords);
}

// Reads the direction of each segment, so the segments must exist and have their directions before
// this runs.
bool qocBeamShape::fitBracket(qocBeamSegment& bracketSegment,
                              const qoPtrList<qocNoteChord*>& chords) {
  bool any = false;
  int smallestTop = 0, largestBottom = 0;
  int topPosition = 0, bottomPosition = 0;
  for (int s = 0; s < segments.count(); ++s) {
    const qocBeamSegment* segment = segments.get(s);
    for (int i = segment->firstChord; i <= segment->lastChord; ++i) {
      qocNoteChord* chord = chords.get(i);
      chord->upStemEnd = chord->stemEnd(-1);
      chord->downStemEnd = chord->stemEnd(1);
      bool up = segment->direction == -1;
      // The limits lie one row outside the stem end on the stem side and one row outside the outer
      // head on the other. An up stem ending at -6 gives a top of -7; a down-stemmed chord whose
      // highest row is -2 gives -3.
      chord->bracketTop = up ? chord->upStemEnd - 1 : chord->highestRow - 1;
      chord->bracketBottom = up ? chord->lowestRow + 1 : chord->downStemEnd + 1;
      if (!any || chord->bracketTop < smallestTop) {
        smallestTop = chord->bracketTop;
        topPosition = chord->position;
      }
      if (!any || chord->bracketBottom > largestBottom) {
        largestBottom = chord->bracketBottom;
        bottomPosition = chord->position;
      }
      any = true;
    }
  }
  bool up = bracketSegment.direction == -1;
  bracketSegment.startRow = up ? smallestTop : largestBottom;
  bracketSegment.endRow = bracketSegment.startRow;
  int anchor = up ? topPosition : bottomPosition;
  const qocNoteChord* first = chords.get(bracketSegment.firstChord);
  const qocNoteChord* last = chords.get(bracketSegment.lastChord);
  if (any && last->position != first->position) {
    // The rise comes from the outer chords, but the line is anchored at the most extreme one, so
    // it still passes through that chord's limit after the rise is limited.
    int rise = up ? last->bracketTop - first->bracketTop
                  : last->bracketBottom - first->bracketBottom;
    slantRows(bracketSegment, limitRise(rise), anchor, first->position, last->position);
  }
  return clampSegment(bracketSegment, chords);
}

bool qocBeamShape::clampSegment(qocBeamSegment& segment, const qoPtrList<qocNoteChord*>& chords) {
  bool up = segment.direction == -1;
  if (segment.isBracket) {
    // The bracket stays clear of the staff's inner lines.
    if (up) {
      if (segment.startRow > -4) segment.startRow = -4;
      if (segment.endRow > -4) segment.endRow = -4;
    } else {
      if (segment.startRow < 4) segment.startRow = 4;
      if (segment.endRow < 4) segment.endRow = 4;
    }
    return true;
  }
  // A beam outside the staff is drawn back until it reaches the middle line.
  if (up && segment.startRow > 0 && segment.endRow > 0) {
    // Both rows move by the same amount, which keeps the slope: up-stem rows 2 and 4 become 0 and
    // 2.
    int nearest = segment.startRow < segment.endRow ? segment.startRow : segment.endRow;
    segment.startRow -= nearest;
    segment.endRow -= nearest;
  } else if (!up && segment.startRow < 0 && segment.endRow < 0) {
    int nearest = segment.startRow > segment.endRow ? segment.startRow : segment.endRow;
    segment.startRow -= nearest;
    segment.endRow -= nearest;
  }
  for (int i = segment.firstChord; i <= segment.lastChord; ++i) {
    const qocNoteChord* chord = chords.get(i);
    if (!chord->allRests) continue;
    // Rests took no part in the fit, so here each one may push the whole beam outwards. With up
    // stems, rows -3 and -2 and a rest reaching -5, the nearer row -2 is moved to -5 and the other
    // to -6. Later rests are compared with the rows already moved.
    int rest = chord->outerRow(segment.direction);
    int beam;
    bool past;
    if (up) {
      beam = segment.startRow > segment.endRow ? segment.startRow : segment.endRow;
      past = rest < beam;
    } else {
      beam = segment.startRow < segment.endRow ? segment.startRow : segment.endRow;
      past = rest > beam;
    }
    if (past) {
      segment.startRow += rest - beam;
      segment.endRow += rest - beam;
    }
  }
  return true;
}

// A tuplet goes without a shown bracket only if it begins and ends with notes and has no value
// longer than an eighth. The answer only sets bracketShown; compute fits the bracket's rows either
// way.
bool qocBeamShape::bracketNeeded(const qoPtrList<qocNoteChord*>& chords) const {
  int n = chords.count();
  if (n == 0) return false;
  if (chords.get(0)->allRests || chords.get(n - 1)->allRests) return true;
  for (int i = 0; i < n; ++i) {
    if (chords.get(i)->writtenValue < 8) return true;
  }
  return false;
}

bool qocBeamShape::clear() {
  ::deleteOwnedItems(segments);
  delete bracket;
  // compute may leave without making a new bracket, so the pointer must not keep the deleted one.
  bracket = nullptr;
  return true;
}

// Appends a segment of the chords first..last; none when it cannot be
// allocated (logged).
static qocBeamSegment* addSegment(qoPtrList<qocBeamSegment*>& segments, int first, int last,
                                  unsigned char unbeamed) {
  qocBeamSegment* segment = new (std::nothrow) qocBeamSegment();
  if (!segment) {
    traceLog("E:%s:%d\n", "qocBeamShape", 1);
    return nullptr;
  }
  segment->firstChord = first;
  segment->lastChord = last;
  segment->unbeamed = unbeamed;
  int before = segments.count();
  segments.append(segment);
  // An unchanged count means the list did not take the segment, which would then have no owner.
  if (segments.count() == before) {
    delete segment;
    traceLog("E:%s:%d\n", "qocBeamShape", 2);
    return nullptr;
  }
  return segment;
}

// The next run of chords from..to that share a beam level (bit): it starts
// at a note with the bit, goes on over notes with the bit and over rests,
// and ends at its last note. False when no note from there has the bit.
static bool nextRun(const qocBeamShape& shape, const qoPtrList<qocNoteChord*>& chords, int from,
                    int to, unsigned char bit, int& runStart, int& runEnd) {
  runStart = -1;
  for (int i = from; i <= to; ++i) {
    // Rests are skipped here, so a run starts at a note. For the values 8, rest, 8, rest and the
    // lowest bit, the run covers the first three chords, and the trailing rest is dropped at the
    // end.
    unsigned char mask = shape.beamMask(*chords.get(i));
    if ((mask & bit) && !(mask & 128)) {
      runStart = i;
      break;
    }
  }
  if (runStart < 0) return false;
  runEnd = runStart;
  while (runEnd < to) {
    unsigned char mask = shape.beamMask(*chords.get(runEnd + 1));
    if (!(mask & bit) && !(mask & 128)) break;
    ++runEnd;
  }
  while (runEnd > runStart && (shape.beamMask(*chords.get(runEnd)) & 128)) --runEnd;
  return true;
}

// Everything from an earlier call is deleted first, so segment and bracket pointers obtained
// before are invalid afterwards. The answer is true even when an allocation fails; the shape then
// just lacks that piece.
bool qocBeamShape::compute(int largestValue, qoPtrList<qocNoteChord*>& chords, int assigned) {
  clear();
  int n = chords.count();
  if (n == 0) return true;
  direction = decideDirection(chords, 0, n - 1, assigned);
  // A single chord gets a direction but no segment or bracket.
  if (n == 1) return true;
  int division = 1;
  // The first chord with a division other than 1 decides for the whole group.
  for (int i = 0; i < n; ++i) {
    if (chords.get(i)->division != 1) {
      division = chords.get(i)->division;
      break;
    }
  }
  // One whole note is enough to leave a group outside a tuplet without segments. Tuplets go on, as
  // they may still need a bracket.
  if (division == 1) {
    bool whole = false;
    for (int i = 0; i < n; ++i) {
      if (chords.get(i)->writtenValue == 1) whole = true;
    }
    if (whole) {
      // Whole notes have no stems to beam; their group stands up.
      direction = -1;
      for (int i = 0; i < n; ++i) chords.get(i)->ownDirection = -1;
      return true;
    }
  }
  // Beam starts (1) and ends (-1) per chord, shared by all levels.
  int* marks = new (std::nothrow) int[n]();
  if (!marks) {
    traceLog("E:%s:%d\n", "qocBeamShape", 3);
    return true;
  }
  int from = 0;
  // Covers the chords without gaps: the values 4, 8, 8, 4 give an unbeamed segment 0..0, a beamed
  // one 1..2 and an unbeamed one 3..3. A lone eighth becomes an unbeamed segment of its own.
  while (from < n) {
    int runStart, runEnd;
    if (!nextRun(*this, chords, from, n - 1, 1, runStart, runEnd)) {
      addSegment(segments, from, n - 1, 1);
      break;
    }
    if (runStart > from) addSegment(segments, from, runStart - 1, 1);
    if (runEnd > runStart) {
      marks[runStart] = 1;
      marks[runEnd] = -1;
    }
    addSegment(segments, runStart, runEnd, runEnd == runStart ? 1 : 0);
    from = runEnd + 1;
  }
  for (int s = 0; s < segments.count(); ++s) {
    qocBeamSegment* segment = segments.get(s);
    // Each segment decides for its own chords, so it can point another way than the group.
    segment->direction = decideDirection(chords, segment->firstChord, segment->lastChord, assigned);
    fitSegment(*segment, largestValue, chords);
  }
  if (division > 1) {
    bracket = new (std::nothrow) qocBeamSegment();
    if (!bracket) {
      traceLog("E:%s:%d\n", "qocBeamShape", 4);
    } else {
      bracket->firstChord = 0;
      bracket->lastChord = n - 1;
      // The bracket follows the direction of the whole group, even where single segments differ.
      bracket->direction = direction;
      bracket->isBracket = 1;
      bracket->bracketShown = bracketNeeded(chords) ? 1 : 0;
      fitBracket(*bracket, chords);
    }
  }
  // Level 0 is the segment's own beam, so lines are made only for levels 1 to 3, that is bits 2, 4
  // and 8. The longer beams come first because their marks decide where the stubs of the shorter
  // ones point.
  for (int level = 1; level <= 3; ++level) {
    unsigned char bit = (unsigned char)(1 << level);
    for (int s = 0; s < segments.count(); ++s) {
      qocBeamSegment* segment = segments.get(s);
      int at = segment->firstChord;
      int runStart, runEnd;
      while (at <= segment->lastChord &&
             nextRun(*this, chords, at, segment->lastChord, bit, runStart, runEnd)) {
        int kind = 0;
        if (runEnd == runStart) {
          // A lone shorter note points its stub back into the beam, or
          // forward when the beam starts at it.
          if (marks[runStart] == 1) {
            kind = 2;
          } else {
            marks[runStart] = -1;
            kind = 1;
          }
        } else {
          marks[runStart] = 1;
          marks[runEnd] = -1;
        }
        qocBeamLine* line = new (std::nothrow) qocBeamLine();
        if (!line) {
          traceLog("E:%s:%d\n", "qocBeamShape", 5);
        } else {
          line->kind = kind;
          line->firstChord = runStart;
          line->lastChord = runEnd;
          line->level = level;
          int before = segment->lines.count();
          segment->lines.append(line);
          if (segment->lines.count() == before) {
            delete line;
            traceLog("E:%s:%d\n", "qocBeamShape", 6);
          }
        }
        // Moving past the run lets one segment hold several lines at the same level; the loop's
        // bound stops it after the last chord.
        at = runEnd + 1;
      }
    }
  }
  delete[] marks;
  return true;
}
