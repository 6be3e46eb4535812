/*
 * Turns a stored angular frequency and Q into all-pass coefficients; the setters only store, so
 * suBiquad goes on filtering with the old coefficients until updateCoefficients runs.
 */
#include "suAllPass.h"

#include <cmath>

static const double kAllPassPi = 3.14159265358979323846;

suAllPass::suAllPass() : angularFrequency(0.0), q(0.7071067811865476) {
  updateCoefficients();
}

suAllPass::~suAllPass() {}

bool suAllPass::copyFrom(const suBiquad& other) {
  suBiquad::copyFrom(other);
  const suAllPass* all = dynamic_cast<const suAllPass*>(&other);
  if (all) {
    angularFrequency = all->angularFrequency;
    q = all->q;
  }
  return true;
}

bool suAllPass::setFrequency(double sampleRate, double hz) {
  double fraction = 0.0, limited = 0.0;
  if (!limitedFraction("suAllPass", sampleRate, hz, &fraction, &limited)) return false;
  angularFrequency = 2.0 * kAllPassPi * limited / sampleRate;
  return true;
}

bool suAllPass::setQ(double value) {
  q = limitedQ(value);
  return true;
}

bool suAllPass::updateCoefficients() {
  const double c = std::cos(angularFrequency);
  const double alpha = std::sin(angularFrequency) / (2.0 * q);
  // The b row is the a row backwards, which holds the magnitude at 1; at frequency 0 both rows are
  // 1, -2, 1.
  assignCoefficients(1.0 + alpha, -2.0 * c, 1.0 - alpha, 1.0 - alpha, -2.0 * c, 1.0 + alpha);
  return true;
}
