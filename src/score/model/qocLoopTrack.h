#pragma once
// A track of a loop pattern: its sound target (the active setting of its
// sound reference), its steps and the step events derived from them.

#include "qoStr.h"
#include "qocLoopEvent.h"
#include "qocLoopOwnList.h"
#include "qocLoopStep.h"
#include "qocPartSoundRef.h"

class qocLoopMeter;

class qocLoopTrack {
public:
  qocLoopTrack();
  qocLoopTrack(const qocLoopTrack&) = delete;
  qocLoopTrack& operator=(const qocLoopTrack&) = delete;
  virtual ~qocLoopTrack();
  // Nothing to reset; true.
  virtual bool reset();
  // Name, sound reference, steps and events, so a duplicate plays alike;
  // false when a copy cannot be made.
  virtual bool copyFrom(const qocLoopTrack& other);
  virtual qocLoopTrack* clone() const;
  // As many steps as the meter, the old ones kept up to both counts, the
  // added ones at their defaults.
  virtual bool applyMeter(const qocLoopMeter& meter);
  // A step start and a step end of ticksPerStep ticks for every step that
  // is on, appended; the length becomes steps × ticksPerStep.
  virtual bool appendStepEvents(int ticksPerStep);

  qocPartSoundRef soundRef;
  qocLoopStepList steps;
  qocLoopEventList events;
  qoStr name;
};

class qocLoopTrackList : public qocLoopOwnList<qocLoopTrack> {
public:
  virtual bool copyFrom(const qocLoopTrackList& other);
  virtual qocLoopTrackList* clone() const;
  // The same operation on every track in order.
  virtual bool setSoundKind(int kind);
  virtual bool applyMeter(const qocLoopMeter& meter);
  virtual bool appendStepEvents(int ticksPerStep);
};
