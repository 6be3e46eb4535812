/*
 * Collects stateless arithmetic for note lengths, interpolation, rounding and clamping; only
 * randomSigned draws on shared state, the common random generator.
 */
#include "qoNumeric.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "qoRandom.h"

// Odd types last two thirds of the next even one: type 3 is 2/3 of type 4. Type 4 and unknown
// types take the default of one beat.
double noteTypeBeats(int type) {
  switch (type) {
  case 0: return 0.25;
  case 1: return 1.0 / 3.0;
  case 2: return 0.5;
  case 3: return 2.0 / 3.0;
  case 5: return 4.0 / 3.0;
  case 6: return 2.0;
  case 7: return 8.0 / 3.0;
  case 8: return 4.0;
  default: return 1.0;
  }
}

double noteTypeSeconds(int type, double tempo) {
  // A tempo of 0 comes from unset data; it must not divide by zero.
  if (tempo == 0.0) return 0.0;
  return noteTypeBeats(type) * (60.0 / tempo);
}

double noteTypeScaled(double x, int type, double tempo) {
  return noteTypeSeconds(type, tempo) * x;
}

double lerp(double x1, double y1, double x2, double y2, double x) {
  // A vertical line has no single y, so the first end's is used. Any other x is not limited to
  // x1..x2.
  if (x2 == x1) return y1;
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

double clampDouble(double v, double lo, double hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

double floorToResolution(double v, double res) {
  if (res == 0.0) return v;
  return std::floor(v * res + 1.0 / res) / res;
}

// Integer division in 64 bits, so INT_MIN / -1 cannot trap.
static int64_t quotient(int a, int b) {
  return int64_t(a) / b;
}

int divCeil(int a, int b) {
  if (b == 0) return 0;
  int64_t q = quotient(a, b);
  if (int64_t(a) % b != 0) q += 1;
  return int(q);
}

int floorToMultiple(int a, int b) {
  if (b == 0) return 0;
  return int(b * quotient(a, b));
}

int floorToDoubleMultiple(int a, int b) {
  return floorToMultiple(a, 2 * b);
}

// Start of a span scaled by f about its centre: 10, 20, 0.5 give 15. scaledOffset keeps the far
// end instead and gives 20.
double scaledOffsetHalf(double a, double size, double f) {
  return a + size / 2.0 - size / 2.0 * f;
}

double scaledOffset(double a, double size, double f) {
  return a + size - size * f;
}

bool orderedSpan(int* start, int* length, int a, int b) {
  if (a < b) {
    *start = a;
    *length = b - a;
  } else {
    *start = b;
    *length = a - b;
  }
  return true;
}

double randomSigned(int n) {
  if (n == 0) return 0.0;
  // Halved as a double so that an odd n still stays below 1.
  return (qoRandom::shared().next() % n) / (n / 2.0) - 1.0;
}

int64_t log2Rounded(int n) {
  // The logarithm of 0 or less is no number that converts to an integer.
  if (n <= 0) return 0;
  // Rounds the exponent, not the value: 11 has log2 3.46 and nearestPow2 gives 8, while 12 has
  // 3.58 and gives 16.
  return int64_t(std::log(double(n)) / std::log(2.0) + 0.5);
}

int nearestPow2(int n) {
  return 1 << (log2Rounded(n) & 31);
}

int roundScaled(int v, double factor) {
  const double p = v * factor;
  double r = std::trunc(p);
  // Halves go up for positive products only; negative ones are truncated, so -2.7 becomes -2.
  if (p >= 0.5 && p - r >= 0.5) r += 1.0;
  return int(r);
}

int trunc32(double v) {
  // Only NaN differs from itself. It and values beyond int are handled first, because converting
  // them is undefined.
  if (!(v == v)) return 0;
  if (v >= (double)INT_MAX) return INT_MAX;
  if (v <= (double)INT_MIN) return INT_MIN;
  return (int)v;
}

int clampTo(long long v, int lo, int hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return (int)v;
}
