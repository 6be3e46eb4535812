/*
 * Plays a sine whose amplitude a generator scales frame by frame. setup clears the old state,
 * derives the phase step and gets a fresh generator from the definition; render then advances
 * phase and generator together while the playing flag is set.
 */
#include "suTremoloTone.h"

#include <cmath>

#include "qoTrace.h"
#include "suToneTremolo.h"
#include "suTremoloShape.h"

static const double kTremoloTonePi = 3.14159265358979323846;

suTremoloTone::suTremoloTone() : sampleRate(44100.0), frequency(440.0), phase(0.0), increment(0.0) {}

suTremoloTone::~suTremoloTone() {}

bool suTremoloTone::reset() {
  releaseModulator();
  sampleRate = 44100.0;
  increment = 0.0;
  phase = 0.0;
  return true;
}

bool suTremoloTone::render(double* left, double* right, int frames, double g) {
  if (!playing) return true;
  const double amp = g * gain;
  suTremoloShape* m = modulator.get();
  for (int k = 0; k < frames; ++k) {
    // Taken once per frame and used for both sides, so left and right get the same value.
    const double factor = m ? m->tick() : 1.0;
    const double s = factor * (amp * std::sin(phase));
    left[k] += s;
    right[k] += s;
    phase += increment;
  }
  return true;
}

bool suTremoloTone::releaseModulator() {
  stop();
  modulator.reset();
  return true;
}

bool suTremoloTone::setup(suToneTremolo* definition, double rate, double gainValue) {
  reset();
  if (!(rate > 0.0) || !std::isfinite(rate)) {
    traceLog("E:%s:%d\n", "suTremoloTone", __LINE__);
    return false;
  }
  sampleRate = rate;
  setGain(0.5 * gainValue);
  // For example, 440 x 2 pi / 48000 is about 0.0576 radians per frame; reset leaves frequency as
  // it was.
  increment = frequency * 2.0 * kTremoloTonePi / rate;
  phase = 0.0;
  if (definition) modulator = definition->makeGenerator(rate, 1.0);
  return true;
}
