#pragma once
// The loop-sequencer patterns a score keeps (in memory only): the pattern
// list a loop item names its pattern from, the panel's two flags, and the
// clock that previews a pattern. A new or loaded score starts with the
// default pattern.

#include "qocLoopPattern.h"

class qocLoopPatternTarget;

class qocLoopPatternSet {
public:
  qocLoopPatternSet();
  qocLoopPatternSet(const qocLoopPatternSet&) = delete;
  qocLoopPatternSet& operator=(const qocLoopPatternSet&) = delete;
  // Deletes the patterns and the preview clock.
  virtual ~qocLoopPatternSet();
  // showParameters true, scoreFlag false, stopped. True.
  virtual bool reset();
  // Deletes every pattern. True.
  virtual bool clearPatterns();
  // The patterns become the one default pattern: unnamed, 16 steps of 4
  // per beat at resolution 96, tracks "chord", "bass", "dr", "dr" with
  // every step on; false (logged) when it cannot be made.
  virtual bool buildDefault();
  virtual bool setSoundKind(int kind);
  // Stops, fills the preview clock from the pattern, sets its rate, then
  // its tempo, and runs. False (stopped, logged) without a pattern or a
  // clock.
  virtual bool start(const qocLoopPattern* pattern, double tempo, double rate);
  virtual bool stop();
  // Plays the next n time units of the preview; false while stopped.
  virtual bool advance(int n);
  // The preview clock, made on first use by the installed
  // qocLoopClockMaker; none without one.
  virtual qocLoopPatternTarget* previewClock();

  qocLoopPatternList patterns;
  bool showParameters;
  bool scoreFlag;
  bool stopped;

private:
  qocLoopPatternTarget* preview;  // owned
};
