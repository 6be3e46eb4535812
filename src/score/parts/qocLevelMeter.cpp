#include "qocLevelMeter.h"

#include "qoClock.h"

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
  // Unsigned difference, so the clock's wrap at 2^32 does not stop decay.
  if ((uint32_t)(now - lastTick) < (uint32_t)interval) return false;
  peak -= step;
  level -= step;
  if (peak < 0.0) peak = 0.0;
  if (level < 0.0) level = 0.0;
  lastTick = now;
  return true;
}
