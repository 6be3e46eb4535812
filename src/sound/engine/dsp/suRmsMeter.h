#pragma once

#include "suDelayLine.h"

// Running RMS over the last windowLength samples: the ring holds the
// squares, and a running sum adds the newest and drops the one leaving the
// window, so the cost does not depend on the window.
// Prepare: init (rate in Hz, ring length in seconds), then setWindow (rate in Hz, ms).
// Reset: reset zeroes the ring, the sum and the output; the window is kept.
// Process: doubles, one sample per call, no allocation, no lock.
// Parameters: window in ms, limited to 1 sample .. the ring length.
class suRmsMeter : public suDelayLine {
public:
  // windowLength, sumSquares and rms zero.
  suRmsMeter();
  ~suRmsMeter() override;

  // The delay line's fields only.
  using suDelayLine::copyFrom;
  // The delay line's init and a sum of 0; the window keeps its length as far
  // as the new ring allows, or becomes the whole ring when none was set.
  bool init(double sampleRate, double maxSeconds) override;
  // As reset, so the sum never outlives the squares it counts.
  bool clear() override;
  virtual bool reset();
  // The delay line's fields and the meter's.
  virtual bool copyFrom(const suRmsMeter& other);
  // windowLength = trunc(rate x ms / 1000) limited to 1 .. the ring length;
  // the read position that many samples behind the write position and the
  // sum taken over those samples. False (logged, unchanged) without a ring.
  virtual bool setWindow(double sampleRate, double ms);
  // Answers the RMS of the window with x in it; 0 without a ring.
  virtual double process(double x);

  double windowLength;  // in samples
  double sumSquares;    // never below 0
  double rms;
};
