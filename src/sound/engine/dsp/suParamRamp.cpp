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

bool suParamRamp::fill(double* out, int count) {
  for (int i = 0; i < count; ++i) out[i] = next();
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
