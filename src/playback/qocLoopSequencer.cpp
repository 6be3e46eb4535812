/*
 * Plays one row of events round and round, and at each step start ends its held notes and strikes
 * them again. startRow times the row and fetches the first event; process then takes one window
 * after another, first moving due changes from the queue into added and released, then running
 * through the events up to the window's end. retrigger merges those two sets into sounding, so a
 * press or release is heard at a step start and not when it arrives. bind and startRow must come
 * before process.
 */
#include "qocLoopSequencer.h"

#include <new>

#include "qoClock.h"
#include "qoTrace.h"
#include "qocLoopEvent.h"
#include "qocPartSound.h"

qocLoopSequencer::qocLoopSequencer() {
  reset();
}

qocLoopSequencer::~qocLoopSequencer() {}

bool qocLoopSequencer::reset() {
  output = nullptr;
  events = nullptr;
  eventCount = 0;
  nextIndex = 0;
  currentEvent = nullptr;
  base = 0.0;
  nextTime = 0.0;
  loopLength = 0.0;
  lampInterval = 100;
  lampTime = 0;
  lampLevel = 0.0;
  // Two intervals from a flash to dark.
  lampStep = 1.0 / (200.0 / lampInterval);
  sounding.clear();
  released.clear();
  added.clear();
  return queue.resize(queueSize);
}

bool qocLoopSequencer::copyFrom(const qocLoopSequencer& other) {
  if (&other == this) return true;
  // The setting, the row and the current event are shared with other, not cloned, so they must
  // outlive this copy too. The queue is left out: changes still waiting in other stay there alone.
  output = other.output;
  events = other.events;
  eventCount = other.eventCount;
  nextIndex = other.nextIndex;
  currentEvent = other.currentEvent;
  base = other.base;
  nextTime = other.nextTime;
  loopLength = other.loopLength;
  lampInterval = other.lampInterval;
  lampTime = other.lampTime;
  lampLevel = other.lampLevel;
  lampStep = other.lampStep;
  const bool notes = sounding.copyFrom(other.sounding) && released.copyFrom(other.released);
  return added.copyFrom(other.added) && notes;
}

qocLoopSequencer* qocLoopSequencer::clone() const {
  qocLoopSequencer* copy = new (std::nothrow) qocLoopSequencer();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool qocLoopSequencer::bind(qocPartSound* outputValue, qocLoopEventList* eventsValue) {
  output = outputValue;
  events = eventsValue;
  return true;
}

bool qocLoopSequencer::recompute(double tempo, double ticksPerQuarter, double rate) {
  if (!events) return false;
  // base and nextTime stay, so the event already fetched keeps its time; the new times and length
  // count from the next fetchNext on.
  loopLength = events->computeTimes(tempo, (int)ticksPerQuarter, rate);
  return true;
}

bool qocLoopSequencer::startRow(double tempo, double ticksPerQuarter, double rate) {
  if (!events) return false;
  sounding.clear();
  released.clear();
  added.clear();
  queue.resetQueue();
  // Fixes how many events a pass plays until the next startRow, even if the row changes meanwhile.
  eventCount = events->count();
  nextIndex = 0;
  currentEvent = nullptr;
  base = 0.0;
  nextTime = 0.0;
  loopLength = events->computeTimes(tempo, (int)ticksPerQuarter, rate);
  // Events in a row of no length would all fall at one time, pass after
  // pass: process would never leave it. Such a row plays nothing.
  if (eventCount > 0 && !(loopLength > 0.0)) {
    eventCount = 0;
    traceLog("E:%s:%d\n", "qocLoopSequencer", __LINE__);
    return false;
  }
  return fetchNext();
}

bool qocLoopSequencer::fetchNext() {
  if (eventCount < 1 || !events) return false;
  // A new pass begins: event times are relative to the row, and base carries the passes already
  // played. With length 1000, an event at 250 falls at 250, 1250 and 2250.
  if (nextIndex >= eventCount) {
    nextIndex = 0;
    base += loopLength;
  }
  currentEvent = events->at(nextIndex);
  ++nextIndex;
  // currentEvent is now null, and process answers false until the row is started again.
  if (!currentEvent) return false;
  nextTime = base + currentEvent->time;
  return true;
}

bool qocLoopSequencer::process(double start, double end) {
  if (eventCount < 1 || !currentEvent) return false;
  // Changes due anywhere in the window go in before its steps: in [0, 512), a note start at 300 is
  // already struck by a step at 100.
  applyDueChanges(start, end);
  for (;;) {
    const double x = nextTime;
    // The event stays fetched, and the next window looks at it first.
    if (x >= end) break;
    // An event before start is passed over silently, which lets the row catch up when the windows
    // jump ahead.
    if (x >= start) {
      switch (currentEvent->kind) {
        case qocLoopEvent::kindClick: lampLevel = 1.0; break;
        case qocLoopEvent::kindStepStart:
          retrigger((int)x);
          lampLevel = 1.0;
          break;
        default: break;  // a step end changes nothing
      }
    }
    if (!fetchNext()) break;
  }
  return true;
}

bool qocLoopSequencer::applyDueChanges(double, double end) {
  qocLoopQueueEntry* entry = queue.current;
  // The current entry is the one popped last; once applied it is free.
  if (!entry || entry->kind == qocLoopQueueEntry::kindFree) entry = queue.pop();
  if (!entry) return false;
  // The window's start is not used, so late changes are applied too. The first entry at or after
  // end stays current for the next call, and those behind it wait with it whatever their time, so
  // changes have to be scheduled in time order.
  while (entry->time < end) {
    qocLoopNote* record = entry->record;
    if (record && entry->kind == qocLoopQueueEntry::kindStart) {
      added.press(record->note, record->velocity);
    } else if (record && entry->kind == qocLoopQueueEntry::kindEnd) {
      noteOffNow(record->x, record->note, 0);
    }
    // Must come before pop: when nothing more waits, pop keeps this entry as current, and its free
    // kind tells the next call to pop again.
    entry->release();
    entry = queue.pop();
    if (!entry) break;
  }
  return true;
}

// The order matters: end all that sounds, take out the released notes, put in the added ones,
// strike what is left. Ending comes first because a released note is then gone from sounding and
// would get no note off. With 60 and 64 sounding, 60 released and 67 added, it ends 60 and 64,
// then strikes 64 and 67. Without an output the changes stay waiting in their sets.
bool qocLoopSequencer::retrigger(int t) {
  if (!output) return false;
  for (int i = 0; i < sounding.count(); ++i) {
    if (const qocLoopNote* note = sounding.at(i)) output->postNoteOff(t, 0, note->note, 0);
  }
  // Every press and release counts: a note pressed twice and released
  // twice before one step must not ring on with a press left over.
  for (int i = 0; i < released.count(); ++i) {
    const qocLoopNote* note = released.at(i);
    for (int n = 0; note && n < (note->pressCount > 1 ? note->pressCount : 1); ++n) sounding.release(note->note);
  }
  for (int i = 0; i < added.count(); ++i) {
    const qocLoopNote* note = added.at(i);
    for (int n = 0; note && n < (note->pressCount > 1 ? note->pressCount : 1); ++n)
      sounding.press(note->note, note->velocity);
  }
  for (int i = 0; i < sounding.count(); ++i) {
    if (const qocLoopNote* note = sounding.at(i))
      output->postNoteOn(t, 0, note->note, note->velocity, note->extra);
  }
  // Both sets are used up; left in place they would be applied again at the next step.
  released.clear();
  added.clear();
  return true;
}

bool qocLoopSequencer::strikeAll(int t) {
  if (!output) return false;
  for (int i = 0; i < sounding.count(); ++i) {
    if (const qocLoopNote* note = sounding.at(i))
      output->postNoteOn(t, 0, note->note, note->velocity, note->extra);
  }
  return true;
}

bool qocLoopSequencer::silenceReleased(int t) {
  if (!output) return false;
  for (int i = 0; i < released.count(); ++i) {
    if (const qocLoopNote* note = released.at(i)) output->postNoteOff(t, 0, note->note, 0);
  }
  return true;
}

bool qocLoopSequencer::noteOnNow(int, int note, int velocity) {
  return added.press(note, velocity);
}

bool qocLoopSequencer::noteOffNow(int, int note, int) {
  // A note that ends before the step that would start it never sounds:
  // marked released it would leave sounding before it joined, and ring on.
  if (added.find(note)) return added.release(note);
  return released.press(note, 0);
}

bool qocLoopSequencer::scheduleNoteOn(int x, int time, int note, int velocity, int extra) {
  qocLoopNote* record = new (std::nothrow) qocLoopNote(x, note, velocity, extra);
  if (!record) {
    traceLog("E:%s:%d\n", "qocLoopSequencer", __LINE__);
    return false;
  }
  // The queue takes the record even when it is full and deletes it then, so it must not be deleted
  // here.
  return queue.pushStart(time, record);
}

bool qocLoopSequencer::scheduleNoteOff(int x, int time, int note, int velocity) {
  if (queue.freeCount() < 1) {
    // An end without room must not be lost, or its note would ring for
    // ever: its start still waiting is cancelled, else it ends at once.
    for (int back = queue.usedCount(); back >= 1; --back) {
      // Runs from the newest waiting entry back to the oldest, so the latest start of the note is
      // the one cancelled. With readIndex 5 and 63 of 64 entries waiting, the index goes from 3
      // down, round the end, to 5.
      const int count = queue.entries.count();
      qocLoopQueueEntry* entry = queue.entries.get((queue.readIndex + back - 1) % count);
      if (entry && entry->kind == qocLoopQueueEntry::kindStart && entry->record && entry->record->note == note) {
        // The entry keeps its place in the ring and gives no room yet; applyDueChanges finds it
        // free and passes over it.
        entry->release();
        return true;
      }
    }
    // The popped entry lies outside the range just searched, yet its start may still be waiting
    // for its window.
    qocLoopQueueEntry* current = queue.current;
    if (current && current->kind == qocLoopQueueEntry::kindStart && current->record &&
        current->record->note == note) {
      current->release();
      return true;
    }
    return noteOffNow(x, note, velocity);
  }
  qocLoopNote* record = new (std::nothrow) qocLoopNote(x, note, velocity, 0);
  if (!record) {
    traceLog("E:%s:%d\n", "qocLoopSequencer", __LINE__);
    return noteOffNow(x, note, velocity);
  }
  return queue.pushEnd(time, record);
}

bool qocLoopSequencer::decayLamp() {
  const uint32_t now = qoTimeMs();
  if (now - lampTime < (uint32_t)lampInterval) return false;
  // With the values from reset the level goes 1.0, 0.5, 0.0 and stops there. The interval runs
  // from the last decay, not from the flash, so the first drop can come sooner.
  lampLevel = lampLevel - lampStep > 0.0 ? lampLevel - lampStep : 0.0;
  lampTime = now;
  return true;
}
