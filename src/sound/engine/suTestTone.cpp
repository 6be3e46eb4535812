/*
 * Mixes a sine into the output by adding a fixed step to a running phase for every frame. setup
 * takes the rate and gain and derives the step through setFrequency; while the playing flag is
 * set, render carries the phase from block to block. A later setFrequency changes only the step,
 * so the wave moves to the new pitch without a jump.
 */
#include "suTestTone.h"

#include <cmath>

#include "qoTrace.h"

static const double kTestTonePi = 3.14159265358979323846;

suTestTone::suTestTone() : sampleRate(44100.0), frequency(440.0), phase(0.0), increment(0.0) {}

suTestTone::~suTestTone() {}

bool suTestTone::reset() {
  stop();
  sampleRate = 44100.0;
  frequency = 440.0;
  increment = 0.0;
  phase = 0.0;
  return true;
}

bool suTestTone::start() {
  phase = 0.0;
  return suSource::start();
}

bool suTestTone::render(double* left, double* right, int frames, double g) {
  if (!playing) return true;
  // One gain and frequency for the whole block, as they stand at its start.
  const double amp = g * gain.load(std::memory_order_relaxed);
  const double step = increment.load(std::memory_order_relaxed);
  for (int k = 0; k < frames; ++k) {
    const double s = std::sin(phase) * amp;
    left[k] += s;
    right[k] += s;
    phase += step;
  }
  return true;
}

bool suTestTone::setup(double rate, double f, double gainValue) {
  if (!(rate > 0.0) || !std::isfinite(rate) || !std::isfinite(f)) {
    traceLog("E:%s:%d\n", "suTestTone", __LINE__);
    reset();
    return false;
  }
  stop();
  sampleRate = rate;
  setGain(0.5 * gainValue);
  phase = 0.0;
  return setFrequency(f);
}

bool suTestTone::setFrequency(double f) {
  if (!std::isfinite(f)) {
    traceLog("E:%s:%d\n", "suTestTone", __LINE__);
    return false;
  }
  frequency = f;
  // Divides by sampleRate, so setup stores the rate first: 440 Hz at 44100 gives 440 x pi / 22050,
  // about 0.0627 radians per frame.
  increment.store(f * kTestTonePi / (sampleRate / 2.0), std::memory_order_relaxed);
  return true;
}
