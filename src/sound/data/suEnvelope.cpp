/*
 * Keeps a tone's breakpoints in an owned list, with edits and queries over them. Scaled times are
 * a second set of values derived by setScale, so after any change to the times they are out of
 * date until setScale runs again. The end and sustain queries look at the last entry in the list,
 * not the latest time, so they rely on the points being in order; changing a time does not sort
 * them.
 */
#include "suEnvelope.h"

#include <cmath>

suEnvPoint::suEnvPoint() : m_time(0.0), m_level(1.0), m_curve(0.0), m_scaledTime(0.0) {}

suEnvPoint::suEnvPoint(double time, double level, double curve)
    : m_time(time), m_level(level), m_curve(curve), m_scaledTime(0.0) {}

suEnvPoint::~suEnvPoint() {}

bool suEnvPoint::copyFrom(const suEnvPoint& other) {
  m_time = other.m_time;
  m_level = other.m_level;
  m_curve = other.m_curve;
  // Copied as well, so a clone can be used without another setScale.
  m_scaledTime = other.m_scaledTime;
  return true;
}

suEnvPoint* suEnvPoint::clone() const {
  suEnvPoint* p = new suEnvPoint();
  p->copyFrom(*this);
  return p;
}

bool suEnvPoint::setTime(double seconds) {
  m_time = seconds >= 0.0 ? seconds : 0.0;
  return true;
}

double suEnvPoint::time() const { return m_time; }

bool suEnvPoint::setLevel(double level) {
  // The negated test also catches NaN, which fails every comparison; a plain level < 0.0 would let
  // it through.
  if (!(level >= 0.0)) level = 0.0;
  m_level = level > 1.0 ? 1.0 : level;
  return true;
}

bool suEnvPoint::setCurve(double curve) {
  if (!(curve >= -1.0)) curve = -1.0;
  m_curve = curve > 1.0 ? 1.0 : curve;
  return true;
}

double suEnvPoint::scaledTime() const { return m_scaledTime; }

suEnvelope::suEnvelope() : setting1(60), setting2(0), setting3(0), m_points("suEnvelope") {
  // A rise to full level in 50 ms, a fall to half at 0.2 s and to silence at 1 s, so sustains is
  // false for a new envelope.
  append(new suEnvPoint(0.05, 1.0, -0.2));
  append(new suEnvPoint(0.2, 0.5, -0.4));
  append(new suEnvPoint(1.0, 0.0, -0.4));
}

suEnvelope::~suEnvelope() {}

bool suEnvelope::copyFrom(const suEnvelope& other) {
  if (&other == this) return true;
  setting1 = other.setting1;
  setting2 = other.setting2;
  setting3 = other.setting3;
  return m_points.copyFrom(other.m_points);
}

bool suEnvelope::clear() { return m_points.deleteAll(); }

suEnvPoint* suEnvelope::append(suEnvPoint* point) { return m_points.append(point); }

suEnvPoint* suEnvelope::insertAt(int32_t index, suEnvPoint* point) { return m_points.insertAt(index, point); }

suEnvPoint* suEnvelope::pointAt(int32_t index) const { return m_points.at(index); }

bool suEnvelope::removeAt(int32_t index) { return m_points.deleteAt(index); }

int32_t suEnvelope::indexOf(const suEnvPoint* point) const { return m_points.indexOf(point); }

bool suEnvelope::scaleTimes(double factor) {
  for (int32_t i = 0; i < count(); ++i) {
    suEnvPoint* p = pointAt(i);
    p->setTime(p->time() * factor);
  }
  return true;
}

bool suEnvelope::shiftTimes(int32_t from, double seconds) {
  for (int32_t i = from < 0 ? 0 : from; i < count(); ++i) {
    suEnvPoint* p = pointAt(i);
    // setTime stops at 0, so a large negative shift loses spacing: 0.05 and 0.2 moved by -0.1
    // become 0 and 0.1, and shifting back does not restore them.
    p->setTime(p->time() + seconds);
  }
  return true;
}

bool suEnvelope::sustains() const {
  // An empty envelope asks for index -1 here, so pointAt has to answer null outside the list.
  const suEnvPoint* last = pointAt(count() - 1);
  return last && last->level() > 0.0;
}

// The key has no influence here, so scaledEndFor equals scaledEnd unless a derived class overrides
// this.
double suEnvelope::timeFactor(double) const { return 1.0; }

double suEnvelope::interval(int32_t a, int32_t b) const {
  const suEnvPoint* pa = pointAt(a);
  const suEnvPoint* pb = pointAt(b);
  double ta = pa ? pa->time() : 0.0;
  // With the default points, interval(1, 3) finds no point 3 and gives 1.0 - 0.2 = 0.8.
  double tb = pb ? pb->time() : endTime();
  return tb - ta;
}

double suEnvelope::endTime() const {
  const suEnvPoint* last = pointAt(count() - 1);
  return last ? last->time() : 0.0;
}

// Insertion sort: stable, and it stays sound although "equal within 10 us"
// is not transitive (a library sort may misbehave on such a comparison).
bool suEnvelope::sort() {
  for (int32_t i = 1; i < count(); ++i) {
    int32_t j = i;
    while (j > 0) {
      // Truncation makes small differences equal: 5 microseconds give 0.5, cut to 0, and the
      // points keep their order, while 50 microseconds give about 5 and they change places.
      double diff = std::trunc((pointAt(j - 1)->time() - pointAt(j)->time()) * 100000.0);
      if (!(diff > 0.0)) break;
      // The first call puts the later point in front and hands back the one it displaced, which
      // the second call stores at j. In between the list holds one point twice, so nothing may
      // delete points there.
      suEnvPoint* moved = m_points.swapAt(j - 1, pointAt(j));
      m_points.swapAt(j, moved);
      --j;
    }
  }
  return true;
}

bool suEnvelope::setScale(double factor) {
  for (int32_t i = 0; i < count(); ++i) {
    suEnvPoint* p = pointAt(i);
    // Computed from the unscaled time, which stays as it is, so repeated calls do not add up:
    // factor 2 turns 0.2 into 0.4 each time.
    p->setScaledTime(p->time() * factor);
  }
  return true;
}

double suEnvelope::scaledEnd() const {
  const suEnvPoint* last = pointAt(count() - 1);
  return last ? last->scaledTime() : 0.0;
}

double suEnvelope::scaledEndFor(double key) const { return scaledEnd() * timeFactor(key); }
