/*
 * Tracks the peak of the current window beside the held output. While the step is 0, as it is
 * before init, no window ends and the output can only rise.
 */
#include "suPeakHold.h"

#include <cmath>

#include "qoTrace.h"

suPeakHold::suPeakHold() : held(0.0), counter(0.0), step(0.0), runningMax(0.0) {}

suPeakHold::~suPeakHold() {}

bool suPeakHold::copyFrom(const suPeakHold& other) {
  held = other.held;
  counter = other.counter;
  step = other.step;
  runningMax = other.runningMax;
  return true;
}

bool suPeakHold::init(double sampleRate, double holdMs) {
  if (!(sampleRate > 0.0) || !std::isfinite(sampleRate)) {
    traceLog("E:%s:%d\n", "suPeakHold", __LINE__);
    return false;
  }
  step = holdMs > 0.0 ? 1.0 / (sampleRate * holdMs / 1000.0) : 1.0;
  counter = 0.0;
  return true;
}

bool suPeakHold::reset() {
  counter = 0.0;
  held = 0.0;
  runningMax = 0.0;
  return true;
}

double suPeakHold::process(double x) {
  const double a = std::fabs(x);
  counter += step;
  // At 1000 Hz and 4 ms the step is 0.25, so every fourth call closes a window, and that call's
  // sample already counts in the new one.
  if (counter >= 1.0) {
    counter = 0.0;
    held = runningMax;
    runningMax = 0.0;
  }
  if (a > runningMax) runningMax = a;
  if (runningMax > held) held = runningMax;
  return held;
}
