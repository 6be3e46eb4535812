/*
 * Drives a list of owned sequencers over one shared time base, passing windows, note changes and
 * lamp decay on to them in list order. Rows are added first; setRate then rewinds them and picks
 * the master, and a newly added row plays nothing until that call. From there advance moves
 * position on by one window per call, while setTempo retimes the rows as they play.
 */
#include "qocLoopClock.h"

#include <new>

#include "qoTrace.h"

qocLoopClock::qocLoopClock() : master(nullptr), ticksPerQuarter(96), rate(44100.0), tempo(120.0), position(0.0) {
  setRate(44100.0);
}

qocLoopClock::~qocLoopClock() {
  master = nullptr;
}

bool qocLoopClock::copyFrom(const qocLoopClock& other) {
  if (&other == this) return true;
  // This also drops master, and the copies bring none: beatLevel answers 0.0 until setRate is
  // called on this clock.
  clear();
  for (int i = 0; i < other.count(); ++i) {
    const qocLoopSequencer* sequencer = other.at(i);
    if (!sequencer) continue;
    qocLoopSequencer* copy = sequencer->clone();
    if (!copy) {
      traceLog("E:%s:%d\n", "qocLoopClock", __LINE__);
      return false;
    }
    if (!append(copy)) return false;
  }
  return true;
}

qocLoopClock* qocLoopClock::clone() const {
  qocLoopClock* copy = new (std::nothrow) qocLoopClock();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool qocLoopClock::clear() {
  master = nullptr;
  return sequencers.clear();
}

qocLoopSequencer* qocLoopClock::addSequencer(qocPartSound* output, qocLoopEventList* events) {
  qocLoopSequencer* sequencer = new (std::nothrow) qocLoopSequencer();
  if (!sequencer) {
    traceLog("E:%s:%d\n", "qocLoopClock", __LINE__);
    return nullptr;
  }
  // append deletes a sequencer it cannot keep, so nothing is freed here and bind must not touch
  // it. Once bound, the row stays silent until setRate starts it, as its event count is still 0.
  if (!append(sequencer)) return nullptr;
  sequencer->bind(output, events);
  return sequencer;
}

qocLoopSequencer* qocLoopClock::append(qocLoopSequencer* sequencer) {
  return sequencers.append(sequencer);
}

qocLoopSequencer* qocLoopClock::insert(int index, qocLoopSequencer* sequencer) {
  return sequencers.insert(index, sequencer);
}

qocLoopSequencer* qocLoopClock::at(int index) const {
  return sequencers.at(index);
}

qocLoopSequencer* qocLoopClock::take(int index) {
  qocLoopSequencer* sequencer = sequencers.take(index);
  // master only points into the list and must not outlive the sequencer's stay there, since
  // deleteAt deletes what it takes. No other row takes over before the next setRate.
  if (sequencer && sequencer == master) master = nullptr;
  return sequencer;
}

bool qocLoopClock::deleteAt(int index) {
  qocLoopSequencer* sequencer = take(index);
  if (!sequencer) return false;
  delete sequencer;
  return true;
}

int qocLoopClock::indexOf(const qocLoopSequencer* sequencer) const {
  return sequencers.indexOf(sequencer);
}

int qocLoopClock::count() const {
  return sequencers.count();
}

bool qocLoopClock::setRate(double value) {
  rate = value;
  // Position and rows go back together. With the rows at 0 and a position left at 5000, the next
  // window would pass over every event before 5000.
  position = 0.0;
  master = sequencers.at(0);
  for (int i = 0; i < sequencers.count(); ++i) {
    if (qocLoopSequencer* sequencer = sequencers.at(i)) sequencer->startRow(tempo, (double)ticksPerQuarter, rate);
  }
  return true;
}

bool qocLoopClock::setTempo(double value) {
  tempo = value;
  for (int i = 0; i < sequencers.count(); ++i) {
    if (qocLoopSequencer* sequencer = sequencers.at(i)) sequencer->recompute(tempo, (double)ticksPerQuarter, rate);
  }
  return true;
}

double qocLoopClock::beatLevel() const {
  return master ? master->lampLevel : 0.0;
}

bool qocLoopClock::decayLamps() {
  for (int i = 0; i < sequencers.count(); ++i) {
    if (qocLoopSequencer* sequencer = sequencers.at(i)) sequencer->decayLamp();
  }
  return true;
}

bool qocLoopClock::advance(int n) {
  // The end of one window is the start of the next, so no event is lost or played twice between
  // them. From position 0 with n 512 the windows are [0, 512) and [512, 1024); an event at 512
  // plays in the second.
  const double end = position + (double)n;
  process(position, end);
  position = end;
  return true;
}

bool qocLoopClock::process(double start, double end) {
  for (int i = 0; i < sequencers.count(); ++i) {
    if (qocLoopSequencer* sequencer = sequencers.at(i)) sequencer->process(start, end);
  }
  return true;
}

bool qocLoopClock::noteOnNow(int x, int note, int velocity) {
  for (int i = 0; i < sequencers.count(); ++i) {
    if (qocLoopSequencer* sequencer = sequencers.at(i)) sequencer->noteOnNow(x, note, velocity);
  }
  return true;
}

bool qocLoopClock::noteOffNow(int x, int note, int y) {
  for (int i = 0; i < sequencers.count(); ++i) {
    if (qocLoopSequencer* sequencer = sequencers.at(i)) sequencer->noteOffNow(x, note, y);
  }
  return true;
}

bool qocLoopClock::scheduleNoteOn(int x, int time, int note, int velocity, int extra) {
  bool kept = true;
  for (int i = 0; i < sequencers.count(); ++i) {
    qocLoopSequencer* sequencer = sequencers.at(i);
    // A refusal does not stop the loop: the other rows still get the note, and false means that at
    // least one did not keep it.
    if (sequencer && !sequencer->scheduleNoteOn(x, time, note, velocity, extra)) kept = false;
  }
  return kept;
}

bool qocLoopClock::scheduleNoteOff(int x, int time, int note, int velocity) {
  for (int i = 0; i < sequencers.count(); ++i) {
    if (qocLoopSequencer* sequencer = sequencers.at(i)) sequencer->scheduleNoteOff(x, time, note, velocity);
  }
  return true;
}

bool qocLoopClock::addRow(qocPartSound* output, qocLoopEventList* events) {
  return addSequencer(output, events) != nullptr;
}

bool qocLoopClock::setTicksPerQuarter(int ticks) {
  // Only stored: the rows' times follow at the next setRate or setTempo.
  ticksPerQuarter = ticks;
  return true;
}
