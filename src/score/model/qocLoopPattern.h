#pragma once
// A loop pattern: its meter, its tracks in playing order, the resolution
// of its events and the beat clicks; it fills a loop clock with one row
// per event list. The pattern list numbers its patterns 1, 2, 3, ... for
// the loop items that name them.

#include "qoStr.h"
#include "qocLoopEvent.h"
#include "qocLoopOwnList.h"
#include "qocLoopTrack.h"

class qocLoopPatternTarget;
class qocPartSoundList;

class qocLoopMeter {
public:
  qocLoopMeter();
  virtual ~qocLoopMeter();
  // 16 steps, 4 per beat. True.
  virtual bool reset();

  int steps;
  int stepsPerBeat;
};

class qocLoopPattern {
public:
  qocLoopPattern();
  qocLoopPattern(const qocLoopPattern&) = delete;
  qocLoopPattern& operator=(const qocLoopPattern&) = delete;
  virtual ~qocLoopPattern();
  // Empty name, meter 16 and 4, resolution 96; tracks and clicks stay.
  virtual bool reset();
  // Name, meter, tracks, resolution and clicks, so a duplicate plays
  // alike; false when a copy cannot be made.
  virtual bool copyFrom(const qocLoopPattern& other);
  virtual qocLoopPattern* clone() const;
  // Every track takes the pattern's meter.
  virtual bool applyMeter();
  // New clicks and appended step events at the resolution (ticks per
  // quarter). Fewer than 1 step per beat has no step length: no events,
  // false (logged).
  virtual bool buildEvents(int ticksPerQuarter);
  // Empties the clock, then a row of the clicks (on the first built-in
  // setting of clickSettings) and one per track with a sound target.
  virtual bool fillClock(qocLoopPatternTarget* clock) const;
  // As fillClock, but only the tracks of that name when it is not empty.
  virtual bool fillClockForTrack(qocLoopPatternTarget* clock, qoStr trackName) const;

  qoStr name;
  qocLoopMeter meter;
  qocLoopTrackList tracks;
  int resolution;
  qocLoopEventList clicks;
  // The score's built-in settings, the first of which the click row names
  // (not owned; none in a pattern outside a score).
  const qocPartSoundList* clickSettings;
};

class qocLoopPatternList : public qocLoopOwnList<qocLoopPattern> {
public:
  qocLoopPatternList();
  // A pattern taken in is given this list's clickSettings.
  qocLoopPattern* insert(int index, qocLoopPattern* pattern) override;
  virtual bool copyFrom(const qocLoopPatternList& other);
  virtual qocLoopPatternList* clone() const;
  // The first pattern of that name (byte for byte; an empty text names
  // none), else the pattern numbered by the text (1 the first); none for
  // 0, an empty or a non-numeric text and a number past the list.
  virtual qocLoopPattern* find(qoStr text) const;
  // Every track of every pattern switches its sound reference. True.
  virtual bool setSoundKind(int kind);

  const qocPartSoundList* clickSettings;  // not owned
};
