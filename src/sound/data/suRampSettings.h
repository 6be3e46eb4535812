#pragma once

#include <cstdint>

// The stored settings of one parameter ramp of a tone voice (the voice's
// suParamRamp is their running counterpart): a start and an end value, a
// ramp-in and a ramp-out, each with its switch, delay, time and curve.
// Times are seconds; curves -1 .. 1 (0 linear, the curvature of qoCurve).
// The owner writes the values, switches and curves directly; the four
// times go through their setters, which keep them to 0 .. 30000.
class suRampSettings {
public:
  suRampSettings();
  virtual ~suRampSettings();

  // All ten fields. True.
  virtual bool copyFrom(const suRampSettings& other);
  // Limited to 0 .. 30000 s (NaN gives 0). True.
  virtual bool setDelay(double seconds);
  virtual bool setReleaseDelay(double seconds);
  virtual bool setRampTime(double seconds);
  virtual bool setReleaseTime(double seconds);

  double start;            // 0.0
  double end;              // 1.0
  uint8_t rampInEnabled;   // 0
  double delay;            // 0.5 s
  double rampTime;         // 0.5 s
  double rampCurve;        // 0.0
  uint8_t rampOutEnabled;  // 0
  double releaseDelay;     // 0.2 s
  double releaseTime;      // 0.5 s
  double releaseCurve;     // 0.0
};
