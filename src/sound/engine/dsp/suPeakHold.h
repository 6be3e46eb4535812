#pragma once

// Windowed peak detector: the output follows a rising |x| at once and drops
// only at the end of each hold window, to the peak of the window just ended.
// Prepare: init (rate in Hz, hold time in ms).
// Reset: reset clears counter, held peak and the window's peak; the step is kept.
// Process: doubles, one sample per call, no allocation, no lock.
// Parameters: hold time in ms, 0 or less (or NaN) giving a new window every sample.
class suPeakHold {
public:
  // All four fields zero.
  suPeakHold();
  virtual ~suPeakHold();

  // The four fields. True.
  virtual bool copyFrom(const suPeakHold& other);
  // step = 1 / (rate x holdMs / 1000), 1.0 for holdMs <= 0; counter 0.
  // False (logged, unchanged) for a rate that is not a finite number above 0.
  virtual bool init(double sampleRate, double holdMs);
  virtual bool reset();
  // Answers the held peak after taking |x| into account.
  virtual double process(double x);

  double held;        // the output
  double counter;     // position in the window, 0 .. 1
  double step;        // the counter's rise per sample
  double runningMax;  // peak of the window so far
};
