/*
 * Produces a sine vibrato in three forms from one phase: tick returns the phase deviation and
 * leaves the pitch exponent and centre offset in the base fields for the caller. setup turns the
 * setting into the three depths and the step, then start places the phase. pitchRatio reads what
 * the last tick left, so it has to follow the tick of the same sample.
 */
#include "suVibratoSine.h"

#include <cmath>
#include <new>

#include "qoRandom.h"
#include "suShapeRate.h"
#include "suToneVibrato.h"

static const double kVibratoSinePi = 3.14159265358979323846;

suVibratoSine::suVibratoSine()
    : rate(1.0), depthOctaves(0.0), phaseDeviation(0.0), centreDeviation(0.0),
      startPhaseDeg(0.0), randomPhase(1) {}

suVibratoShape* suVibratoSine::clone() const {
  return new (std::nothrow) suVibratoSine(*this);
}

bool suVibratoSine::copyFrom(const suVibratoShape& other) {
  suVibratoShape::copyFrom(other);
  const suVibratoSine* s = dynamic_cast<const suVibratoSine*>(&other);
  if (!s) return true;
  rate = s->rate;
  depthOctaves = s->depthOctaves;
  phaseDeviation = s->phaseDeviation;
  centreDeviation = s->centreDeviation;
  startPhaseDeg = s->startPhaseDeg;
  randomPhase = s->randomPhase;
  return true;
}

bool suVibratoSine::setup(const suToneVibrato* s, double fs, double scale, double pitchHz,
                          double speed, double) {
  if (!storeSetup(s, fs, scale, pitchHz, speed)) return false;
  const double twoPi = 2.0 * kVibratoSinePi;
  rate = suShapeRate(s->rate, fs);
  phaseStep = speed * twoPi * rate / fs;
  // A depth of 50 cents with range 2 gives 100 / 1200, about 0.083 octaves, or one semitone each
  // way.
  depthOctaves = s->depth * s->range / 1200.0;
  // 0.05946: the semitone ratio 2^(1/12) - 1 to four places.
  phaseDeviation = fs * (pitchHz / 440.0 * depthOctaves * 0.05946) / (twoPi * rate);
  centreDeviation = pitchHz * depthOctaves * scale / (twoPi * rate);
  startPhaseDeg = s->phase;
  randomPhase = s->randomPhase;
  return start();
}

bool suVibratoSine::start() {
  const double threeHalfPi = 1.5 * kVibratoSinePi;
  if (randomPhase) {
    phase = threeHalfPi + (qoRandom::shared().next() % 360) * kVibratoSinePi / 180.0;
    // Starts on a rising or upper half: at most two quarter turns are needed.
    for (int i = 0; i < 4 && std::sin(phase) < 0.0; ++i) phase += kVibratoSinePi / 2.0;
  } else {
    phase = startPhaseDeg * kVibratoSinePi / 180.0 + threeHalfPi;
  }
  return true;
}

bool suVibratoSine::quarterTurn() {
  phase += kVibratoSinePi / 2.0;
  return true;
}

double suVibratoSine::tick() {
  const double s = std::sin(phase);
  phase += phaseStep;
  pitchExponent = s * depthOctaves;
  // The sum 1 + s runs from 0 to 2, so this offset swings between 0 and twice centreDeviation and
  // does not change sign.
  centreOffset = centreDeviation * (1.0 + s);
  return s * phaseDeviation;
}

double suVibratoSine::pitchRatio(double x) {
  return std::pow(2.0, x * pitchExponent);
}
