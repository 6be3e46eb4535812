#include "qocLoopClock.h"

#include <new>

qocLoopClockEntry::qocLoopClockEntry() : output(nullptr), events(nullptr) {}

qocLoopClockEntry::~qocLoopClockEntry() {}

qocLoopClockEntry* qocLoopClockEntry::clone() const {
  qocLoopClockEntry* copy = new (std::nothrow) qocLoopClockEntry();
  if (copy) {
    copy->output = output;
    copy->events = events;
  }
  return copy;
}

qocLoopClock::qocLoopClock() : rate(44100.0), tempo(120.0), ticksPerQuarter(96), notes(), noteCount(0) {}

qocLoopClock::~qocLoopClock() {
  ::deleteOwnedItems(entries);
}

bool qocLoopClock::copy(const qocLoopClock& other) {
  if (&other == this) return true;
  clear();
  for (int i = 0; i < other.entries.count(); ++i) {
    const qocLoopClockEntry* entry = other.entries.get(i);
    qocLoopClockEntry* copied = entry ? entry->clone() : nullptr;
    if (!copied || !addEntry(copied)) return false;
  }
  return true;
}

bool qocLoopClock::clear() {
  ::deleteOwnedItems(entries);
  noteCount = 0;
  return true;
}

bool qocLoopClock::addEntry(qocLoopClockEntry* entry) {
  if (!entry) return false;
  int before = entries.count();
  entries.append(entry);
  if (entries.count() == before + 1) return true;
  delete entry;
  return false;
}

bool qocLoopClock::addRow(qocPartSound* output) {
  qocLoopClockEntry* entry = new (std::nothrow) qocLoopClockEntry();
  if (!entry) return false;
  entry->output = output;
  return addEntry(entry);
}

bool qocLoopClock::addRow(qocPartSound* output, qocLoopEventList* events) {
  qocLoopClockEntry* entry = new (std::nothrow) qocLoopClockEntry();
  if (!entry) return false;
  entry->output = output;
  entry->events = events;
  return addEntry(entry);
}

bool qocLoopClock::setTicksPerQuarter(int ticks) {
  ticksPerQuarter = ticks;
  return true;
}

bool qocLoopClock::setRate(double value) {
  return setSampleRate(value);
}

bool qocLoopClock::advance(int) {
  return true;
}

int qocLoopClock::patternCount() const {
  return entries.count();
}

bool qocLoopClock::setSampleRate(double value) {
  rate = value;
  noteCount = 0;
  return true;
}

bool qocLoopClock::setTempo(double bpm) {
  tempo = bpm;
  return true;
}

bool qocLoopClock::keep(const note& handed) {
  if (noteCount >= noteCapacity) return false;
  notes[noteCount++] = handed;
  return true;
}

bool qocLoopClock::noteOn(const void* destination, int key, int velocity) {
  return keep(note{destination, -1, key, velocity, 0, true});
}

bool qocLoopClock::noteOff(const void* destination, int key, int velocity) {
  return keep(note{destination, -1, key, velocity, 0, false});
}

bool qocLoopClock::noteOnAt(const void* destination, int frame, int key, int velocity, int flags) {
  return keep(note{destination, frame, key, velocity, flags, true});
}

bool qocLoopClock::noteOffAt(const void* destination, int frame, int key, int velocity) {
  return keep(note{destination, frame, key, velocity, 0, false});
}
