#include "qocLevelMeter.h"

#include "qoClock.h"

namespace {

// One step down, never below 0; a value stored meanwhile is lowered in turn
// rather than lost.
void decayBy(std::atomic<double>& value, double step) {
  double seen = value.load();
  double next;
  do {
    next = seen - step;
    if (next < 0.0) next = 0.0;
  } while (!value.compare_exchange_weak(seen, next));
}

}  // namespace

qocLevelMeter::qocLevelMeter() : interval(100), lastTick(0), step(0.0), peak(0.0), level(0.0) {
  step = 1.0 / (200.0 / interval);
  reset();
}

qocLevelMeter::~qocLevelMeter() {}

bool qocLevelMeter::reset() {
  peak = 0.0;
  level = 0.0;
  return true;
}

bool qocLevelMeter::noteOn(int, int velocity) {
  if (velocity < 0) velocity = 0;
  if (velocity > 127) velocity = 127;
  level = velocity / 127.0;
  peak = 1.0;
  return true;
}

bool qocLevelMeter::noteOff(int, int) {
  return true;
}

bool qocLevelMeter::tick() {
  uint32_t now = qoTimeMs();
  uint32_t last = lastTick.load();
  // Unsigned difference, so the clock's wrap at 2^32 does not stop decay.
  if ((uint32_t)(now - last) < (uint32_t)interval) return false;
  // Whoever moves lastTick on owns this step.
  if (!lastTick.compare_exchange_strong(last, now)) return false;
  decayBy(peak, step);
  decayBy(level, step);
  return true;
}
