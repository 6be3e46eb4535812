/*
 * Holds loop patterns and turns them into rows that a loop clock plays. applyMeter sizes the
 * tracks' steps, buildEvents derives the clicks and step events from them, and fillClock hands
 * those event lists to the clock, so the three are needed in that order. The clock receives
 * pointers to the lists, so it must be emptied before the pattern goes. The pattern list passes
 * its clickSettings to each pattern inserted and finds patterns by name or number.
 */
#include "qocLoopPattern.h"

#include <new>

#include "qocLoopPatternTarget.h"
#include "qocPartSoundList.h"

qocLoopMeter::qocLoopMeter() : steps(16), stepsPerBeat(4) {}

qocLoopMeter::~qocLoopMeter() {}

bool qocLoopMeter::reset() {
  steps = 16;
  stepsPerBeat = 4;
  return true;
}

qocLoopPattern::qocLoopPattern() : resolution(96), clickSettings(nullptr) {}

qocLoopPattern::~qocLoopPattern() {}

bool qocLoopPattern::reset() {
  name = qoStr("");
  meter.reset();
  resolution = 96;
  return true;
}

bool qocLoopPattern::copyFrom(const qocLoopPattern& other) {
  if (&other == this) return true;
  name = other.name;
  meter.steps = other.meter.steps;
  meter.stepsPerBeat = other.meter.stepsPerBeat;
  resolution = other.resolution;
  clickSettings = other.clickSettings;
  return tracks.copyFrom(other.tracks) && clicks.copyFrom(other.clicks);
}

qocLoopPattern* qocLoopPattern::clone() const {
  qocLoopPattern* copy = new (std::nothrow) qocLoopPattern();
  // A copy that fails halfway is deleted, so a caller gets a complete pattern or none.
  if (copy && !copy->copyFrom(*this)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

bool qocLoopPattern::applyMeter() {
  return tracks.applyMeter(meter);
}

// With 96 ticks per quarter, 16 steps and 4 steps per beat, a step lasts 24 ticks, the clicks fall
// on 0, 96, 192 and 288, and the click length is 384.
bool qocLoopPattern::buildEvents(int ticksPerQuarter) {
  clicks.clear();
  clicks.length = 0;
  resolution = ticksPerQuarter;
  const int perBeat = meter.stepsPerBeat;
  // Below 1 the division fails at 0 and the click loop would never advance. The clicks are already
  // empty and the resolution already set by then.
  if (perBeat < 1) {
    traceLog("E:%s:%d\n", "qocLoopPattern", __LINE__);
    return false;
  }
  const int ticksPerStep = ticksPerQuarter / perBeat;
  bool ok = tracks.appendStepEvents(ticksPerStep);
  int c = 0;
  for (; c < meter.steps; c += perBeat) {
    qocLoopEventClick* click = new (std::nothrow) qocLoopEventClick();
    if (!click || !clicks.append(click)) {
      delete click;
      traceLog("E:%s:%d\n", "qocLoopPattern", __LINE__);
      return false;
    }
    click->tick = c * ticksPerStep;
    // Only the click on the first step is accented.
    click->accent = c == 0;
  }
  clicks.length = c * ticksPerStep;
  return ok;
}

bool qocLoopPattern::fillClock(qocLoopPatternTarget* clock) const {
  return fillClockForTrack(clock, qoStr(""));
}

bool qocLoopPattern::fillClockForTrack(qocLoopPatternTarget* clock, qoStr trackName) const {
  if (!clock) return false;
  clock->clear();
  clock->setTicksPerQuarter(resolution);
  // The click row goes in first, even without a setting, so it precedes the track rows.
  qocPartSound* clickOutput =
      clickSettings && clickSettings->count() > 0 ? clickSettings->get(0) : nullptr;
  // The events are read by the clock, which only writes their times.
  if (!clock->addRow(clickOutput, const_cast<qocLoopEventList*>(&clicks))) {
    traceLog("E:%s:%d\n", "qocLoopPattern", __LINE__);
    return false;
  }
  const bool every = trackName.length() == 0;
  for (int i = 0; i < tracks.count(); ++i) {
    qocLoopTrack* track = tracks.at(i);
    if (!every && !(track->name == trackName)) continue;
    qocPartSound* output = track->soundRef.activeSetting();
    // A track without an active setting gets no row, so row numbers need not match track numbers.
    if (!output) continue;
    if (!clock->addRow(output, &track->events)) {
      traceLog("E:%s:%d\n", "qocLoopPattern", __LINE__);
      return false;
    }
  }
  return true;
}

qocLoopPatternList::qocLoopPatternList() : clickSettings(nullptr) {}

qocLoopPattern* qocLoopPatternList::insert(int index, qocLoopPattern* pattern) {
  if (pattern) pattern->clickSettings = clickSettings;
  return qocLoopOwnList<qocLoopPattern>::insert(index, pattern);
}

bool qocLoopPatternList::copyFrom(const qocLoopPatternList& other) {
  return copyElements(other);
}

qocLoopPatternList* qocLoopPatternList::clone() const {
  qocLoopPatternList* copy = new (std::nothrow) qocLoopPatternList();
  if (!copy) return nullptr;
  // copyFrom copies just the patterns, so the list's own pointer is carried over here.
  copy->clickSettings = clickSettings;
  if (!copy->copyFrom(*this)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

// A name wins over a number: "2" finds a pattern named "2" anywhere in the list before it means
// the second pattern, at index 1.
qocLoopPattern* qocLoopPatternList::find(qoStr text) const {
  // An empty text names nothing: unnamed patterns go by their numbers.
  for (int i = 0; text.length() > 0 && i < items.count(); ++i) {
    qocLoopPattern* pattern = items.get(i);
    if (pattern->name == text) return pattern;
  }
  return at(text.toInt() - 1);
}

bool qocLoopPatternList::setSoundKind(int kind) {
  for (int i = 0; i < items.count(); ++i) items.get(i)->tracks.setSoundKind(kind);
  return true;
}
