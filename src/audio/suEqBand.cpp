#include "suEqBand.h"

#include <cmath>

static const double kEqBandPi = 3.14159265358979323846;

suEqBand::suEqBand() : normalisedFrequency(0.0), q(1.0), gainDb(0.0) {
  normalisedFrequency = limitedNormalised(0.5);
  updatePeaking();
}

suEqBand::~suEqBand() {}

bool suEqBand::copyFrom(const suBiquad& other) {
  suBiquad::copyFrom(other);
  const suEqBand* band = dynamic_cast<const suEqBand*>(&other);
  if (band) {
    normalisedFrequency = band->normalisedFrequency;
    q = band->q;
    gainDb = band->gainDb;
  }
  return true;
}

bool suEqBand::setFrequency(double sampleRate, double hz) {
  return limitedFraction("suEqBand", sampleRate, hz, &normalisedFrequency);
}

bool suEqBand::setQ(double value) {
  q = limitedQ(value);
  return true;
}

bool suEqBand::setGainDb(double db) {
  if (!(db >= -12.0)) db = -12.0;  // NaN too
  if (db > 12.0) db = 12.0;
  gainDb = db;
  return true;
}

void suEqBand::shapeTerms(double* c, double* alpha, double* a) const {
  const double w = 2.0 * kEqBandPi * normalisedFrequency;
  *c = std::cos(w);
  *alpha = std::sin(w) / (2.0 * q);
  *a = std::sqrt(std::pow(10.0, gainDb / 20.0));
}

bool suEqBand::updatePeaking() {
  double c, alpha, a;
  shapeTerms(&c, &alpha, &a);
  a0 = 1.0 + alpha / a;
  a1 = -2.0 * c;
  a2 = 1.0 - alpha / a;
  b0 = 1.0 + alpha * a;
  b1 = -2.0 * c;
  b2 = 1.0 - alpha * a;
  cacheNormalised();
  return true;
}

bool suEqBand::updateLowShelf() {
  double c, alpha, a;
  shapeTerms(&c, &alpha, &a);
  const double r = 2.0 * std::sqrt(a) * alpha;
  a0 = (a + 1.0) + (a - 1.0) * c + r;
  a1 = -2.0 * ((a - 1.0) + (a + 1.0) * c);
  a2 = (a + 1.0) + (a - 1.0) * c - r;
  b0 = a * ((a + 1.0) - (a - 1.0) * c + r);
  b1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * c);
  b2 = a * ((a + 1.0) - (a - 1.0) * c - r);
  cacheNormalised();
  return true;
}

bool suEqBand::updateHighShelf() {
  double c, alpha, a;
  shapeTerms(&c, &alpha, &a);
  const double r = 2.0 * std::sqrt(a) * alpha;
  a0 = (a + 1.0) - (a - 1.0) * c + r;
  a1 = 2.0 * ((a - 1.0) - (a + 1.0) * c);
  a2 = (a + 1.0) - (a - 1.0) * c - r;
  b0 = a * ((a + 1.0) + (a - 1.0) * c + r);
  b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * c);
  b2 = a * ((a + 1.0) + (a - 1.0) * c - r);
  cacheNormalised();
  return true;
}
