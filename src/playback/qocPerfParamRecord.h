#pragma once
// One performance change of one part over a span of ticks (96 per quarter
// note): kind 1..50 ramps from fromValue to toValue between startTick and
// endTick. A change that crosses bars is cut into one record per bar, each
// telling which fraction of the whole change it covers. Kind 1 marks a
// snapshot point of the change tracker.

class qocPerfParamRecord {
public:
  // Every field 0, but endFraction 1.0.
  qocPerfParamRecord();
  qocPerfParamRecord(const qocPerfParamRecord&) = delete;
  qocPerfParamRecord& operator=(const qocPerfParamRecord&) = delete;
  virtual ~qocPerfParamRecord();
  // Every field but passFilter, which becomes 0: a copy belongs to every
  // pass until the assembly says otherwise. True.
  virtual bool copyFrom(const qocPerfParamRecord& other);
  // None (logged) when it cannot be allocated.
  virtual qocPerfParamRecord* clone() const;

  int performerIndex;    // 0 the conductor
  int kind;              // 1..50
  int detail;            // extra value of a point change
  int startTick;
  int endTick;           // equal to startTick for a change at one point
  int fromValue;
  int toValue;
  int curvature;         // the ramp's bend; the tracker uses it / -100
  double startFraction;  // 0.0..1.0 within the whole change
  double endFraction;
  int endMode;           // 1 the final value stays, 2 back to 0, 0 unset
  unsigned char priority;  // larger first among records at one tick
  int sortKey1;          // the direction's bar index (a snapshot's key)
  int sortKey2;          // the direction's position in its bar
  unsigned char passFilter;  // bit n-1: pass n of a repeated bar
};
