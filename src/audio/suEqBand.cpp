/*
 * Computes the coefficients of an equaliser band for suBiquad's recursion. The setters store
 * limited parameters and change nothing audible; one of the three updates then turns them into
 * coefficients through shapeTerms. The chosen shape lives only in those coefficients, so after a
 * setter the owner calls the same update again to keep it.
 */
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

// The square root halves the exponent: +12 dB gives 10^0.6 = 3.98 and an A of 1.995, 0 dB gives 1.
void suEqBand::shapeTerms(double* c, double* alpha, double* a) const {
  const double w = 2.0 * kEqBandPi * normalisedFrequency;
  *c = std::cos(w);
  *alpha = std::sin(w) / (2.0 * q);
  *a = std::sqrt(std::pow(10.0, gainDb / 20.0));
}

bool suEqBand::updatePeaking() {
  double c, alpha, a;
  shapeTerms(&c, &alpha, &a);
  // At the centre the gain is (alpha * a) / (alpha / a), a squared: 3.98 times for +12 dB.
  assignCoefficients(1.0 + alpha / a, -2.0 * c, 1.0 - alpha / a, 1.0 + alpha * a, -2.0 * c,
                     1.0 - alpha * a);
  return true;
}

bool suEqBand::updateLowShelf() {
  double c, alpha, a;
  shapeTerms(&c, &alpha, &a);
  const double r = 2.0 * std::sqrt(a) * alpha;
  assignCoefficients((a + 1.0) + (a - 1.0) * c + r, -2.0 * ((a - 1.0) + (a + 1.0) * c),
                     (a + 1.0) + (a - 1.0) * c - r, a * ((a + 1.0) - (a - 1.0) * c + r),
                     2.0 * a * ((a - 1.0) - (a + 1.0) * c), a * ((a + 1.0) - (a - 1.0) * c - r));
  return true;
}

bool suEqBand::updateHighShelf() {
  double c, alpha, a;
  shapeTerms(&c, &alpha, &a);
  const double r = 2.0 * std::sqrt(a) * alpha;
  // The low shelf mirrored (z to -z): c changes sign throughout, and a1 and b1 are negated as a
  // whole, so the gain moves to the high side.
  assignCoefficients((a + 1.0) - (a - 1.0) * c + r, 2.0 * ((a - 1.0) - (a + 1.0) * c),
                     (a + 1.0) - (a - 1.0) * c - r, a * ((a + 1.0) + (a - 1.0) * c + r),
                     -2.0 * a * ((a - 1.0) + (a + 1.0) * c), a * ((a + 1.0) + (a - 1.0) * c - r));
  return true;
}
