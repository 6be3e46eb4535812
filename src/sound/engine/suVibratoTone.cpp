/*
 * Plays a sine whose phase a generator shifts frame by frame, heard as a change of pitch. setup
 * clears the old state, stores rate and gain, derives the step and asks the definition for a
 * generator; render then takes one offset per frame.
 */
#include "suVibratoTone.h"

#include <cmath>

#include "qoTrace.h"
#include "suToneVibrato.h"
#include "suVibratoShape.h"

static const double kVibratoTonePi = 3.14159265358979323846;

suVibratoTone::suVibratoTone() : sampleRate(44100.0), frequency(440.0), phase(0.0), increment(0.0) {}

suVibratoTone::~suVibratoTone() {}

bool suVibratoTone::reset() {
  releaseModulator();
  sampleRate = 44100.0;
  increment = 0.0;
  phase = 0.0;
  return true;
}

bool suVibratoTone::render(double* left, double* right, int frames, double g) {
  if (!playing) return true;
  const double amp = g * gain;
  suVibratoShape* m = modulator.get();
  for (int k = 0; k < frames; ++k) {
    const double offset = m ? m->tick() : 0.0;
    // The offset is not accumulated into phase: a steady one leaves the pitch alone, while one
    // rising by 0.01 radians a frame at 44100 Hz adds about 70 Hz.
    const double s = std::sin(offset + phase) * amp;
    left[k] += s;
    right[k] += s;
    phase += increment;
  }
  return true;
}

bool suVibratoTone::updateIncrement() {
  increment = frequency * 2.0 * kVibratoTonePi / sampleRate;
  return true;
}

bool suVibratoTone::releaseModulator() {
  stop();
  modulator.reset();
  return true;
}

bool suVibratoTone::setup(suToneVibrato* definition, double rate, double gainValue) {
  reset();
  if (!(rate > 0.0) || !std::isfinite(rate)) {
    traceLog("E:%s:%d\n", "suVibratoTone", __LINE__);
    return false;
  }
  sampleRate = rate;
  setGain(0.5 * gainValue);
  // Divides by sampleRate, so it must follow the assignment above; reset left 44100 there.
  updateIncrement();
  if (definition) modulator = definition->makeGenerator(rate, rate, 440.0, 1.0, 1.0);
  phase = 0.0;
  return true;
}
