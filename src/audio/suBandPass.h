#pragma once

#include "suBiquad.h"

// Second-order band-pass section with a constant 0 dB peak (Audio EQ
// Cookbook), its bandwidth given relative to the centre (Hz over Hz) where
// the cookbook takes octaves.
// Prepare: setBand (sample rate in Hz, centre in Hz, bandwidth in Hz), then updateCoefficients.
// Reset: reset clears the history; coefficients and parameters stay.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// Parameters: centre 10 Hz .. 0.49 x rate (normalised); relative bandwidth 1e-9 .. 1e6.
class suBandPass : public suBiquad {
public:
  // Centre 0.5 limited to 0.49, relative bandwidth 1.0, coefficients computed.
  suBandPass();
  ~suBandPass() override;

  // Base fields plus centre and bandwidth when the other is a band-pass too.
  bool copyFrom(const suBiquad& other) override;

  // The centre limited as every section's frequency; bandwidthHz divided by
  // that limited centre is the relative bandwidth, held within 1e-9 .. 1e6
  // (a negative or NaN width would put a pole outside the unit circle). A
  // rate of 0 or less is refused (logged, nothing changes).
  virtual bool setBand(double sampleRate, double centreHz, double bandwidthHz);
  // The cookbook's band term, its sinh argument held at 20: a wider band
  // passes nearly everything anyway, and a larger alpha would round a2 / a0
  // to -1, a pole on the unit circle.
  virtual bool updateCoefficients();

  double normalisedCentre;
  double relativeBandwidth;
};
