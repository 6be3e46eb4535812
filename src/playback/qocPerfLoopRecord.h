#pragma once
// A loop-sequencer item in force from a tick (96 per quarter note, from
// the bar's start while it lies in a bar sequence), with its own copy of
// the pattern's clock.

#include "qocLoopClock.h"

class qocItemLoop;
class qocPartPerformer;

class qocPerfLoopRecord {
public:
  qocPerfLoopRecord();
  qocPerfLoopRecord(const qocPerfLoopRecord&) = delete;
  qocPerfLoopRecord& operator=(const qocPerfLoopRecord&) = delete;
  virtual ~qocPerfLoopRecord();
  // The four fields and a copy of the clock; false when the clock cannot
  // be copied.
  virtual bool copyFrom(const qocPerfLoopRecord& other);
  // None (logged) when it cannot be allocated or copied.
  virtual qocPerfLoopRecord* clone() const;

  qocLoopClock clock;
  int performerIndex;
  int tick;
  qocItemLoop* loopItem;         // not owned
  qocPartPerformer* performer;   // not owned
};
