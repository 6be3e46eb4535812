#pragma once
// One level of the beat-grouping editor behind the time-signature detail
// window: how the bar divides at the grain of one note value (eighths,
// sixteenths, thirty-seconds or sixty-fourths), and where the user made a
// group boundary at this level. qocSigGraphList holds one per level.
//
// Positions are 64ths of a whole note from the start of the bar (not
// position units, not ticks).

#include "qoPtrList.h"

// One segment of a level: start .. end.
class qocSigGraphItem {
public:
  // 0 .. 64.
  qocSigGraphItem();
  qocSigGraphItem(const qocSigGraphItem&) = delete;
  qocSigGraphItem& operator=(const qocSigGraphItem&) = delete;
  virtual ~qocSigGraphItem();
  virtual bool copyFrom(const qocSigGraphItem& other);
  // None (error 31) when it cannot be allocated.
  virtual qocSigGraphItem* clone() const;

  int start;
  int end;
};

// A group boundary made at one level.
class qocSigGraphMark {
public:
  // Position and extra 0.
  qocSigGraphMark();
  qocSigGraphMark(const qocSigGraphMark&) = delete;
  qocSigGraphMark& operator=(const qocSigGraphMark&) = delete;
  virtual ~qocSigGraphMark();
  virtual bool copyFrom(const qocSigGraphMark& other);
  // None (error 31) when it cannot be allocated.
  virtual qocSigGraphMark* clone() const;

  int position;
  int extra;  // copied with the mark; nothing reads it
};

class qocSigGraph {
public:
  // Unit 0, no segments, no marks.
  qocSigGraph();
  qocSigGraph(const qocSigGraph&) = delete;
  qocSigGraph& operator=(const qocSigGraph&) = delete;

  virtual ~qocSigGraph();
  virtual bool clearSegments();
  virtual bool clearMarks();
  // Some segment starts or ends at the position.
  virtual bool isBoundary(int position) const;
  // Cuts the first segment with start <= position <= end in two at the
  // position; at a boundary that segment ends there and an empty one
  // follows it. False when no segment holds the position (nothing
  // changes) or the second piece cannot be made (error 93).
  virtual bool split(int position);
  // The first segment that ends at the position takes the end of the one
  // after it, which goes. False when there is no such pair.
  virtual bool join(int position);
  // Kept sorted by position; false (error 142) without memory.
  virtual bool addMark(int position);
  // The first mark at the position, when there is one. True.
  virtual bool removeMark(int position);
  // Index of the first mark at the position; -1 when none.
  virtual int findMark(int position) const;
  // out becomes the marks (not owned) with first <= position <= last, in
  // order. True.
  virtual bool marksBetween(qoPtrList<qocSigGraphMark*>& out, int first, int last) const;

  int unit;  // the level's note value: 8, 16, 32 or 64
  qoPtrList<qocSigGraphItem*> segments;  // owned, in order, each starting where the last ended
  qoPtrList<qocSigGraphMark*> marks;     // owned, sorted by position
};
