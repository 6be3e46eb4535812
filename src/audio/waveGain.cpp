/*
 * Keeps a decibel value and its power factor in step: setting one recomputes the other, while
 * muting leaves both stored and shows only through linear.
 */
#include "waveGain.h"

#include <new>

#include "qoLevel.h"
#include "qoTrace.h"

waveGain::waveGain() : decibels(0.0), linearFactor(1.0), muted(0) {
  reset();
}

waveGain::~waveGain() {}

bool waveGain::reset() {
  return setDecibels(-12.0);
}

// Takes the factor and the mute as they stand; going through setDecibels instead would clear the
// mute.
bool waveGain::copyFrom(const waveGain& other) {
  decibels = other.decibels;
  linearFactor = other.linearFactor;
  muted = other.muted;
  return true;
}

waveGain* waveGain::clone() const {
  waveGain* copy = new (std::nothrow) waveGain();
  if (!copy) {
    traceLog("E:%s:%d\n", "waveGain", __LINE__);
    return nullptr;
  }
  // Replaces the -12 dB the constructor has just set.
  copy->copyFrom(*this);
  return copy;
}

bool waveGain::setDecibels(double db) {
  decibels = db;
  linearFactor = dbToPower(db);  // power ratio: -12 dB gives 0.0631
  muted = 0;
  return true;
}

bool waveGain::setLinear(double value) {
  linearFactor = value;
  decibels = log10Times10(value);
  muted = 0;
  return true;
}

bool waveGain::mute() {
  muted = 1;
  return true;
}

double waveGain::linear() const {
  return muted ? 0.0 : linearFactor;
}
