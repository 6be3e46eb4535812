/*
 * Stores one partial's settings, with setters that limit what they are given.
 */
#include "suTonePartial.h"

#include <cmath>
#include <new>

suTonePartial::suTonePartial() : enabled(0), multiplier(1.0), level(0), phase(0.0) {}

suTonePartial::~suTonePartial() {}

bool suTonePartial::copyFrom(const suTonePartial& other) {
  enabled = other.enabled;
  multiplier = other.multiplier;
  level = other.level;
  phase = other.phase;
  return true;
}

suTonePartial* suTonePartial::clone() const {
  return new (std::nothrow) suTonePartial(*this);
}

// ---- Setters of the tremolo harmonics list

bool suTonePartial::setMultiplier(double x) {
  // Checked first, because positive infinity would pass the lower limit below.
  if (!std::isfinite(x)) return true;
  multiplier = x > 0.5 ? x : 0.5;
  return true;
}

bool suTonePartial::setLevel(int v) {
  level = v < 0 ? 0 : (v > 100 ? 100 : v);
  return true;
}

bool suTonePartial::setPhase(double degrees) {
  // NaN fails both comparisons below and would otherwise be stored as it is.
  if (!std::isfinite(degrees)) return true;
  phase = degrees < -180.0 ? -180.0 : (degrees > 180.0 ? 180.0 : degrees);
  return true;
}
