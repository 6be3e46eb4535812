#pragma once
// A beam group of a bar: chords that belong together, first a window of
// the bar's beat structure while the note grouping fills it, then, once
// committed, a group of the bar with its number and its beam shape. The
// screen and the print layout read it to draw stems, beams and brackets.

#include "qoPtrList.h"
#include "qocBeamShape.h"

class qoPoint;
class qocDrawFontBase;
class qocNoteChord;

class qocBeamGroup {
public:
  // No chords, number 0, division 1.
  qocBeamGroup();
  qocBeamGroup(const qocBeamGroup&) = delete;
  qocBeamGroup& operator=(const qocBeamGroup&) = delete;
  // Deletes the chords (the shape goes with the group).
  virtual ~qocBeamGroup();
  // Deletes the chords. True.
  virtual bool deleteChords();
  // Stores and answers the largest written value of the chords that are
  // not all rests; of all chords when there is none.
  virtual int computeLargestValue();
  // Sorts each chord's members and places its dots and displaced heads for
  // the shape's direction. True.
  virtual bool layoutChords();
  // Stores n in the group, its chords and the items of their members
  // (the item's spareInt1 carries it). True.
  virtual bool setNumber(int n);
  // The first chord whose layout x is x; -1 when none.
  virtual int chordAtLayoutX(int x) const;
  // The shape's first segment holding the chord index; none when none.
  virtual qocBeamSegment* segmentOfChord(int index) const;
  // The device end points of a segment's beam drawn at (x, y) with the
  // font's head glyphs; false when a chord index or a head glyph is
  // missing.
  virtual bool beamEnds(qoPoint& start, qoPoint& end, int x, int y, const qocBeamSegment& segment,
                        qocDrawFontBase* metrics) const;
  // Where the chord's stem, drawn at (a, b), meets the segment's beam:
  // the stem x and the beam y there; false when beamEnds fails or the
  // chord's head has no glyph.
  virtual bool stemPointAt(int& y, int& x, int a, int b, const qocNoteChord& chord,
                           const qocBeamSegment& segment, qocDrawFontBase* metrics) const;
  // The pixel width of the chord's head glyph on the stem side; 0 for an
  // index outside the chords or a missing glyph.
  virtual int headWidth(int chordIndex, int direction, qocDrawFontBase* metrics) const;

  qoPtrList<qocNoteChord*> chords;  // owned
  int groupNumber;                  // 0 until committed
  int largestValue;                 // largest written value
  int division;                     // tuplet division of a tuplet group
  qocBeamShape shape;
  int depth;            // level in the subdivision tree, 0 top
  int unitDenominator;  // beat unit of the window; 0 takes every value
  int windowStart;      // ticks, inclusive
  int windowEnd;
  int shortestDuration;  // ticks (tuplet groups)
  unsigned char flagged;  // received a short chord; takes part in merging
};
