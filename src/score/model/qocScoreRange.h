#pragma once
// One side of a lyric entry kept for undo: a bar, a position in position
// units, the value kept with that side (the entry's text index there), and
// the entry it was taken from (not owned; only a reference for the one who
// reads the range back, and it may be gone by then).

class qocScorePositionBase;

class qocScoreRange {
public:
  // Every field 0, no entry.
  qocScoreRange();
  qocScoreRange(int bar, int position, int value, qocScorePositionBase* entry);
  virtual ~qocScoreRange();
  // Every field of other. True.
  virtual bool copyFrom(const qocScoreRange& other);
  // The four fields at once. True.
  virtual bool set(int barIndex, int positionValue, int thirdValue, qocScorePositionBase* from);

  int bar;
  int position;
  int value;
  qocScorePositionBase* entry;  // not owned
};
