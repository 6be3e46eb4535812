/*
 * Computes a member of a number series from a start value and an index, and keeps count and
 * percent within their ranges.
 */
#include "suPartialSeries.h"

#include <cmath>

#include "qoNumeric.h"

suPartialSeries::suPartialSeries() : kind(kNone), base(2.0), count(64), percent(60), enabled(1) {}

suPartialSeries::~suPartialSeries() {}

bool suPartialSeries::copyFrom(const suPartialSeries& other) {
  kind = other.kind;
  base = other.base;
  count = other.count;
  percent = other.percent;
  enabled = other.enabled;
  return true;
}

bool suPartialSeries::setCount(int n) {
  count = clampTo(n, 1, 64);
  return true;
}

bool suPartialSeries::setPercent(int n) {
  percent = clampTo(n, 0, 100);
  return true;
}

// For a 100, base 2 and b 3, harmonic gives 400, octave 800 and exponential 3200; b 0 gives a in
// all three.
double suPartialSeries::value(double a, double b) const {
  switch (kind) {
    case kHarmonic:
      return a + a * (base - 1.0) * b;
    case kOctave:
      return a * std::pow(base, b);
    case kExponential:
      return a * std::pow(base, b) * (b + 1.0);
    default:
      return a;
  }
}
