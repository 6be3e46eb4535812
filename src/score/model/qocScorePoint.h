#pragma once
// One point of a lyric entry (bar, tick and a third coordinate, for an
// entry's start or end its letter index) with the entry it was taken from.
// Points order lexicographically: bar, then tick, then value.

class qocScorePositionBase;

class qocScorePoint {
public:
  qocScorePoint();
  virtual ~qocScorePoint();
  // Bar, tick and value 0, no entry; true.
  virtual bool reset();
  // The entry's start bar and tick, the given value and the entry itself.
  // False (nothing changed) without an entry.
  virtual bool setFrom(qocScorePositionBase* entry, int value);
  // All four fields of other; true.
  virtual bool copy(const qocScorePoint& other);
  // Each coordinate in turn, bar first, is brought inside [low, high]; the
  // first one outside takes low's or high's from there on. True when
  // nothing changed.
  virtual bool clampBox(const qocScorePoint& low, const qocScorePoint& high);
  // A point before low becomes low, one after high becomes high (the
  // three coordinates, not the entry). True when nothing changed.
  virtual bool clampOrdered(const qocScorePoint& low, const qocScorePoint& high);
  // Bar and tick become other's when they lie before them; value and entry
  // stay. True when nothing changed.
  virtual bool raiseTo(const qocScorePoint& other);

  int bar;
  int tick;
  int value;
  qocScorePositionBase* position;  // not owned; none after reset
};
