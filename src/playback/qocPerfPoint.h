#pragma once
// One entry of a part sequence's position map: a position of the written
// bar (position units, as the score's items carry them, qocBar.h) and the
// tick (96 per quarter note, from the bar's start) at which the part plays
// it. This map is where a bar's positions turn into performance time.

class qocPerfPoint {
public:
  qocPerfPoint();
  qocPerfPoint(const qocPerfPoint&) = delete;
  qocPerfPoint& operator=(const qocPerfPoint&) = delete;
  virtual ~qocPerfPoint();
  // Both fields. True.
  virtual bool copyFrom(const qocPerfPoint& other);
  // None (logged) when it cannot be allocated.
  virtual qocPerfPoint* clone() const;

  short position;  // position units
  int tick;        // ticks from the bar's start
};
