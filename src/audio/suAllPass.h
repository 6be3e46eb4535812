#pragma once

#include "suBiquad.h"

// Second-order all-pass section (Audio EQ Cookbook): unit magnitude, the
// phase turning around its frequency. It keeps the angular frequency
// (radians per sample), as the phaser sweeps it every sample.
// Prepare: setFrequency (sample rate in Hz, frequency in Hz), setQ, then updateCoefficients.
// Reset: reset clears the history; coefficients and parameters stay.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// Parameters: frequency 10 Hz .. 0.49 x rate (stored as 2 pi hz / rate; 0 until set passes the signal unchanged); Q 0.1 .. 9.0.
class suAllPass : public suBiquad {
public:
  // Angular frequency 0, Q 1/sqrt 2, coefficients computed.
  suAllPass();
  ~suAllPass() override;

  // Base fields plus frequency and Q when the other is an all-pass too.
  bool copyFrom(const suBiquad& other) override;

  // hz limited to 10 .. 0.49 x sampleRate, stored as 2 pi hz / sampleRate; a
  // rate of 0 or less is refused (logged, nothing changes).
  virtual bool setFrequency(double sampleRate, double hz);
  // Limited to 0.1 .. 9.0.
  virtual bool setQ(double q);
  virtual bool updateCoefficients();

  double angularFrequency;
  double q;
};
