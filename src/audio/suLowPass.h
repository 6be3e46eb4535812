#pragma once

#include "suBiquad.h"

// Second-order low-pass section (Audio EQ Cookbook). The cut-off is kept as a
// fraction of the sample rate, always within 0 .. 0.49 so the section stays
// below the Nyquist frequency; Q stays 1.0 unless copied from another section.
// Prepare: setCutoff (sample rate in Hz, cut-off in Hz) or setNormalisedCutoff, then updateCoefficients.
// Reset: reset clears the history; coefficients and parameters stay.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// Parameters: cut-off 10 Hz .. 0.49 x rate (normalised 0 .. 0.49); Q 1.0, set only by copyFrom.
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
