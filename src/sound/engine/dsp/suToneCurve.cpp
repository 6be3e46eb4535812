/*
 * Keeps a curve with its name, flag and scale, and turns the scale into an exponential factor.
 * clone relies on copyFrom for the values.
 */
#include "suToneCurve.h"

#include <cmath>
#include <new>

#include "qoTrace.h"

suToneCurve::suToneCurve() : scale(0.0), flag(1) {}

suToneCurve::~suToneCurve() {}

bool suToneCurve::copyFrom(const suToneCurve& other) {
  if (&other == this) return true;
  name = other.name;
  scale = other.scale;
  flag = other.flag;
  // Copied last, so on failure the name, scale and flag have already changed.
  if (!curve.copyFrom(other.curve)) {
    traceLog("E:%s:%d\n", "suToneCurve", __LINE__);
    return false;
  }
  return true;
}

suToneCurve* suToneCurve::clone() const {
  suToneCurve* copy = new (std::nothrow) suToneCurve();
  if (!copy) {
    traceLog("E:%s:%d\n", "suToneCurve", __LINE__);
    return nullptr;
  }
  if (!copy->copyFrom(*this)) {
    traceLog("E:%s:%d\n", "suToneCurve", __LINE__);
    delete copy;
    return nullptr;
  }
  return copy;
}

bool suToneCurve::setScale(double x) {
  if (!std::isfinite(x)) return true;
  scale = x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x);
  return true;
}

double suToneCurve::scaleFactor() const {
  // Equal steps of scale multiply equally: 0.5 gives about 4.47, -0.5 about 0.22.
  return std::pow(20.0, scale);
}
