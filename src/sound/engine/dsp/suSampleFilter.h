#pragma once
// A filter run one sample at a time, for callers that interleave it with
// other per-sample work (an output point filters, then feeds its delay
// lines). One second-order section of the kind chosen at construction.
// Prepare: setRateAndCutoff (rate in Hz, cut-off in Hz), then recompute.
// Reset: none of its own; recompute keeps the history.
// Process: one double per call; no allocation, no lock.
// Parameters: cut-off limited by the section to 10 Hz .. 0.49 x rate.

#include "suHighPass.h"
#include "suLowPass.h"

class suSampleFilter {
public:
  enum Kind { kHighPass = 1, kLowPass = 2 };

  // A rate of 44100 Hz and a cut-off of 1000 Hz, computed.
  explicit suSampleFilter(Kind kind);
  suSampleFilter(const suSampleFilter&) = delete;
  suSampleFilter& operator=(const suSampleFilter&) = delete;
  virtual ~suSampleFilter();

  // Stores both; the coefficients follow at recompute. True.
  virtual bool setRateAndCutoff(double rate, double hz);
  // Coefficients from the stored rate and cut-off. False (logged by the
  // section, coefficients kept) for a rate that is not above 0.
  virtual bool recompute();
  virtual double process(double x);
  // Rate, cut-off, coefficients and history of another filter of the same
  // kind; false (nothing copied) for another kind.
  virtual bool copyFrom(const suSampleFilter& other);

  const Kind kind;
  double sampleRate;
  double cutoff;

private:
  suHighPass m_highPass;
  suLowPass m_lowPass;
};
