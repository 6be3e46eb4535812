#include "qoCurve.h"

#include <cmath>

#include "qoFastPow.h"

static const double kHalfPi = 1.5707963267948966;

static double clampTo(double v, double lo, double hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// The exponent of a curvature c in -1..1: 1 at c = 0, growing toward c = 1
// and shrinking toward 0 at c = -1.
static double bendExponent(double c) {
  return std::tan((c + 1.0) / 2.0 * kHalfPi);
}

double curveStep(double a, double b, double curv, double lo, double hi, int n, int i) {
  if (n < 0 || i < 0) return a;
  if (i >= n) return b;
  // curv = -100 gives k = 0 and an infinite exponent: the curve then stays
  // at its start until the last step, which is the limit the user asked for.
  const double k = std::tan((curv + 100.0) / 200.0 * kHalfPi);
  double v;
  if (a > b)
    v = b + (a - b) * std::pow(double(n - i) / n, 1.0 / k);
  else
    v = a + (b - a) * std::pow(double(i) / n, 1.0 / k);
  return clampTo(v, lo, hi);
}

double curveValue(double a, double b, double curv, double lo, double hi, double t) {
  if (t <= 0.0) return a;
  if (t >= 1.0) return b;
  double v;
  // Envelopes evaluate it per sample: the fast power, not the library's.
  if (curv >= 0.0)
    v = a + (b - a) * fastPow(t, bendExponent(curv));
  else
    v = b + (a - b) * fastPow(1.0 - t, bendExponent(-curv));
  return clampTo(v, lo, hi);
}

// curveValue with the exponent of its curvature worked out before: the
// same arithmetic, so the same values, without a tangent per call.
static double curveValueWith(double a, double b, bool rising, double e, double lo, double hi, double t) {
  if (t <= 0.0) return a;
  if (t >= 1.0) return b;
  const double v = rising ? a + (b - a) * fastPow(t, e) : b + (a - b) * fastPow(1.0 - t, e);
  return clampTo(v, lo, hi);
}

void curveValueRun(double a, double b, double curv, double lo, double hi, double t0, double dt, double* out, int n) {
  const double tol = 2e-5 * std::fabs(b - a);
  const bool rising = curv >= 0.0;
  const double e = bendExponent(rising ? curv : -curv);
  int k = 0;
  double v0 = curveValueWith(a, b, rising, e, lo, hi, t0);
  while (k < n) {
    out[k] = v0;
    const double tk = t0 + k * dt;
    int len = n - 1 - k;
    if (len > 64) len = 64;
    double v1 = v0;
    while (len > 1) {
      const double t1 = t0 + (k + len) * dt;
      // Both ends on the same side of 0 and of 1: no corner inside.
      if ((tk <= 0.0) == (t1 <= 0.0) && (tk >= 1.0) == (t1 >= 1.0)) {
        v1 = curveValueWith(a, b, rising, e, lo, hi, t1);
        const double mid = curveValueWith(a, b, rising, e, lo, hi, t0 + (k + 0.5 * len) * dt);
        if (std::fabs(0.5 * (v0 + v1) - mid) <= tol) break;
      }
      len /= 2;
    }
    if (len <= 1) {
      if (k + 1 < n) v0 = curveValueWith(a, b, rising, e, lo, hi, t0 + (k + 1) * dt);
      ++k;
      continue;
    }
    const double slope = (v1 - v0) / len;
    for (int j = 1; j < len; ++j) out[k + j] = v0 + slope * j;
    k += len;
    v0 = v1;
  }
}

double curveUnit(double a, double b, double curv, double t) {
  if (t <= 0.0) return a;
  if (t >= 1.0) return b;
  const double u = a > b ? 1.0 - t : t;
  const double v = std::fmin(a, b) + std::pow(u, bendExponent(curv)) * std::fabs(a - b);
  return clampTo(v, 0.0, 1.0);
}

double curveRise(double curv, double t) {
  return std::pow(t, bendExponent(-curv));
}

double curveFall(double curv, double t) {
  return std::pow(1.0 - t, bendExponent(curv));
}

double curveSigned(double a, double b, double curv, double t) {
  const double c = -curv;
  const double d = b - a;
  if (c >= 0.0) {
    if (t >= 1.0) return b;
    return clampTo(b - curveFall(c, t) * d, 0.0, 1.0);
  }
  if (t <= 0.0) return a;
  return clampTo(a + d * curveRise(c, t), 0.0, 1.0);
}
