#pragma once
// A slur as the performance sees it: one record per bar it crosses (the
// segments), joined by the performer into one record per slur. It shapes
// the velocities of the notes under it: a start shaping that fades from
// its amount to nothing over its length, and an end shaping that grows
// from nothing to its amount. Ticks count 96 per quarter note.

#include "qoPtrList.h"
#include "qocTypedValues.h"

class qocPerfNote;

// The base of the span records.
class qocPerfSpan {
public:
  qocPerfSpan();
  qocPerfSpan(const qocPerfSpan&) = delete;
  qocPerfSpan& operator=(const qocPerfSpan&) = delete;
  virtual ~qocPerfSpan();
  // The three fields here. True.
  virtual bool copyFrom(const qocPerfSpan& other);

  int spanKind;    // 2 for a slur
  int position;    // position units in its bar; 0 for later bars of a slur
  int passFilter;  // always 0
};

class qocPerfSlurRecord : public qocPerfSpan {
public:
  qocPerfSlurRecord();
  // Lets the notes go without deleting them.
  ~qocPerfSlurRecord() override;
  using qocPerfSpan::copyFrom;
  // None (logged) when it cannot be allocated; the copy is the full one.
  virtual qocPerfSlurRecord* clone() const;
  // Everything: the base, the fields below, both shapes and a list that
  // shares the note pointers. False when the list cannot grow.
  virtual bool copyFrom(const qocPerfSlurRecord& other);
  // Adds envelopeAt (the note's sounding start) to every note's velocity.
  // True.
  virtual bool shapeNotes();
  // The velocity change, -127..127, the slur gives a note that starts
  // sounding at the tick. The two shaping lengths are in 256ths of a
  // whole note; a slur shorter than both shortens each by the same amount,
  // to no less than one tick.
  virtual int envelopeAt(int tick) const;

  int performerIndex;
  int startTick;
  int endTick;
  double startFraction;  // where the segment begins within the slur
  double endFraction;
  int segmentIndex;      // 0 the slur's first bar; 1, 2 ... continue it
  unsigned char last;    // the slur's last segment
  unsigned char attackOn;
  unsigned char releaseOn;
  qocTypedValues attackShape;   // 1 length, 2 amount, 5 curvature
  qocTypedValues releaseShape;  // the same codes
  qoPtrList<qocPerfNote*> notes;  // not owned
};
