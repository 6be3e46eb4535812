#pragma once
// What a loop pattern is played by: the performance's loop clock,
// declared here because the score lies below the playback. A pattern
// fills it with one row per event list; its owner sets the time base and
// moves it through time.

class qocLoopEventList;
class qocPartSound;

class qocLoopPatternTarget {
public:
  virtual ~qocLoopPatternTarget() {}
  // Deletes every row. True.
  virtual bool clear() = 0;
  // Ticks per quarter note of the rows' events.
  virtual bool setTicksPerQuarter(int ticks) = 0;
  // A row playing the events (not owned) on the setting (not owned; none
  // for a row that strikes nothing); false when it cannot be kept.
  virtual bool addRow(qocPartSound* output, qocLoopEventList* events) = 0;
  // Time units per second; rewinds every row.
  virtual bool setRate(double rate) = 0;
  // Quarter notes per minute.
  virtual bool setTempo(double tempo) = 0;
  // Plays the next n time units.
  virtual bool advance(int n) = 0;
};
