#pragma once
// One contour of a staff row while a printed line is laid out: the upper
// contour is everything already placed over the staff seen from above,
// the lower one the same seen from below. Each symbol placed next rests on
// it, so nothing collides; the same segments give the row's height above
// and depth below its origin. x is the page x, y grows downward from the
// staff origin. (The older print summary calls this the staff's profile.)

#include "qoPoint.h"
#include "qoPtrList.h"

// One straight piece of a contour, made only by its contour.
class qocLayoutOutlineSegment {
public:
  // Key 0, no bars (-1, -1), both points (0, 0).
  qocLayoutOutlineSegment();
  qocLayoutOutlineSegment(const qocLayoutOutlineSegment&) = delete;
  qocLayoutOutlineSegment& operator=(const qocLayoutOutlineSegment&) = delete;
  virtual ~qocLayoutOutlineSegment();

  // Key, bar range and both points of other. True.
  virtual bool copyFrom(const qocLayoutOutlineSegment& other);
  // The bar ranges share a bar.
  bool overlapsBars(int first, int last) const;

  // 1 for continuations of beams and tuplet brackets and stem-tip caps,
  // which only placements asking for key 1 look at; 0 otherwise.
  int key;
  int firstBar;  // range of the print layout's bar indexes it belongs to
  int lastBar;
  qoPoint start;  // normally left of end; start == end is allowed
  qoPoint end;
};

class qocLayoutOutline {
public:
  qocLayoutOutline();
  qocLayoutOutline(const qocLayoutOutline&) = delete;
  qocLayoutOutline& operator=(const qocLayoutOutline&) = delete;
  virtual ~qocLayoutOutline();

  // Deletes every segment. True.
  virtual bool clear();
  // Becomes a copy of other. True.
  virtual bool assign(const qocLayoutOutline& other);
  // Appends a copy of every segment of other. False when one cannot be
  // allocated (those before stay).
  virtual bool merge(const qocLayoutOutline& other);
  // A new segment for the single bar, for the caller to fill; none when it
  // cannot be allocated. Never reuses a segment.
  virtual qocLayoutOutlineSegment* segmentForBar(int bar);
  // A new key-0 segment at (0, 0)-(0, 0) over the bars; none without memory.
  virtual qocLayoutOutlineSegment* appendSegment(int firstBar, int lastBar);
  // How far the contour rises above y = 0 over the bars: the largest
  // max(floor, -y) over the ends of every overlapping segment, whatever its
  // key; 0 when none overlaps.
  virtual int heightAbove(int firstBar, int lastBar, int floor) const;
  // The same below: the largest max(floor, y); 0 when none overlaps.
  virtual int depthBelow(int firstBar, int lastBar, int floor) const;
  // The vertical move (negative = up) that puts shape on top of this
  // contour and at least limit above y = 0. Segments of key 0 always
  // count, those of another key only when key asks for it. 0 for a shape
  // without segments: it stays where it is.
  virtual int shiftAbove(const qocLayoutOutline& shape, int limit, int key) const;
  // The mirror image below (positive = down).
  virtual int shiftBelow(const qocLayoutOutline& shape, int limit, int key) const;

  int count() const { return segments.count(); }
  qocLayoutOutlineSegment* segment(int i) const { return segments.get(i); }

  qoPtrList<qocLayoutOutlineSegment*> segments;  // owned; insertion order

private:
  qocLayoutOutlineSegment* addNew(int firstBar, int lastBar);
};
