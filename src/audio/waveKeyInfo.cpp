/*
 * Turns a sample's root pitch into the ratio between a played note and that root. The setters,
 * tuneToKey and scaleRootFrequency change plain fields, which ratioFor combines on each call
 * through frequencyFor and pitchFactor, so a change shows in the next ratio. tuneToKey clears the
 * fine tune, so one that is meant to stay has to be set after it.
 */
#include "waveKeyInfo.h"

#include <cmath>
#include <new>

#include "qoValueText.h"
#include "waveKeyTuning.h"

waveKeyInfo::waveKeyInfo() {
  reset();
}

waveKeyInfo::~waveKeyInfo() {}

bool waveKeyInfo::reset() {
  hasRootKey = 0;
  rootKey = 69;
  followPitch = 0;
  rootFrequency = 440.0;
  transpose = 0;
  fineTune = 0.0;
  return true;
}

bool waveKeyInfo::copyFrom(const waveKeyInfo& other) {
  hasRootKey = other.hasRootKey;
  rootKey = other.rootKey;
  followPitch = other.followPitch;
  rootFrequency = other.rootFrequency;
  transpose = other.transpose;
  fineTune = other.fineTune;
  return true;
}

waveKeyInfo* waveKeyInfo::clone() const {
  waveKeyInfo* copy = new (std::nothrow) waveKeyInfo();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool waveKeyInfo::setRootFrequency(double hz) {
  // Written so that NaN falls to the lower bound.
  rootFrequency = !(hz >= 0.5) ? 0.5 : (hz > 20000.0 ? 20000.0 : hz);
  return true;
}

bool waveKeyInfo::setTranspose(int32_t semitones) {
  transpose = semitones < -48 ? -48 : (semitones > 48 ? 48 : semitones);
  return true;
}

bool waveKeyInfo::setFineTune(double semitones) {
  fineTune = semitones;
  return true;
}

double waveKeyInfo::pitchFactor() const {
  // Twelve semitones double the frequency: transpose 12 with fine tune 0 gives 2.0, and -12 gives
  // 0.5.
  return std::pow(2.0, (transpose + fineTune) / 12.0);
}

double waveKeyInfo::frequencyFor(double noteHz) const {
  return followPitch ? pitchFactor() * rootFrequency : noteHz;
}

double waveKeyInfo::ratioFor(double noteHz) const {
  if (!followPitch) return 1.0;
  const double hz = frequencyFor(noteHz);
  // The negated test also catches NaN, which an unlimited fine tune or scale factor can bring in.
  // With root 440 and transpose 12, hz is 880, so a note of 440 Hz answers 0.5.
  if (!(hz > 0.0) || !std::isfinite(hz)) return 1.0;
  return noteHz / hz;
}

qoStr waveKeyInfo::rootKeyName() const {
  return hasRootKey ? noteNumberText(rootKey) : qoStr("");
}

bool waveKeyInfo::tuneToKey(const waveKeyTuning& tuning) {
  // A tuning answers 0 for a key it does not know; the root stays a
  // frequency a ratio can be taken from.
  setRootFrequency(tuning.noteFrequency(rootKey));
  fineTune = 0.0;
  return true;
}

bool waveKeyInfo::scaleRootFrequency(double factor) {
  rootFrequency *= factor;
  return true;
}
