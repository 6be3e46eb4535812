#pragma once
// The clock that plays one loop pattern: one sequencer per event row (the
// beat clicks first, then one per track with a sound), a common time base
// and a position. A timeline loop event owns one, as does the pattern
// set's preview. The output that owns it moves it through time in windows
// of its own time units (audio frames, or the MIDI output's steps) and
// hands it the notes of the part whose active loop it is; all of that runs
// on that output's thread.

#include "qocLoopOwnList.h"
#include "qocLoopPatternTarget.h"
#include "qocLoopSequencer.h"

class qocLoopClock : public qocLoopPatternTarget {
public:
  // 96 ticks per quarter, tempo 120.0, rate 44100.0 (set through setRate).
  qocLoopClock();
  qocLoopClock(const qocLoopClock&) = delete;
  qocLoopClock& operator=(const qocLoopClock&) = delete;
  ~qocLoopClock() override;

  // Clears, then appends a clone of every sequencer of other; the time
  // base and the position stay. False (logged) when a clone cannot be made.
  virtual bool copyFrom(const qocLoopClock& other);
  // A clock at the defaults with other's sequencers; none when it cannot
  // be made.
  virtual qocLoopClock* clone() const;
  // No master; every sequencer deleted. True.
  bool clear() override;
  // A new sequencer bound to the setting and the row, appended; none
  // (logged) when it cannot be made.
  virtual qocLoopSequencer* addSequencer(qocPartSound* output, qocLoopEventList* events);
  // Owning-list operations: append and insert take the sequencer (deleted
  // when it cannot be kept, none answered); take gives it up.
  virtual qocLoopSequencer* append(qocLoopSequencer* sequencer);
  virtual qocLoopSequencer* insert(int index, qocLoopSequencer* sequencer);
  virtual qocLoopSequencer* at(int index) const;
  virtual qocLoopSequencer* take(int index);
  virtual bool deleteAt(int index);
  virtual int indexOf(const qocLoopSequencer* sequencer) const;
  virtual int count() const;
  // Position 0, the first sequencer becomes the master, and every row
  // starts again at this rate (time units per second). True.
  bool setRate(double rate) override;
  // Quarter notes per minute; every row's event times follow without
  // rewinding. True.
  bool setTempo(double tempo) override;
  // The master's lamp, 0.0 without one.
  virtual double beatLevel() const;
  // Every sequencer's lamp decays. True.
  virtual bool decayLamps();
  // Plays the window from the position n units on; the position follows.
  bool advance(int n) override;
  // Plays the window [start, end) on every sequencer; the position stays.
  virtual bool process(double start, double end);
  virtual bool noteOnNow(int x, int note, int velocity);
  virtual bool noteOffNow(int x, int note, int y);
  virtual bool scheduleNoteOn(int x, int time, int note, int velocity, int extra);
  virtual bool scheduleNoteOff(int x, int time, int note, int velocity);

  // As addSequencer; false when it cannot be made.
  bool addRow(qocPartSound* output, qocLoopEventList* events) override;
  bool setTicksPerQuarter(int ticks) override;

  qocLoopOwnList<qocLoopSequencer> sequencers;
  qocLoopSequencer* master;  // the first sequencer, or none
  int ticksPerQuarter;
  double rate;
  double tempo;
  double position;
};
