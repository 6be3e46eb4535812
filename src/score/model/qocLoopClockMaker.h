#pragma once
// Makes the clock that previews a loop pattern: the clock's class lives in
// the playback, above the score. The application installs the
// implementation; with none installed nothing can be previewed.

#include "qoInstalled.h"

class qocLoopPatternTarget;

class qocLoopClockMaker : public qoInstalled<qocLoopClockMaker> {
public:
  virtual ~qocLoopClockMaker() = default;
  // A new clock at its defaults, the caller's; none when it cannot be made.
  virtual qocLoopPatternTarget* makeClock() = 0;
};
