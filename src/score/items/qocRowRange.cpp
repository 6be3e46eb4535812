/*
 * Clamps single values and ramp points to a row's limits before they are stored.
 */
#include "qocRowRange.h"

#include "qocRampValues.h"

static const int kRateLimit = 100;

qocRowRange::qocRowRange(int minimum, int maximum) : minimum(minimum), maximum(maximum) {}

int qocRowRange::clamp(int value) const {
  if (value < minimum) return minimum;
  if (value > maximum) return maximum;
  return value;
}

bool qocRowRange::setPoint(qocRampValues& ramp, int point, int value) const {
  if (point == 3 || point == 4) return ramp.set(point, clamp(value));
  // The rate ignores this row's own limits: in a row of 0..100, a rate of -150 becomes -100, not
  // 0.
  if (point == 5) return ramp.set(point, qocRowRange(-kRateLimit, kRateLimit).clamp(value));
  return true;
}
