/*
 * Holds what the vibrato waveforms share: the setting, the sample rate, the running phase and the
 * check of setup values. A derived setup calls storeSetup first, computes its own values and ends
 * in start; the base versions of the other operations are neutral defaults.
 */
#include "suVibratoShape.h"

#include <cmath>

#include "qoTrace.h"

suVibratoShape::suVibratoShape()
    : sampleRate(44100.0), setting(nullptr), phase(0.0), phaseStep(0.0), pitchExponent(0.0),
      centreOffset(0.0) {}

suVibratoShape::~suVibratoShape() {}

bool suVibratoShape::copyFrom(const suVibratoShape& other) {
  // The setting is shared by pointer, so both shapes refer to the same one afterwards.
  sampleRate = other.sampleRate;
  setting = other.setting;
  phase = other.phase;
  phaseStep = other.phaseStep;
  pitchExponent = other.pitchExponent;
  centreOffset = other.centreOffset;
  return true;
}

suVibratoShape* suVibratoShape::clone() const {
  return nullptr;
}

bool suVibratoShape::storeSetup(const suToneVibrato* s, double fs, double scale, double pitchHz,
                                double speed) {
  // The negated comparison also catches a NaN rate. The checks come before the assignments, so a
  // refused call keeps the earlier setting and rate.
  if (!s || !(fs > 0.0) || !std::isfinite(fs) || !std::isfinite(scale) ||
      !std::isfinite(pitchHz) || !std::isfinite(speed)) {
    traceLog("E:%s:%d\n", "suVibratoShape", __LINE__);
    return false;
  }
  setting = s;
  sampleRate = fs;
  return true;
}

bool suVibratoShape::setup(const suToneVibrato* s, double fs, double scale, double pitchHz,
                           double speed, double) {
  if (!storeSetup(s, fs, scale, pitchHz, speed)) return false;
  return start();
}

bool suVibratoShape::start() {
  return true;
}

bool suVibratoShape::quarterTurn() {
  return true;
}

bool suVibratoShape::refresh() {
  return true;
}

double suVibratoShape::tick() {
  return 1.0;
}

double suVibratoShape::pitchRatio(double) {
  return 1.0;
}
