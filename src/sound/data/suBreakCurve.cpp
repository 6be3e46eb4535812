/*
 * Keeps a curve as a separate start point and a list of further points, with times in whole
 * milliseconds and values and bends within -100 to 100. Edits go through the clamping setters of
 * suCurvePoint, so times stay within 0 to INT32_MAX. Scaled times are a second set, written by
 * setScale from the plain ones; after times are edited, setScale must run again before scaledEnd
 * reflects them.
 */
#include "suBreakCurve.h"

#include <cmath>

static int32_t breakCurveClamp(int32_t v) { return v < -100 ? -100 : (v > 100 ? 100 : v); }

// Whole milliseconds from a double: not >= 0 (NaN too) gives 0, and the
// int32 range is not left (a plain conversion would be undefined there).
static int32_t breakCurveMs(double ms) {
  if (!(ms >= 0.0)) return 0;
  if (ms >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(std::trunc(ms));
}

suCurvePoint::suCurvePoint() : m_time(0), m_value(0), m_curve(0), m_scaledTime(0.0) {}

suCurvePoint::~suCurvePoint() {}

bool suCurvePoint::copyFrom(const suCurvePoint& other) {
  m_time = other.m_time;
  m_value = other.m_value;
  m_curve = other.m_curve;
  m_scaledTime = other.m_scaledTime;
  return true;
}

suCurvePoint* suCurvePoint::clone() const {
  suCurvePoint* p = new suCurvePoint();
  p->copyFrom(*this);
  return p;
}

bool suCurvePoint::setTime(double seconds) {
  // Fractions of a millisecond are cut off, not rounded: 1.2345 s is stored as 1234 ms.
  m_time = breakCurveMs(seconds * 1000.0);
  return true;
}

double suCurvePoint::time() const { return m_time / 1000.0; }

bool suCurvePoint::setValue(int32_t value) {
  m_value = breakCurveClamp(value);
  return true;
}

bool suCurvePoint::setCurve(int32_t curve) {
  m_curve = breakCurveClamp(curve);
  return true;
}

double suCurvePoint::scaledTime() const { return m_scaledTime; }

// Takes 64 bits so that a sum beyond the int32 range arrives intact and is limited here instead of
// wrapping.
void suCurvePoint::setMilliseconds(int64_t ms) {
  m_time = ms < 0 ? 0 : (ms > INT32_MAX ? INT32_MAX : static_cast<int32_t>(ms));
}

suBreakCurve::suBreakCurve() : enabled(0), m_range(1.0), m_points("suBreakCurve") {
  suCurvePoint* p = new suCurvePoint();
  p->setMilliseconds(200);
  p->setCurve(-50);
  append(p);
}

suBreakCurve::~suBreakCurve() {}

bool suBreakCurve::copyFrom(const suBreakCurve& other) {
  if (&other == this) return true;
  enabled = other.enabled;
  m_range = other.m_range;
  startPoint.copyFrom(other.startPoint);
  return m_points.copyFrom(other.m_points);
}

// The start point, the range and enabled are kept.
bool suBreakCurve::clear() { return m_points.deleteAll(); }

suCurvePoint* suBreakCurve::append(suCurvePoint* point) { return insertAt(count(), point); }

suCurvePoint* suBreakCurve::insertAt(int32_t index, suCurvePoint* point) { return m_points.insertAt(index, point); }

suCurvePoint* suBreakCurve::pointAt(int32_t index) const { return m_points.at(index); }

// An empty list asks for index -1, and endTime and scaledEnd test the result for null.
suCurvePoint* suBreakCurve::last() const { return m_points.at(count() - 1); }

bool suBreakCurve::removeAt(int32_t index) { return m_points.deleteAt(index); }

int32_t suBreakCurve::indexOf(const suCurvePoint* point) const { return m_points.indexOf(point); }

bool suBreakCurve::scaleTimes(double factor) {
  for (int32_t i = 0; i < count(); ++i) {
    suCurvePoint* p = pointAt(i);
    // Each call truncates again, so scaling is not reversible: 5 ms x 0.5 gives 2, and x 2 then
    // gives 4. A negative or NaN factor puts the points at 0.
    p->setMilliseconds(breakCurveMs(p->milliseconds() * factor));
  }
  return true;
}

bool suBreakCurve::shiftTimes(int32_t from, double seconds) {
  double shift = std::trunc(seconds * 1000.0);
  // A NaN shift moves nothing.
  if (shift != shift) return true;
  // This limit is wider than the whole time range, so it does not alter the clamped result, but it
  // keeps the conversion to int64 defined for huge or infinite shifts.
  if (shift > 4294967295.0) shift = 4294967295.0;
  if (shift < -4294967295.0) shift = -4294967295.0;
  for (int32_t i = from < 0 ? 0 : from; i < count(); ++i) {
    suCurvePoint* p = pointAt(i);
    // Points pushed below zero collect at 0 and lose their spacing: 200 and 250 ms shifted by -0.3
    // s both become 0.
    p->setMilliseconds(static_cast<int64_t>(p->milliseconds()) + static_cast<int64_t>(shift));
  }
  return true;
}

bool suBreakCurve::setRange(double semitones) {
  // Written as a negated comparison so that NaN also becomes 0.
  if (!(semitones >= 0.0)) semitones = 0.0;
  m_range = semitones > 64.0 ? 64.0 : semitones;
  return true;
}

double suBreakCurve::interval(int32_t a, int32_t b) const {
  const suCurvePoint* pa = pointAt(a);
  const suCurvePoint* pb = pointAt(b);
  // A missing first point counts as time 0 and a missing second one as the end of the curve. With
  // points at 200 and 500 ms, a = 0 and no b give 0.3 s.
  double ta = pa ? pa->time() : 0.0;
  double tb = pb ? pb->time() : endTime();
  return tb - ta;
}

double suBreakCurve::endTime() const {
  const suCurvePoint* p = last();
  return p ? p->time() : 0.0;
}

bool suBreakCurve::sort() {
  for (int32_t i = 1; i < count(); ++i) {
    int32_t j = i;
    // An insertion sort; the strict comparison leaves points of equal time in their existing
    // order. 300, 100, 200 becomes 100, 300, 200 and then 100, 200, 300.
    while (j > 0 && pointAt(j - 1)->milliseconds() > pointAt(j)->milliseconds()) {
      // Until the second swapAt puts the displaced point back, the list holds one point twice and
      // the other not at all, so both calls must stay together.
      suCurvePoint* moved = m_points.swapAt(j - 1, pointAt(j));
      m_points.swapAt(j, moved);
      --j;
    }
  }
  return true;
}

bool suBreakCurve::setScale(double factor) {
  for (int32_t i = 0; i < count(); ++i) {
    suCurvePoint* p = pointAt(i);
    // Only the scaled copy changes, so repeated calls do not accumulate: a point at 0.2 s with
    // factor 2 gets 0.4 each time.
    p->setScaledTime(p->time() * factor);
  }
  return true;
}

double suBreakCurve::scaledEnd() const {
  const suCurvePoint* p = last();
  return p ? p->scaledTime() : 0.0;
}
