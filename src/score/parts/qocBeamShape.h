#pragma once
// The stem direction and beam layout of a beam group: segments of
// consecutive chords that carry one primary beam (or none), the secondary
// beams and stubs inside them, and the tuplet bracket. Rows as for chords;
// direction -1 stems up (beam above), 1 down.

#include "qoPtrList.h"

class qocNoteChord;

// One secondary beam or stub of a segment.
class qocBeamLine {
public:
  qocBeamLine();
  qocBeamLine(const qocBeamLine&) = delete;
  qocBeamLine& operator=(const qocBeamLine&) = delete;
  virtual ~qocBeamLine();

  int kind;  // 0 beam from first to last chord, 1 stub backwards, 2 stub forwards
  int firstChord;  // indexes into the group's chords
  int lastChord;
  int level;  // 1 second beam (16ths), 2 third (32nds), 3 fourth (64ths)
};

// A stretch of a group's chords under one primary beam, or the bracket.
class qocBeamSegment {
public:
  qocBeamSegment();
  qocBeamSegment(const qocBeamSegment&) = delete;
  qocBeamSegment& operator=(const qocBeamSegment&) = delete;
  // Deletes the lines.
  virtual ~qocBeamSegment();

  qoPtrList<qocBeamLine*> lines;  // owned
  int firstChord;                 // indexes into the group's chords
  int lastChord;
  int direction;
  int startRow;  // beam (or bracket) row at the first and the last chord
  int endRow;
  int startAdjust;  // device units added to the end points' y by beamEnds
  int endAdjust;
  unsigned char unbeamed;  // no primary beam (also a beamed run of one chord)
  unsigned char isBracket;
  unsigned char bracketShown;
};

class qocBeamShape {
public:
  // No segments, no bracket, direction -1.
  qocBeamShape();
  qocBeamShape(const qocBeamShape&) = delete;
  qocBeamShape& operator=(const qocBeamShape&) = delete;

  // The beam levels a chord takes part in: bit 1 eighth, 2 sixteenth, 4
  // 32nd, 8 64th; 128 for a chord of rests only.
  virtual unsigned char beamMask(const qocNoteChord& chord) const;
  // -1 or 1 for the chords first..last and the engine's assigned direction
  // (0 free, 1 up, 2 down).
  virtual int decideDirection(const qoPtrList<qocNoteChord*>& chords, int first, int last,
                              int assigned) const;
  // Up when the extreme rows lie mainly below the middle line, else down.
  virtual int directionByRows(const qoPtrList<qocNoteChord*>& chords, int first, int last) const;
  // The beam rows of a segment from its chords' stem ends. True.
  virtual bool fitSegment(qocBeamSegment& segment, int largestValue,
                          const qoPtrList<qocNoteChord*>& chords);
  // Slants the segment through the chord at anchorPosition, at most 3 rows
  // end to end. True.
  virtual bool slopeSegment(qocBeamSegment& segment, int anchorPosition,
                            const qoPtrList<qocNoteChord*>& chords);
  // The bracket rows outside every chord and beam of the group. True.
  virtual bool fitBracket(qocBeamSegment& bracket, const qoPtrList<qocNoteChord*>& chords);
  // Keeps the beam reaching the middle line and clear of its rests; the
  // bracket at least 4 rows from the middle line. True.
  virtual bool clampSegment(qocBeamSegment& segment, const qoPtrList<qocNoteChord*>& chords);
  // A tuplet bracket is drawn unless every chord is a beamed note.
  virtual bool bracketNeeded(const qoPtrList<qocNoteChord*>& chords) const;
  // Deletes the segments and the bracket.
  virtual ~qocBeamShape();
  // Deletes the segments and the bracket. True.
  virtual bool clear();
  // The whole layout of the chords; fills their stem ends and bracket
  // extents. True.
  virtual bool compute(int largestValue, qoPtrList<qocNoteChord*>& chords, int assigned);

  qoPtrList<qocBeamSegment*> segments;  // owned, in chord order
  int direction;
  qocBeamSegment* bracket;  // owned; none without a tuplet
};
