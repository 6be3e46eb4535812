/*
 * Turns a controller value into a level factor by finding the position within a segment beside the
 * break point and handing it to curveSigned with that segment's two end values. The setters hold
 * values to their range as they store them, but valueAt reads the public fields as they stand, so
 * a direct write to a field skips the limits. reset fills every field, partly through applyPreset,
 * and the constructor depends on that.
 */
#include "waveCurve.h"

#include <new>

#include "qoCurve.h"

namespace {

double curveLimited(double v, double lo, double hi) {
  // Written so that NaN falls to the lower bound.
  return !(v >= lo) ? lo : (v > hi ? hi : v);
}

// Position within a segment, held to it: before the segment the curve
// stays at its first value, past it at its last. A segment of no length
// counts as passed once x reaches it (the presets put the break point at 0
// or 1, and dividing by its length would give NaN or infinity).
double curveSegmentPos(double offset, double length) {
  if (offset < 0.0) return 0.0;
  if (!(length > 0.0)) return 1.0;
  const double t = offset / length;
  // A NaN quotient fails this test and gives 1, so the position stays within 0 .. 1.
  return t < 1.0 ? t : 1.0;
}

}  // namespace

waveCurve::waveCurve() {
  // Within the constructor, reset and the applyPreset it calls run as this class's own versions,
  // even if a derived class overrides them.
  reset();
}

waveCurve::~waveCurve() {}

bool waveCurve::reset() {
  controller = 0;
  shape = 3;
  enabled = 1;
  return applyPreset(3);
}

bool waveCurve::copyFrom(const waveCurve& other) {
  enabled = other.enabled;
  controller = other.controller;
  shape = other.shape;
  breakPoint = other.breakPoint;
  peakValue = other.peakValue;
  startValue = other.startValue;
  endValue = other.endValue;
  curvature1 = other.curvature1;
  curvature2 = other.curvature2;
  return true;
}

waveCurve* waveCurve::clone() const {
  waveCurve* copy = new (std::nothrow) waveCurve();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool waveCurve::applyPreset(int32_t number) {
  peakValue = 1.0;
  startValue = 0.0;
  endValue = 0.0;
  switch (number) {
    case 1:
      breakPoint = 1.0;
      curvature1 = -0.5;
      curvature2 = -0.5;
      break;
    case 2:
      breakPoint = 0.5;
      curvature1 = -0.5;
      curvature2 = 0.5;
      break;
    case 3:
      breakPoint = 0.0;
      curvature1 = 0.5;
      curvature2 = 0.5;
      break;
    default:
      // Other numbers still set peak, start and end above, but keep the present break point and
      // curvatures.
      break;
  }
  return true;
}

bool waveCurve::setBreakPoint(double v) {
  breakPoint = curveLimited(v, 0.0, 1.0);
  return true;
}

bool waveCurve::setPeakValue(double v) {
  peakValue = curveLimited(v, 0.0, 1.0);
  return true;
}

bool waveCurve::setStartValue(double v) {
  startValue = curveLimited(v, 0.0, 1.0);
  return true;
}

bool waveCurve::setEndValue(double v) {
  endValue = curveLimited(v, 0.0, 1.0);
  return true;
}

bool waveCurve::setCurvature1(double v) {
  curvature1 = curveLimited(v, -1.0, 1.0);
  return true;
}

bool waveCurve::setCurvature2(double v) {
  curvature2 = curveLimited(v, -1.0, 1.0);
  return true;
}

qoStr waveCurve::describe() const {
  return waveCurveControllerName(controller) + "(" + waveCurveShapeName(shape) + ")";
}

double waveCurve::valueAt(double x) const {
  switch (shape) {
    case 1:
      // Falls from the peak at 0 to startValue at the break point; endValue plays no part.
      return curveSigned(peakValue, startValue, curvature1, curveSegmentPos(x, breakPoint));
    case 2:
      if (x < breakPoint)
        return curveSigned(startValue, peakValue, curvature1, curveSegmentPos(x, breakPoint));
      // With the break point at 0.5, x = 0.75 gives 0.25 / 0.5, halfway from peak to end.
      return curveSigned(peakValue, endValue, curvature2,
                         curveSegmentPos(x - breakPoint, 1.0 - breakPoint));
    case 3:
      // Up to the break point the position is 0; with it at 0.2, x = 0.6 gives 0.4 / 0.8, halfway
      // up.
      return curveSigned(startValue, peakValue, curvature1,
                         curveSegmentPos(x - breakPoint, 1.0 - breakPoint));
    default:
      return startValue;
  }
}

qoStr waveCurveControllerName(int32_t kind) {
  static const char* const kNames[] = {"OFF", "ﾀﾞｲﾅﾐｸｽ", "ｱｸｾﾝﾄ", "ﾉｲｽﾞ", "ﾄｰﾝ"};
  return kind >= 0 && kind < 5 ? qoStr(kNames[kind]) : qoStr("");
}

qoStr waveCurveShapeName(int32_t shape) {
  static const char* const kNames[] = {"弱", "中", "強"};
  // Shapes count from 1, so shape 3 reads entry 2; the controller names count from 0.
  return shape >= 1 && shape <= 3 ? qoStr(kNames[shape - 1]) : qoStr("");
}
