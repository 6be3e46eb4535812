#pragma once

#include "suBiquad.h"

// One equaliser band (Audio EQ Cookbook): peaking, low shelf or high shelf,
// chosen by the update the owner calls; at 0 dB every shape passes the
// signal unchanged.
// Prepare: setFrequency (sample rate in Hz, frequency in Hz), setQ, setGainDb, then updatePeaking, updateLowShelf or updateHighShelf.
// Reset: reset clears the history; coefficients and parameters stay.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// Parameters: frequency 10 Hz .. 0.49 x rate (normalised); Q 0.1 .. 9.0; gain -12 .. +12 dB.
class suEqBand : public suBiquad {
public:
  // Frequency 0.5 limited to 0.49, Q 1.0, 0 dB, peaking coefficients.
  suEqBand();
  ~suEqBand() override;

  // Base fields plus frequency, Q and gain when the other is a band too.
  bool copyFrom(const suBiquad& other) override;

  // hz limited to 10 .. 0.49 x sampleRate, stored as hz / sampleRate; a rate
  // of 0 or less is refused (logged, nothing changes).
  virtual bool setFrequency(double sampleRate, double hz);
  // Limited to 0.1 .. 9.0.
  virtual bool setQ(double q);
  // Limited to -12 .. +12 dB.
  virtual bool setGainDb(double db);
  virtual bool updatePeaking();
  virtual bool updateLowShelf();
  virtual bool updateHighShelf();

  double normalisedFrequency;
  double q;
  double gainDb;

private:
  // cos w, sin w / (2 Q) and A = 10^(gain / 40) of the stored parameters.
  void shapeTerms(double* c, double* alpha, double* a) const;
};
