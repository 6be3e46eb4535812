#pragma once
// One row of a loop clock: walks the row's events in a loop and, at every
// step start, strikes again on its sound setting the notes held at that
// moment. Notes arrive at once (added, released) or scheduled in the
// queue; they take effect at the first step start of the window they
// fall in. It runs on the thread of the output that owns the clock.

#include <cstdint>

#include "qocLoopNoteSet.h"
#include "qocLoopQueue.h"

class qocLoopEvent;
class qocLoopEventList;
class qocPartSound;

class qocLoopSequencer {
public:
  static constexpr int queueSize = 64;

  // Output and events none, no notes, lamp dark, 64 queue entries.
  qocLoopSequencer();
  qocLoopSequencer(const qocLoopSequencer&) = delete;
  qocLoopSequencer& operator=(const qocLoopSequencer&) = delete;

  // The next event of the row; at the row's end a new pass starts one
  // loop length later. False for an empty row.
  virtual bool fetchNext();
  // Note-on at t for every sounding note. False without an output.
  virtual bool strikeAll(int t);
  // Note-off at t for every released note. False without an output.
  virtual bool silenceReleased(int t);
  // A step start at t: the sounding notes end, the released ones leave,
  // the added ones join, and every sounding note starts again. False
  // without an output (the note sets untouched).
  virtual bool retrigger(int t);
  virtual ~qocLoopSequencer();
  // Back to the state after construction. True.
  virtual bool reset();
  // Output, events, walk position, loop length, lamp and note sets; the
  // queue is not copied. True.
  virtual bool copyFrom(const qocLoopSequencer& other);
  // None when it cannot be made.
  virtual qocLoopSequencer* clone() const;
  // One lamp step down when the lamp interval has passed since the last
  // one; false when it has not.
  virtual bool decayLamp();
  // The setting struck (not owned) and the row walked (not owned). True.
  virtual bool bind(qocPartSound* output, qocLoopEventList* events);
  // New event times from the time base; the walk is not rewound. False
  // without a row.
  virtual bool recompute(double tempo, double ticksPerQuarter, double rate);
  // Rewinds the row, empties the note sets and the queue. False without a
  // row, and (logged) for a row with events whose loop length is not above
  // 0, which could never be left.
  virtual bool startRow(double tempo, double ticksPerQuarter, double rate);
  // Plays the events in [start, end). False for a row not started.
  virtual bool process(double start, double end);
  virtual bool noteOnNow(int x, int note, int velocity);
  virtual bool noteOffNow(int x, int note, int y);
  // A note start or end at time (in the clock's units); a start that
  // finds the queue full is dropped (false), an end is released at once.
  virtual bool scheduleNoteOn(int x, int time, int note, int velocity, int extra);
  virtual bool scheduleNoteOff(int x, int time, int note, int velocity);
  // The scheduled changes due before end go to added and released; false
  // when none is waiting.
  virtual bool applyDueChanges(double start, double end);

  qocPartSound* output;       // not owned
  qocLoopEventList* events;  // not owned
  int eventCount;
  int nextIndex;
  qocLoopEvent* currentEvent;  // not owned
  double base;
  double nextTime;
  double loopLength;
  qocLoopQueue queue;
  qocLoopNoteSet sounding;
  qocLoopNoteSet released;
  qocLoopNoteSet added;
  int lampInterval;   // ms
  uint32_t lampTime;  // qoTimeMs of the last decay
  double lampLevel;   // 0.0 ... 1.0, written by the playing thread
  double lampStep;
};
