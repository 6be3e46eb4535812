#pragma once
// One side of a lyric entry kept for undo: a bar, a position in position
// units, the value kept with that side, and the entry it was taken from
// (not owned; only a reference for the one who reads the range back).

class qocScorePositionBase;

class qocScoreRange {
public:
  qocScoreRange();
  qocScoreRange(int bar, int position, int value, qocScorePositionBase* entry);
  virtual ~qocScoreRange();
  // Every field of other. True.
  virtual bool copyFrom(const qocScoreRange& other);

  int bar;
  int position;
  int value;
  qocScorePositionBase* entry;  // not owned
};
