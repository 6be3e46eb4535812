#pragma once
// The loop-sequencer patterns a score keeps (in memory only): the pattern
// list a loop item names its pattern from, the panel's two flags, and the
// clock that previews a pattern. A new or loaded score starts with the
// default pattern.

#include "qoLock.h"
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
  // clock, and for a tempo or rate that is not above 0: the clock's times
  // would not move forward. Interface thread.
  virtual bool start(const qocLoopPattern* pattern, double tempo, double rate);
  virtual bool stop();
  // Plays the next n time units of the preview; false while stopped and
  // (logged) for n below 0. The output thread, one call per block.
  virtual bool advance(int n);
  // The preview clock, made on first use by the installed
  // qocLoopClockMaker; none without one.
  virtual qocLoopPatternTarget* previewClock();
  // The step the running preview has reached, 0 .. steps - 1: the last
  // whose start the advanced time units have passed. -1 while stopped,
  // before the first unit and for a pattern without a step length.
  virtual int previewStep();
  // Seconds the running preview has played since start; 0 while stopped.
  virtual double previewSeconds();

  qocLoopPatternList patterns;
  bool showParameters;
  bool scoreFlag;
  bool stopped;

private:
  qocLoopPatternTarget* preview;  // owned
  // Held by start, stop, clearPatterns and reset on the interface thread
  // and by advance on the output thread: a block never plays a clock that
  // is being refilled or emptied.
  qoLock previewLock;
  // The step is worked out from the units played since start and the
  // started pattern's step length in units and step count, taken at start
  // so that editing the pattern meanwhile does not move it; resolution,
  // steps per beat, tempo and rate enter only through the step length.
  double previewUnits;
  double previewStepUnits;
  int previewSteps;
  double previewRate;
};
