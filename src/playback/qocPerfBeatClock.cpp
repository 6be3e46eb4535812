/*
 * Keeps a running position in beats that makeBeat turns into events on request. onSig has to come
 * before the first advance, because after a reset the beat length is 0 and the clock would stand
 * still; onUnit keeps the length of the last signature.
 */
#include "qocPerfBeatClock.h"

#include <new>

#include "qoTrace.h"
#include "qocPerfEvent.h"

static const char* const kBeatClockTag = "qocPerfBeatClock";

qocPerfBeatClock::qocPerfBeatClock() {
  resetClock();
}

qocPerfBeatClock::~qocPerfBeatClock() {}

bool qocPerfBeatClock::resetClock() {
  numerator = 4;
  denominator = 4;
  beats = 0;
  beatIndex = 0;
  beatLength = 0.0;
  current = 0.0;
  next = 0.0;
  active = 0;
  return true;
}

bool qocPerfBeatClock::copyFrom(const qocPerfBeatClock& other) {
  numerator = other.numerator;
  denominator = other.denominator;
  beats = other.beats;
  beatIndex = other.beatIndex;
  beatLength = other.beatLength;
  current = other.current;
  next = other.next;
  active = other.active;
  return true;
}

bool qocPerfBeatClock::onUnit(const qocPerfEvent& bar) {
  current = bar.tick;
  next = current + beatLength;
  beatIndex = 0;
  active = 1;
  return true;
}

bool qocPerfBeatClock::onSig(const qocPerfEventSig& sig, double ticksPerQuarter) {
  numerator = sig.numerator;
  denominator = sig.denominator;
  beats = (sig.hukugou && numerator % 3 == 0) ? numerator / 3 : numerator;
  if (denominator > 0 && beats > 0) {
    // The bar's length is divided evenly among the beats: a compound 9/8 at 96 per quarter is 48 *
    // 9 = 432 ticks, or three beats of 144. A plain 3/4 gives three beats of 96.
    beatLength = ticksPerQuarter * 4 / denominator * numerator / beats;
  } else {
    // A stored zero would divide by zero or give beats of no length, which
    // never reach the bar's end: such a bar beats in one-quarter beats.
    beats = beats > 0 ? beats : 1;
    beatLength = ticksPerQuarter;
  }
  current = sig.tick;
  next = current + beatLength;
  beatIndex = 0;
  active = 1;
  return true;
}

bool qocPerfBeatClock::advance() {
  ++beatIndex;
  if (beatIndex >= beats) beatIndex = 0;
  current = next;
  next += beatLength;
  active = 1;
  return true;
}

qocPerfEventBeat* qocPerfBeatClock::makeBeat() const {
  qocPerfEventBeat* beat = new (std::nothrow) qocPerfEventBeat();
  if (!beat) {
    traceLog("E:%s:%d\n", kBeatClockTag, 79);
    return nullptr;
  }
  // Only the event's tick is cut to a whole number; the clock goes on in fractions, so rounding
  // does not add up.
  beat->tick = (int)current;
  beat->beat = beatIndex;
  beat->beatCount = beats;
  return beat;
}
