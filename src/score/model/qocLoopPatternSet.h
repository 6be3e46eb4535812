#pragma once
// The loop-sequencer patterns a score keeps. The patterns, their editing
// and their sound kind come with the loop sequencer; the score only makes,
// resets and keeps the set.

class qocLoopPatternSet {
public:
  qocLoopPatternSet();
  qocLoopPatternSet(const qocLoopPatternSet&) = delete;
  qocLoopPatternSet& operator=(const qocLoopPatternSet&) = delete;
  virtual ~qocLoopPatternSet();
  // The set of a new score. True.
  virtual bool reset();
  // The sound-source kind the patterns play through (1 MIDI modules, 2
  // built-in source); stored unchecked, kept by reset. True.
  virtual bool setSoundKind(int kind);

  int soundKind;
};
