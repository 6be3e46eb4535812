#pragma once
// What one part produced in one bar: its notes, parameter, slur and loop
// records, and its position map, which says at which tick (96 per quarter
// note, from the bar's start) each written position (position units) is
// played. The queries here are how a bar's positions become ticks.

#include "qoPtrList.h"

class qocPerfLoopRecord;
class qocPerfNote;
class qocPerfParamRecord;
class qocPerfPoint;
class qocPerfSlurRecord;

class qocPerfPartSequence {
public:
  qocPerfPartSequence();
  qocPerfPartSequence(const qocPerfPartSequence&) = delete;
  qocPerfPartSequence& operator=(const qocPerfPartSequence&) = delete;
  // clearAll.
  virtual ~qocPerfPartSequence();

  // Deletes every record; passMarks stays. True.
  virtual bool clearAll();
  // A kind-1 snapshot point at the tick, keyed by the bar index. The new
  // record; none (logged) when it cannot be made.
  virtual qocPerfParamRecord* addSnapshot(int performerIndex, unsigned char priority, int barIndex,
                                          int position, int tick);
  // A change to the value at one tick. None (logged) when it cannot be
  // made.
  virtual qocPerfParamRecord* addPointChange(int performerIndex, unsigned char priority, int position,
                                             int tick, int kind, int detail, int value);
  // A ramp over the ticks; none (and no record) when the end lies before
  // the start.
  virtual qocPerfParamRecord* addRangeChange(int performerIndex, int startTick, int endTick, int kind,
                                             int position, int fromValue, int toValue, int curvature);
  virtual qocPerfPoint* addPoint(int position, int tick);
  // The upper voice (-1) plays at upperTick, the lower (1) at lowerTick; a
  // note without either voice counts as the upper one, its default.
  virtual qocPerfPoint* addVoicePoint(int position, int upperTick, int lowerTick, int voice);
  // The tick of the first point at or after the position; fallback when
  // none.
  virtual int tickAtOrAfter(int position, int fallback) const;
  // The tick of the last point before the position; 0 when none.
  virtual int tickBefore(int position) const;
  // Where a slur starting at the position begins: tickAtOrAfter when a
  // note stands at or after it, else the fallback.
  virtual int slurStartTick(int position, int fallback) const;
  // Where a slur ending at the position ends: the written start of the
  // earliest note after it that follows a note at or before it (fallback
  // when none follows); 0 when no note stands at or before it.
  virtual int slurEndTick(int position, int fallback) const;

  qoPtrList<qocPerfLoopRecord*> loopRecords;    // all owned
  qoPtrList<qocPerfParamRecord*> paramRecords;
  qoPtrList<qocPerfSlurRecord*> slurRecords;
  qoPtrList<qocPerfNote*> notes;                // in position order
  qoPtrList<qocPerfPoint*> points;              // in the order added
  unsigned char passMarks;  // OR of the bar's "x" items' pass bytes
};
