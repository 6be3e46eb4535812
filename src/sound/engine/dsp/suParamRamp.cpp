#include "suParamRamp.h"

#include <cmath>

#include "qoCurve.h"
#include "qoTrace.h"

static double rampNonNegative(double v) {
  return v >= 0.0 ? v : 0.0;  // NaN too
}

static double rampCurveLimited(double v) {
  if (std::isnan(v)) return 0.0;
  return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v);
}

suParamRamp::suParamRamp()
    : minimum(0.0), maximum(1.0), start(0.0), end(1.0), rampInEnabled(0), delay(0.4),
      rampTime(0.5), rampCurve(0.0), rampOutEnabled(0), releaseDelay(0.2), releaseTime(0.5),
      releaseCurve(0.0), t1(0.0), t2(0.0), t3(0.0), t4(0.0), sampleRate(44100.0),
      timeStep(1.0 / 44100.0), time(0.0), savedTime(0.0), value(0.0) {}

suParamRamp::~suParamRamp() {}

bool suParamRamp::reset() {
  start = 0.0;
  end = 1.0;
  rampInEnabled = 0;
  delay = 0.4;
  rampTime = 0.5;
  rampCurve = 0.0;
  rampOutEnabled = 0;
  releaseDelay = 0.2;
  releaseTime = 0.5;
  releaseCurve = 0.0;
  return true;
}

bool suParamRamp::isActive() const {
  return rampInEnabled || rampOutEnabled;
}

bool suParamRamp::setRampInEnabled(bool on) {
  rampInEnabled = on ? 1 : 0;
  return true;
}

bool suParamRamp::setRampOutEnabled(bool on) {
  rampOutEnabled = on ? 1 : 0;
  return true;
}

bool suParamRamp::setRange(double lo, double hi) {
  minimum = lo <= hi ? lo : hi;
  maximum = lo <= hi ? hi : lo;
  return true;
}

bool suParamRamp::setStart(double v) {
  start = !(v >= minimum) ? minimum : (v > maximum ? maximum : v);
  return true;
}

bool suParamRamp::setEnd(double v) {
  end = !(v >= minimum) ? minimum : (v > maximum ? maximum : v);
  return true;
}

bool suParamRamp::setDelay(double seconds) {
  delay = rampNonNegative(seconds);
  return true;
}

bool suParamRamp::setRampTime(double seconds) {
  rampTime = rampNonNegative(seconds);
  return true;
}

bool suParamRamp::setRampCurve(double curve) {
  rampCurve = rampCurveLimited(curve);
  return true;
}

bool suParamRamp::setReleaseDelay(double seconds) {
  releaseDelay = rampNonNegative(seconds);
  return true;
}

bool suParamRamp::setReleaseTime(double seconds) {
  releaseTime = rampNonNegative(seconds);
  return true;
}

bool suParamRamp::setReleaseCurve(double curve) {
  releaseCurve = rampCurveLimited(curve);
  return true;
}

bool suParamRamp::prepare(double fs) {
  if (!(fs > 0.0) || !std::isfinite(fs)) {
    traceLog("E:%s:%d\n", "suParamRamp", __LINE__);
    return false;
  }
  sampleRate = fs;
  timeStep = 1.0 / fs;
  time = 0.0;
  value = 0.0;
  if (rampInEnabled) {
    t1 = delay;
    t2 = delay + rampTime;
  } else {
    t1 = t2 = 0.0;
  }
  if (rampOutEnabled) {
    t3 = t2 + releaseDelay;
    t4 = t3 + releaseTime;
  } else {
    t3 = t4 = t2;
  }
  return true;
}

bool suParamRamp::rewind() {
  time = 0.0;
  return true;
}

bool suParamRamp::saveTime() {
  savedTime = time;
  return true;
}

bool suParamRamp::restoreTime() {
  time = savedTime;
  return true;
}

double suParamRamp::tick() { return next(); }

// The exponent curveUnit bends by for a curvature in -1 .. 1.
static double rampBendExponent(double curv) {
  return std::tan((curv + 1.0) / 2.0 * 1.5707963267948966);
}

// curveUnit(a, b, curv, u), its exponent e given.
static double rampUnitAt(double a, double b, double e, double u) {
  if (u <= 0.0) return a;
  if (u >= 1.0) return b;
  const double w = a > b ? 1.0 - u : u;
  const double v = std::fmin(a, b) + std::pow(w, e) * std::fabs(a - b);
  return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

// curveUnit(a, b, curv, u[k]) for the n places u (rising, inside 0 .. 1)
// into out, without a power per value: exact at the ends of stretches of
// up to 64 values and straight between them, a stretch halved until the
// line meets the curve at its middle within kRampTolerance (down to single
// values, computed as they are). The powers' curve bends one way only, so
// the line's largest distance from it lies near the middle.
static const double kRampTolerance = 1e-7;

static void rampUnitRun(double a, double b, double curv, const double* u, double* out, int n) {
  const double e = rampBendExponent(curv);
  const double tol = kRampTolerance;
  int k = 0;
  double v0 = rampUnitAt(a, b, e, u[0]);
  while (k < n) {
    out[k] = v0;
    int len = n - 1 - k;
    if (len > 64) len = 64;
    double v1 = v0;
    while (len > 1) {
      v1 = rampUnitAt(a, b, e, u[k + len]);
      const int half = len / 2;
      const double mid = rampUnitAt(a, b, e, u[k + half]);
      const double line = v0 + (v1 - v0) * (u[k + half] - u[k]) / (u[k + len] - u[k]);
      if (std::fabs(line - mid) <= tol) break;
      len = half;
    }
    if (len <= 1) {
      if (k + 1 < n) v0 = rampUnitAt(a, b, e, u[k + 1]);
      ++k;
      continue;
    }
    // Straight between the ends by each place's own u: the sums of the
    // time steps are not quite evenly spaced.
    const double slope = (v1 - v0) / (u[k + len] - u[k]);
    const double u0 = u[k];
    for (int j = 1; j < len; ++j) out[k + j] = v0 + slope * (u[k + j] - u0);
    k += len;
    v0 = v1;
  }
}

// Stretch by stretch rather than value by value: each stretch's test is the
// one next makes for it (the time only grows, so an earlier stretch never
// comes back), a held value is written as it is and a curve comes from
// rampUnitRun. The time is summed sample by sample as next sums it.
bool suParamRamp::fill(double* out, int count) {
  // The time in a local: out may not be assumed apart from this object, so
  // a member would go through memory at every sample.
  double t = time;
  const double dt = timeStep;
  double u[64];
  int i = 0;
  while (i < count) {
    if (rampInEnabled && t < t1) {
      const double v = start;
      const double edge = t1;
      do {
        out[i++] = v;
        t += dt;
      } while (i < count && t < edge);
      value = v;
    } else if ((rampInEnabled && t < t2) || (rampOutEnabled && t >= t3 && t < t4)) {
      const bool in = rampInEnabled && t < t2;
      const double from = in ? t1 : t3;
      const double to = in ? t2 : t4;
      const double length = to - from;
      int n = 0;
      do {
        u[n++] = (t - from) / length;
        t += dt;
      } while (n < 64 && i + n < count && t < to);
      if (start == end) {
        const double v = flat();
        for (int k = 0; k < n; ++k) out[i + k] = v;
      } else if (in) {
        rampUnitRun(start, end, rampCurve, u, out + i, n);
      } else {
        rampUnitRun(end, start, -releaseCurve, u, out + i, n);
      }
      i += n;
      value = out[i - 1];
    } else if (!rampOutEnabled || t < t3) {
      const double v = end;
      if (!rampOutEnabled) {
        for (; i < count; ++i) {
          out[i] = v;
          t += dt;
        }
      } else {
        const double edge = t3;
        do {
          out[i++] = v;
          t += dt;
        } while (i < count && t < edge);
      }
      value = v;
    } else {
      const double v = start;
      for (; i < count; ++i) {
        out[i] = v;
        t += dt;
      }
      value = v;
    }
  }
  time = t;
  return true;
}
// What curveUnit answers between two equal ends, without its power.
double suParamRamp::flat() const {
  return start < 0.0 ? 0.0 : (start > 1.0 ? 1.0 : start);
}

double suParamRamp::next() {
  const double t = time;
  // Each curve divides by its stretch's length as prepare fixed it, which
  // is above 0 inside the stretch: a ramp or release time set to 0 since
  // cannot divide by 0.
  if (rampInEnabled && t < t1)
    value = start;
  else if (rampInEnabled && t < t2)
    value = start == end ? flat() : curveUnit(start, end, rampCurve, (t - t1) / (t2 - t1));
  else if (!rampOutEnabled || t < t3)
    value = end;
  else if (t < t4)
    value = start == end ? flat() : curveUnit(end, start, -releaseCurve, (t - t3) / (t4 - t3));
  else
    value = start;
  time += timeStep;
  return value;
}
