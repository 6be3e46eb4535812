#pragma once

#include "suBiquad.h"

// Second-order high-pass section (Audio EQ Cookbook), the mirror of
// suLowPass: the cut-off is a fraction of the rate within 0 .. 0.49 and Q
// stays 1.0 unless copied from another section.
// Prepare: setCutoff (sample rate in Hz, cut-off in Hz) or setNormalisedCutoff, then updateCoefficients.
// Reset: reset clears the history; coefficients and parameters stay.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// Parameters: cut-off 10 Hz .. 0.49 x rate (normalised 0 .. 0.49); Q 1.0, set only by copyFrom.
class suHighPass : public suBiquad {
public:
  // Cut-off 0.2, Q 1.0, coefficients computed.
  suHighPass();
  ~suHighPass() override;

  // Base fields plus cut-off and Q when the other is a high-pass too.
  bool copyFrom(const suBiquad& other) override;

  // hz limited to 10 .. 0.49 x sampleRate, stored as hz / sampleRate; a rate
  // of 0 or less is refused (logged, nothing changes).
  virtual bool setCutoff(double sampleRate, double hz);
  // value limited to 0.0 .. 0.49.
  virtual bool setNormalisedCutoff(double value);
  virtual bool updateCoefficients();

  double normalisedCutoff;
  double q;
};
