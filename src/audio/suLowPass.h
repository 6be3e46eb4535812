#pragma once

#include "suBiquad.h"

// Second-order low-pass section (Audio EQ Cookbook). The cut-off is kept as a
// fraction of the sample rate, always within 0 .. 0.49 so the section stays
// below the Nyquist frequency; Q stays 1.0 unless copied from another section.
// Setters only store; the owner calls updateCoefficients afterwards.
class suLowPass : public suBiquad {
public:
  // Cut-off 0.8 limited to 0.49, Q 1.0, coefficients computed.
  suLowPass();
  ~suLowPass() override;

  // Base fields plus cut-off and Q when the other is a low-pass too.
  bool copyFrom(const suBiquad& other) override;

  // hz limited to 10 .. 0.49 x sampleRate, stored as hz / sampleRate. A
  // sample rate of 0 or less would store no number: refused, nothing changes.
  virtual bool setCutoff(double sampleRate, double hz);
  // value limited to 0.0 .. 0.49.
  virtual bool setNormalisedCutoff(double value);
  virtual bool updateCoefficients();

  double normalisedCutoff;
  double q;
};
