/*
 * Turns a note's pitch, rates and bend into the ratio at which a layer steps through its source,
 * and keeps its gain, volume and release start. setup stores the rates and the base ratio; setup
 * and setBend both end in updateRatio, which derives the ratio and the low-pass from them. The
 * render methods here produce nothing.
 */
#include "suBlockVoice.h"

#include <cmath>

#include "suToneVoice.h"
#include "waveCurve.h"

suBlockVoice::suBlockVoice()
    : releaseLength(2205.0), releaseCurvature(-0.5), velocityScale(1.0), gainScale(1.0), outputRate(44100.0),
      dataRate(44100.0), smoothingAllowed(false), position(0.0), releaseStart(0.0), baseRatio(1.0), ratio(1.0),
      finished(true), volume(1.0), bend(0.0), gain(1.0), releaseGain(0.0), owner(nullptr), layerRef(nullptr), layerKind(0),
      lfo(nullptr), mainRamp(nullptr), kindRamp(nullptr), smoothing(false) {}

suBlockVoice::~suBlockVoice() {}

bool suBlockVoice::updateRatio() {
  ratio = std::pow(2.0, bend / 12.0) * baseRatio;
  // Also catches the infinity or NaN that a zero rate or reference pitch leaves in baseRatio.
  // finished is only set here; a later valid bend does not clear it.
  if (!std::isfinite(ratio) || ratio <= 0.0) {
    finished = true;
    smoothing = false;
    return true;
  }
  if (smoothingAllowed && ratio < 1.0) {
    // For 22050 Hz data played unbent at 44100 Hz the ratio is 0.5 and the cutoff 11025 Hz, half
    // the data rate.
    lowPass.setCutoff(dataRate, 0.5 * outputRate * ratio);
    lowPass.updateCoefficients();
    smoothing = true;
  } else {
    smoothing = false;
  }
  return true;
}

bool suBlockVoice::setup(double noteHz, double referenceHz, double rateOut, double rateData, double speed,
                         bool fixedPitch, bool allowSmoothing) {
  outputRate = rateOut;
  dataRate = rateData;
  smoothingAllowed = allowSmoothing;
  // With speed 1, data at 22050, output at 44100, and a note of 880 Hz against a reference of 440
  // Hz, this gives 0.5 x 2 = 1.0.
  baseRatio = speed * rateData / rateOut;
  if (!fixedPitch) baseRatio *= noteHz / referenceHz;
  return updateRatio();
}

bool suBlockVoice::markRelease() {
  releaseStart = position;
  return true;
}

bool suBlockVoice::setReleaseLength(int32_t frames) {
  releaseLength = frames;
  // The release is measured from the current position, so changing its length also restarts it
  // there.
  return markRelease();
}

bool suBlockVoice::render(double*, int) { return true; }

bool suBlockVoice::renderRelease(double*, int) { return true; }

bool suBlockVoice::setParameter(int32_t id, double value) {
  if (id == 27) volume = value;
  return true;
}

bool suBlockVoice::setVolume(double value) {
  volume = value;
  return true;
}

bool suBlockVoice::setBend(double semitones) {
  bend = semitones;
  return updateRatio();
}

bool suBlockVoice::setVelocity(double velocity) {
  if (!owner) return true;
  gain = owner->velocityResponse(velocity * velocityScale) * gainScale;
  return true;
}

int32_t suBlockVoice::kindCode() const { return layerKind; }
