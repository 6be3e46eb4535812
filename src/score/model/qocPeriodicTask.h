#pragma once
// One task of the periodic task list: run at most once per interval while
// not suspended. The base task does nothing when run.

#include <cstdint>

class qocPeriodicTask {
public:
  // Kind 0, every 1000 ms, not suspended, never run.
  qocPeriodicTask();
  virtual ~qocPeriodicTask();
  // Nothing here.
  virtual void run();

  int32_t kind;      // 0 plain task, 1 window redraw task
  int32_t interval;  // milliseconds between runs
  int32_t suspended; // nonzero: skipped
  int32_t lastRun;   // millisecond clock of the last run
};
