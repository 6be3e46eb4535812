#pragma once
// The clock of a loop pattern as the performance uses it: a timeline loop
// event owns one, the output targets set its rate and tempo when the event
// is due and hand it the notes of its part while it is the part's active
// loop. The sequencer engine that strikes the pattern's steps joins with
// the loop sequencer; until then a clock keeps its patterns (entries) and
// the notes it was handed, in order. It runs on the thread of the target
// that feeds it and takes no lock.

#include "qoPtrList.h"
#include "qocLoopPatternTarget.h"

class qocPartSound;

// One pattern row of a clock: the sound setting its steps strike.
class qocLoopClockEntry {
public:
  qocLoopClockEntry();
  qocLoopClockEntry(const qocLoopClockEntry&) = delete;
  qocLoopClockEntry& operator=(const qocLoopClockEntry&) = delete;
  virtual ~qocLoopClockEntry();
  // None when it cannot be allocated.
  virtual qocLoopClockEntry* clone() const;
  qocPartSound* output;       // not owned
  qocLoopEventList* events;  // not owned
};

class qocLoopClock : public qocLoopPatternTarget {
public:
  // A note handed to the clock: now (frame -1) or at a sample frame.
  struct note {
    const void* destination;  // the channel's sound setting
    int frame;
    int key;
    int velocity;
    int flags;
    bool on;
  };
  // Notes kept until the sequencer takes them; more are dropped.
  static constexpr int noteCapacity = 64;

  // Rate 44100.0, tempo 120.0, no entries, no notes.
  qocLoopClock();
  qocLoopClock(const qocLoopClock&) = delete;
  qocLoopClock& operator=(const qocLoopClock&) = delete;
  // Deletes the entries.
  ~qocLoopClock() override;

  // Empties this clock, then appends a clone of every entry of other;
  // false when a clone cannot be made.
  virtual bool copy(const qocLoopClock& other);
  // Deletes every entry and forgets the notes; true.
  bool clear() override;
  // A pattern row striking the setting (not owned), as addEntry.
  virtual bool addRow(qocPartSound* output);
  // A pattern row of those events (not owned) striking the setting.
  bool addRow(qocPartSound* output, qocLoopEventList* events) override;
  bool setTicksPerQuarter(int ticks) override;
  // As setSampleRate.
  bool setRate(double rate) override;
  // The rows are not played yet. True.
  bool advance(int n) override;
  // Takes the entry, appended; false (deleted) when the list cannot grow.
  virtual bool addEntry(qocLoopClockEntry* entry);
  virtual int patternCount() const;
  // Frames per second; rewinds the patterns and forgets the notes. True.
  virtual bool setSampleRate(double rate);
  // Quarter notes per minute. True.
  bool setTempo(double bpm) override;
  // Notes of the part now (MIDI output) and at a frame (audio output);
  // false when the clock is full.
  virtual bool noteOn(const void* destination, int key, int velocity);
  virtual bool noteOff(const void* destination, int key, int velocity);
  virtual bool noteOnAt(const void* destination, int frame, int key, int velocity, int flags);
  virtual bool noteOffAt(const void* destination, int frame, int key, int velocity);

  qoPtrList<qocLoopClockEntry*> entries;  // owned
  double rate;
  double tempo;
  int ticksPerQuarter;
  note notes[noteCapacity];
  int noteCount;

private:
  bool keep(const note& handed);
};
