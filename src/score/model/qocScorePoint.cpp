/*
 * Keeps a bar, tick and value triple together with the lyric entry it came from, and limits it in
 * three ways. The two clamps differ for a point whose bar is in range but whose tick is not,
 * because one looks at each coordinate alone and the other at the whole order. None of the three
 * touches the entry, so a moved point still names its old one.
 */
#include "qocScorePoint.h"

#include "qoTrace.h"
#include "qocScorePosition.h"

qocScorePoint::qocScorePoint() {
  qocScorePoint::reset();
}

qocScorePoint::~qocScorePoint() {}

bool qocScorePoint::reset() {
  bar = tick = value = 0;
  position = nullptr;
  return true;
}

bool qocScorePoint::setFrom(qocScorePositionBase* entry, int newValue) {
  if (!entry) {
    traceLog("E:%s:%d\n", "qocScorePoint", 1);
    return false;
  }
  bar = entry->startBar;
  tick = entry->startTick;
  value = newValue;
  position = entry;
  return true;
}

bool qocScorePoint::copy(const qocScorePoint& other) {
  bar = other.bar;
  tick = other.tick;
  value = other.value;
  position = other.position;
  return true;
}

bool qocScorePoint::clampBox(const qocScorePoint& low, const qocScorePoint& high) {
  if (bar < low.bar || bar > high.bar) {
    const qocScorePoint& to = bar < low.bar ? low : high;
    bar = to.bar;
    tick = to.tick;
    value = to.value;
    return false;
  }
  // With low (1, 10, 0) and high (3, 20, 0) the point (2, 50, 0) becomes (2, 20, 0) here, though
  // it lies between them in order and clampOrdered would leave it.
  if (tick < low.tick || tick > high.tick) {
    const qocScorePoint& to = tick < low.tick ? low : high;
    tick = to.tick;
    value = to.value;
    return false;
  }
  if (value < low.value || value > high.value) {
    value = value < low.value ? low.value : high.value;
    return false;
  }
  return true;
}

// -1, 0 or 1 as (bar, tick, value) of a lies before, at or after b's.
static int qocScorePointCompare(const qocScorePoint& a, const qocScorePoint& b) {
  if (a.bar != b.bar) return a.bar < b.bar ? -1 : 1;
  if (a.tick != b.tick) return a.tick < b.tick ? -1 : 1;
  if (a.value != b.value) return a.value < b.value ? -1 : 1;
  return 0;
}

bool qocScorePoint::clampOrdered(const qocScorePoint& low, const qocScorePoint& high) {
  const qocScorePoint* to = nullptr;
  if (qocScorePointCompare(*this, low) < 0) {
    to = &low;
  } else if (qocScorePointCompare(*this, high) > 0) {
    to = &high;
  }
  if (!to) return true;
  bar = to->bar;
  tick = to->tick;
  value = to->value;
  return false;
}

bool qocScorePoint::raiseTo(const qocScorePoint& other) {
  // Value takes no part: equal bar and tick count as not before.
  if (bar > other.bar || (bar == other.bar && tick >= other.tick)) return true;
  bar = other.bar;
  tick = other.tick;
  return false;
}
