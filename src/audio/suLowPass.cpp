/*
 * Derives a low-pass section's coefficients from a cut-off fraction and Q. A setter changes
 * nothing audible until updateCoefficients recomputes them.
 */
#include "suLowPass.h"

#include <cmath>

static const double kLowPassPi = 3.14159265358979323846;

suLowPass::suLowPass() : normalisedCutoff(0.0), q(1.0) {
  setNormalisedCutoff(0.8);
  updateCoefficients();
}

suLowPass::~suLowPass() {}

bool suLowPass::copyFrom(const suBiquad& other) {
  suBiquad::copyFrom(other);
  const suLowPass* low = dynamic_cast<const suLowPass*>(&other);
  if (low) {
    normalisedCutoff = low->normalisedCutoff;
    q = low->q;
  }
  return true;
}

bool suLowPass::setCutoff(double sampleRate, double hz) {
  return limitedFraction("suLowPass", sampleRate, hz, &normalisedCutoff);
}

bool suLowPass::setNormalisedCutoff(double value) {
  normalisedCutoff = limitedNormalised(value);
  return true;
}

bool suLowPass::updateCoefficients() {
  const double w = 2.0 * kLowPassPi * normalisedCutoff;
  const double c = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * q);
  // The first three and the last three values both sum to 2 - 2c, so a constant input passes at
  // gain 1. Cut-off 0.25 with Q 1.0 gives 1.5, 0, 0.5, 0.5, 1, 0.5.
  assignCoefficients(1.0 + alpha, -2.0 * c, 1.0 - alpha, (1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0);
  return true;
}
