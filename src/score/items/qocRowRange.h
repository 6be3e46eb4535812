#pragma once
// The value range of an item's property row. A value set through a
// parameter, a parameter point, a property key or an item text is held to
// the range of the row that edits it, so the narrower field of the stored
// record keeps what was set (a hold of 300 is stored as 127, not as its
// low byte). Reading a record keeps what it holds.

class qocRampValues;

class qocRowRange {
public:
  qocRowRange(int minimum, int maximum);

  // value held to minimum..maximum.
  int clamp(int value) const;
  // Points 3 (start) and 4 (end) take the value held to the range, 5 (the
  // curve rate) held to -100..100 as the curve fields edit it; other points
  // change nothing. True.
  bool setPoint(qocRampValues& ramp, int point, int value) const;

  int minimum;
  int maximum;
};
