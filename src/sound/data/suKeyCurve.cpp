/*
 * Turns a note number into a gain factor or a release time. position maps the note to a signed
 * offset around the centre note, and each value method uses that offset in an exponent, so equal
 * steps of position multiply the result by equal factors. The setters apply the limits; the fields
 * are public, and writing them directly bypasses these.
 */
#include "suKeyCurve.h"

#include <cmath>

#include "qoCurve.h"

// Written so that NaN also lands on the lower bound.
static double clampTo(double v, double lo, double hi) {
  if (!(v >= lo)) return lo;
  if (v > hi) return hi;
  return v;
}

suKeyCurve::suKeyCurve() { setDefaults(0.0, 1.0); }

suKeyCurve::~suKeyCurve() {}

void suKeyCurve::setDefaults(double baseValue, double spreadValue) {
  centreNote = 69;
  base = baseValue;
  spread = spreadValue;
  lowDepth = 0.0;
  highDepth = 0.0;
  lowBend = 0.0;
  highBend = 0.0;
}

bool suKeyCurve::copyFrom(const suKeyCurve& other) {
  if (&other == this) return true;
  init();
  centreNote = other.centreNote;
  base = other.base;
  spread = other.spread;
  lowDepth = other.lowDepth;
  highDepth = other.highDepth;
  lowBend = other.lowBend;
  highBend = other.highBend;
  return true;
}

bool suKeyCurve::init() {
  setDefaults(0.0, 1.0);
  return true;
}

bool suKeyCurve::setCentreNote(int32_t note) {
  centreNote = note < 0 ? 0 : (note > 127 ? 127 : note);
  return true;
}

bool suKeyCurve::setBase(double v) {
  base = v;
  return true;
}

bool suKeyCurve::setSpread(double v) {
  spread = v;
  return true;
}

bool suKeyCurve::setLowDepth(double v) {
  lowDepth = clampTo(v, -1.0, 1.0);
  return true;
}

bool suKeyCurve::setHighDepth(double v) {
  highDepth = clampTo(v, -1.0, 1.0);
  return true;
}

bool suKeyCurve::setLowBend(double v) {
  lowBend = clampTo(v, -1.0, 1.0);
  return true;
}

bool suKeyCurve::setHighBend(double v) {
  highBend = clampTo(v, -1.0, 1.0);
  return true;
}

double suKeyCurve::position(int32_t note) const {
  const double n = note;
  const double c = centreNote;
  if (note < centreNote) {
    // note < centre means centre >= 1, so the division is safe.
    return curveValue(lowDepth, 0.0, lowBend, -1.0, 1.0, n / c);
  }
  if (note == centreNote) return 0.0;
  // With centre 69, note 98 gives 29 / 58 = 0.5. A centre of 127 would divide by zero, so t is
  // then fixed at 1.
  const double t = centreNote > 126 ? 1.0 : (n - c) / (127.0 - c);
  return curveValue(0.0, highDepth, highBend, -1.0, 1.0, t);
}

suKeyGainCurve::suKeyGainCurve() { setDefaults(0.0, 1.0); }

suKeyGainCurve::~suKeyGainCurve() {}

bool suKeyGainCurve::init() {
  setDefaults(0.0, 1.0);
  return true;
}

bool suKeyGainCurve::setBase(double v) {
  base = v;
  return true;
}

bool suKeyGainCurve::setSpread(double v) {
  spread = clampTo(v, 0.0, 100.0);
  return true;
}

// With the defaults, position 0.5 gives 10^0.5, about 3.16.
double suKeyGainCurve::value(int32_t note) const { return pow(10.0, position(note) * spread + base); }

// Replaces the 0 and 1 set by the base constructor, where a virtual init would not yet reach this
// class.
suKeyReleaseCurve::suKeyReleaseCurve() { setDefaults(0.05, 8.0); }

suKeyReleaseCurve::~suKeyReleaseCurve() {}

bool suKeyReleaseCurve::init() {
  setDefaults(0.05, 8.0);
  return true;
}

bool suKeyReleaseCurve::setBase(double v) {
  base = clampTo(v, 0.0, 20.0);
  return true;
}

bool suKeyReleaseCurve::setSpread(double v) {
  spread = clampTo(v, 1.0, 100.0);
  return true;
}

bool suKeyReleaseCurve::resetWithBase(double seconds) {
  // init comes first because it would overwrite the new base; 25 seconds ends as 20 through
  // setBase.
  init();
  return setBase(seconds);
}

// With spread 1 every note gets the base time; with the defaults, position 0.5 gives about 0.14 s.
double suKeyReleaseCurve::value(int32_t note) const { return pow(spread, position(note)) * base; }
