/*
 * Converts between ratios, decibels, meter positions, pitch intervals and pan gains with stateless
 * formulas, testing for most zero or out-of-range arguments before a logarithm or division.
 */
#include "qoLevel.h"

#include <cmath>

static const double kQuarterPi = 0.78539816339744831;

double square(double x) {
  return x * x;
}

double dbToPower(double db) {
  return std::pow(10.0, db / 10.0);
}

double log10Times10(double x) {
  return 10.0 * std::log10(x);
}

// Not capped at the top: p = 10 gives 106 / 96, about 1.1, where levelToMeter answers 1.
double powerToMeter(double p) {
  if (p > 0.0) return (10.0 * std::log10(p) + 96.0) / 96.0;
  return 0.0;
}

double amplitudeToMeter(double a) {
  if (a > 0.0) return (20.0 * std::log10(a) + 96.0) / 96.0;
  return 0.0;
}

double levelToMeter(double p) {
  if (p <= 0.0) return 0.0;
  if (p > 1.0) return 1.0;
  return (10.0 * std::log10(p) + 96.0) / 96.0;
}

// Solves oneMinusPow10 for its first argument: 0.9 with b = -2 and c = 1 gives 0.5, and
// oneMinusPow10(0.5, -2, 1) gives 0.9 again.
double clampedLogRatio(double a, double b, double c) {
  if (a >= 1.0) return 1.0;
  if (b == 0.0) return 1.0;
  const double e = c * std::log10(1.0 - a) / b;
  if (e < 0.0) return 0.0;
  if (e > 1.0) return 1.0;
  return e;
}

double oneMinusPow10(double a, double b, double c) {
  if (c == 0.0) return b;
  return 1.0 - std::pow(10.0, b * a / c);
}

double log2Of(double x) {
  return std::log(x) / std::log(2.0);
}

double octavesAbove(double a, double b) {
  // b = 0 would divide by zero: no reference, no octaves.
  if (b == 0.0) return 0.0;
  return std::log10((a + b) / b) / std::log10(2.0);
}

double semitonesBetween(double a, double b) {
  if (a == 0.0 || b == 0.0) return 0.0;
  return 12.0 * std::log2(b / a);
}

// The squares of both gains add up to 1; the centre gives each side about 0.707.
double panLeftGain(double pan) {
  return std::cos((pan + 1.0) * kQuarterPi);
}

double panRightGain(double pan) {
  return std::sin((pan + 1.0) * kQuarterPi);
}
