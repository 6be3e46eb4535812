#pragma once
// A place taken from a lyric entry for the undo history: a bar index, a
// position in position units, one value kept with that place (the entry's
// text index there) and the entry it was taken from.

class qocScorePositionBase;

class qocScoreRange {
public:
  // Every field 0, no entry.
  qocScoreRange();
  virtual ~qocScoreRange();
  // The four fields of other. True.
  virtual bool copyFrom(const qocScoreRange& other);
  // The four fields at once. True.
  virtual bool set(int barIndex, int positionValue, int thirdValue, qocScorePositionBase* from);

  int bar;
  int position;
  int value;
  qocScorePositionBase* entry;  // not owned; may be gone when the range is read
};
