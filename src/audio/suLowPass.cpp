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
  const double s = std::sin(w);
  const double alpha = s / (2.0 * q);
  a0 = 1.0 + alpha;
  a1 = -2.0 * c;
  a2 = 1.0 - alpha;
  b0 = (1.0 - c) / 2.0;
  b1 = 1.0 - c;
  b2 = (1.0 - c) / 2.0;
  cacheNormalised();
  return true;
}
