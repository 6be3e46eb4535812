/*
 * Holds the click, step start and step end events of a loop pattern and turns their ticks into
 * clock times. copyFrom and clone are virtual, so the list can duplicate mixed events through base
 * pointers. Ticks are the stored positions and times are derived from them: computeTimes has to
 * run again after a tick, the length or the time base changes.
 */
#include "qocLoopEvent.h"

#include <new>

qocLoopEvent::qocLoopEvent(int kindValue) : kind(kindValue), tick(0), time(0.0) {}

qocLoopEvent::~qocLoopEvent() {}

bool qocLoopEvent::reset() {
  tick = 0;
  time = 0.0;
  return true;
}

// kind is left alone, since the constructor sets it to match the subclass.
bool qocLoopEvent::copyFrom(const qocLoopEvent& other) {
  tick = other.tick;
  time = other.time;
  return true;
}

// An element that answers none here makes the list's copyElements fail, so a subclass kept in a
// list must override it.
qocLoopEvent* qocLoopEvent::clone() const {
  return nullptr;
}

qocLoopEventClick::qocLoopEventClick() : qocLoopEvent(kindClick), accent(false) {}

bool qocLoopEventClick::reset() {
  accent = false;
  return qocLoopEvent::reset();
}

bool qocLoopEventClick::copyFrom(const qocLoopEvent& other) {
  qocLoopEvent::copyFrom(other);
  // The cast gives null for an event of another class; then only tick and time are taken and
  // accent stays as it was.
  const qocLoopEventClick* click = dynamic_cast<const qocLoopEventClick*>(&other);
  if (click) accent = click->accent;
  return true;
}

qocLoopEvent* qocLoopEventClick::clone() const {
  qocLoopEventClick* copy = new (std::nothrow) qocLoopEventClick();
  if (copy) copy->copyFrom(*this);
  return copy;
}

qocLoopEventNoteOn::qocLoopEventNoteOn()
    : qocLoopEvent(kindStepStart), note(69), velocity(100), value1(0), value2(0) {}

bool qocLoopEventNoteOn::reset() {
  // These are the constructor's defaults again; change both together.
  note = 69;
  velocity = 100;
  value1 = 0;
  value2 = 0;
  return qocLoopEvent::reset();
}

bool qocLoopEventNoteOn::copyFrom(const qocLoopEvent& other) {
  qocLoopEvent::copyFrom(other);
  const qocLoopEventNoteOn* on = dynamic_cast<const qocLoopEventNoteOn*>(&other);
  if (on) {
    note = on->note;
    velocity = on->velocity;
    value1 = on->value1;
    value2 = on->value2;
  }
  return true;
}

qocLoopEvent* qocLoopEventNoteOn::clone() const {
  qocLoopEventNoteOn* copy = new (std::nothrow) qocLoopEventNoteOn();
  if (copy) copy->copyFrom(*this);
  return copy;
}

qocLoopEventNoteOff::qocLoopEventNoteOff() : qocLoopEvent(kindStepEnd), note(69), velocity(0) {}

bool qocLoopEventNoteOff::reset() {
  note = 69;
  velocity = 0;
  return qocLoopEvent::reset();
}

bool qocLoopEventNoteOff::copyFrom(const qocLoopEvent& other) {
  qocLoopEvent::copyFrom(other);
  const qocLoopEventNoteOff* off = dynamic_cast<const qocLoopEventNoteOff*>(&other);
  if (off) {
    note = off->note;
    velocity = off->velocity;
  }
  return true;
}

qocLoopEvent* qocLoopEventNoteOff::clone() const {
  qocLoopEventNoteOff* copy = new (std::nothrow) qocLoopEventNoteOff();
  if (copy) copy->copyFrom(*this);
  return copy;
}

qocLoopEventList::qocLoopEventList() : length(0) {}

bool qocLoopEventList::copyFrom(const qocLoopEventList& other) {
  if (&other == this) return true;
  // The length is taken before the elements, so a failed copy leaves the new length with only the
  // clones made so far; clone deletes such a partial list.
  length = other.length;
  return copyElements(other);
}

qocLoopEventList* qocLoopEventList::clone() const {
  qocLoopEventList* copy = new (std::nothrow) qocLoopEventList();
  if (copy && !copy->copyFrom(*this)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

double qocLoopEventList::computeTimes(double tempo, int ticksPerQuarter, double rate) {
  // A zero or negative base would give infinite or meaningless times that
  // a clock could never leave.
  const bool usable = tempo > 0.0 && ticksPerQuarter > 0 && rate > 0.0;
  // At tempo 120, 480 ticks per quarter and rate 1000, a quarter lasts 500 units, so tick 240 gets
  // time 250 and a length of 1920 answers 2000.
  const double perQuarter = usable ? 60.0 / tempo * rate : 0.0;
  const double q = usable ? (double)ticksPerQuarter : 1.0;
  for (int i = 0; i < items.count(); ++i) {
    qocLoopEvent* event = items.get(i);
    if (event) event->time = usable ? (double)event->tick / q * perQuarter : 0.0;
  }
  return usable ? (double)length / q * perQuarter : 0.0;
}
