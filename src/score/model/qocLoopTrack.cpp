/*
 * Keeps a track's steps and derives from them the note events that a loop clock plays. applyMeter
 * changes the steps but not the events, so new events come only from a later appendStepEvents. The
 * track list runs the same operations over its tracks.
 */
#include "qocLoopTrack.h"

#include <new>

#include "qocLoopPattern.h"

qocLoopTrack::qocLoopTrack() {}

qocLoopTrack::~qocLoopTrack() {}

bool qocLoopTrack::reset() {
  return true;
}

bool qocLoopTrack::copyFrom(const qocLoopTrack& other) {
  if (&other == this) return true;
  name = other.name;
  soundRef.assign(other.soundRef);
  return steps.copyFrom(other.steps) && events.copyFrom(other.events);
}

qocLoopTrack* qocLoopTrack::clone() const {
  qocLoopTrack* copy = new (std::nothrow) qocLoopTrack();
  if (copy && !copy->copyFrom(*this)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

bool qocLoopTrack::applyMeter(const qocLoopMeter& meter) {
  // resize replaces each step with a default one, so the old values wait in a copy. Going from 16
  // steps to 12 keeps the first 12; going from 12 to 16 adds 4 default steps at the end.
  qocLoopStepList old;
  if (!old.copyFrom(steps)) return false;
  if (!steps.resize(meter.steps)) return false;
  const int kept = old.count() < steps.count() ? old.count() : steps.count();
  for (int i = 0; i < kept; ++i) steps.at(i)->copyFrom(*old.at(i));
  return true;
}

bool qocLoopTrack::appendStepEvents(int ticksPerStep) {
  for (int i = 0; i < steps.count(); ++i) {
    const qocLoopStep* step = steps.at(i);
    // A silent step adds no events but still takes up its time, as the ticks come from the index.
    if (!step || !step->on) continue;
    qocLoopEventNoteOn* start = new (std::nothrow) qocLoopEventNoteOn();
    if (!start || !events.append(start)) {
      delete start;
      traceLog("E:%s:%d\n", "qocLoopTrack", __LINE__);
      return false;
    }
    // With 24 ticks per step, step 3 starts at 72 and ends at 96. If step 4 is on, it starts at 96
    // too, but its start comes after this end in the list.
    start->tick = i * ticksPerStep;
    start->velocity = step->velocity;
    qocLoopEventNoteOff* end = new (std::nothrow) qocLoopEventNoteOff();
    if (!end || !events.append(end)) {
      delete end;
      traceLog("E:%s:%d\n", "qocLoopTrack", __LINE__);
      return false;
    }
    end->tick = (i + 1) * ticksPerStep;
  }
  // Silent steps count as well, so 16 steps of 24 ticks give 384 whichever are on.
  events.length = steps.count() * ticksPerStep;
  return true;
}

bool qocLoopTrackList::copyFrom(const qocLoopTrackList& other) {
  return copyElements(other);
}

qocLoopTrackList* qocLoopTrackList::clone() const {
  qocLoopTrackList* copy = new (std::nothrow) qocLoopTrackList();
  if (copy && !copy->copyFrom(*this)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

bool qocLoopTrackList::setSoundKind(int kind) {
  for (int i = 0; i < items.count(); ++i) items.get(i)->soundRef.setKind(kind);
  return true;
}

bool qocLoopTrackList::applyMeter(const qocLoopMeter& meter) {
  bool ok = true;
  // The call stands before "&& ok" so that a failure in one track does not skip the tracks after
  // it.
  for (int i = 0; i < items.count(); ++i) ok = items.get(i)->applyMeter(meter) && ok;
  return ok;
}

bool qocLoopTrackList::appendStepEvents(int ticksPerStep) {
  bool ok = true;
  for (int i = 0; i < items.count(); ++i) ok = items.get(i)->appendStepEvents(ticksPerStep) && ok;
  return ok;
}
