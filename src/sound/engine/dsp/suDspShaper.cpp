/*
 * Divides samples by level, bends them through the curve passCount times and scales back, so an
 * input equal to level comes out at level.
 */
#include "suDspShaper.h"

#include <cfloat>

#include "qoLevel.h"
#include "suDspRing.h"

suDspShaper::suDspShaper(int passes) : level(0.5), k(0.0), passCount(passes) {}

suDspShaper::~suDspShaper() {}

bool suDspShaper::setDrive(double v) {
  v = suDspClamp(v, 0.0, 1.0);
  // c ends at 0.97, so the divisor 1 - c stays above zero.
  const double c = 0.5 + v * 0.94 * 0.5;
  k = 2.0 * c / (1.0 - c);
  return true;
}

bool suDspShaper::setLevelDb(double db) {
  level = dbToPower(db);
  return true;
}

double suDspShaper::shape(double t) const {
  // With k = 2, t = 0.5 gives 1.5 / 2 = 0.75, while 1 stays 1.
  if (t >= 0.0) return t * (k + 1.0) / (1.0 + k * t);
  return t * (k + 1.0) / (1.0 - k * t);
}

bool suDspShaper::process(double* out, const double* in, int count) {
  if (!(level > 0.0) || level > DBL_MAX) {
    for (int i = 0; i < count; ++i) out[i] = 0.0;
    return true;
  }
  for (int i = 0; i < count; ++i) {
    double t = in[i] / level;
    for (int p = 0; p < passCount; ++p) t = shape(t);
    out[i] = level * t;
  }
  return true;
}
