/*
 * Derives a high-pass section's coefficients from a cut-off fraction and Q. The setters store only
 * the fraction, so the filter keeps its old response until updateCoefficients runs.
 */
#include "suHighPass.h"

#include <cmath>

static const double kHighPassPi = 3.14159265358979323846;

suHighPass::suHighPass() : normalisedCutoff(0.0), q(1.0) {
  setNormalisedCutoff(0.2);
  updateCoefficients();
}

suHighPass::~suHighPass() {}

bool suHighPass::copyFrom(const suBiquad& other) {
  suBiquad::copyFrom(other);
  const suHighPass* high = dynamic_cast<const suHighPass*>(&other);
  if (high) {
    normalisedCutoff = high->normalisedCutoff;
    q = high->q;
  }
  return true;
}

bool suHighPass::setCutoff(double sampleRate, double hz) {
  return limitedFraction("suHighPass", sampleRate, hz, &normalisedCutoff);
}

bool suHighPass::setNormalisedCutoff(double value) {
  normalisedCutoff = limitedNormalised(value);
  return true;
}

bool suHighPass::updateCoefficients() {
  const double w = 2.0 * kHighPassPi * normalisedCutoff;
  const double c = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * q);
  // The last three values sum to zero, which blocks a constant input. Cut-off 0.25 with Q 1.0
  // gives c = 0 and alpha = 0.5: 1.5, 0, 0.5, 0.5, -1, 0.5.
  assignCoefficients(1.0 + alpha, -2.0 * c, 1.0 - alpha, (1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0);
  return true;
}
