#pragma once

#include <cstdint>

// A value over the time of a note: start until the delay ends, then along a
// curve to end over the ramp time (ramp-in), held, and after the release
// delay along a curve back to start over the release time (ramp-out).
// Neither part enabled gives end throughout. The curve values come from
// curveUnit, which keeps them to 0 .. 1.
// Prepare: prepare (rate in Hz) works out t1 .. t4 from the settings and goes back to time 0.
// Reset: rewind goes back to time 0 (history); settings and t1 .. t4 kept. reset restores the defaults.
// Process: tick answers one value per sample and advances; no allocation, no lock.
// Parameters: start, end within minimum .. maximum; delays and times (s) 0 or more; curves -1 .. 1.
class suParamRamp {
public:
  // The defaults below, range 0 .. 1.
  suParamRamp();
  virtual ~suParamRamp();
  suParamRamp(const suParamRamp&) = delete;
  suParamRamp& operator=(const suParamRamp&) = delete;

  // Start 0, end 1, both parts off, delay 0.4 s, ramp time 0.5 s, release
  // delay 0.2 s, release time 0.5 s, curves 0; the range stays. True.
  virtual bool reset();
  // Ramp-in or ramp-out enabled.
  virtual bool isActive() const;
  virtual bool setRampInEnabled(bool on);
  virtual bool setRampOutEnabled(bool on);
  // The clamp range of start and end, in either order; stored values are
  // not moved into it.
  virtual bool setRange(double minimum, double maximum);
  // Limited to the range (NaN gives the minimum). True.
  virtual bool setStart(double v);
  virtual bool setEnd(double v);
  // Seconds; below 0 (and NaN) become 0. True.
  virtual bool setDelay(double seconds);
  virtual bool setRampTime(double seconds);
  // Limited to -1 .. 1 (NaN gives 0). True.
  virtual bool setRampCurve(double curve);
  virtual bool setReleaseDelay(double seconds);
  virtual bool setReleaseTime(double seconds);
  virtual bool setReleaseCurve(double curve);
  // t1 .. t4 from the settings, time 0, value 0. A rate not above 0 or
  // not finite is refused (logged) and nothing changes.
  virtual bool prepare(double sampleRate);
  // time = 0. True.
  virtual bool rewind();
  virtual bool saveTime();
  virtual bool restoreTime();
  // The value at the current time, then time advances by one sample.
  virtual double tick();
  // count values as count ticks give them, for a layer that renders a run
  // of samples at a time (one call, not one per sample): held values and
  // the time exactly, curves within 1e-7 without a power per value. True.
  virtual bool fill(double* out, int count);

  double minimum;          // 0
  double maximum;          // 1.0
  double start;            // 0.0
  double end;              // 1.0
  uint8_t rampInEnabled;   // 0
  double delay;            // 0.4 s
  double rampTime;         // 0.5 s
  double rampCurve;        // 0
  uint8_t rampOutEnabled;  // 0
  double releaseDelay;     // 0.2 s
  double releaseTime;      // 0.5 s
  double releaseCurve;     // 0
  double t1, t2, t3, t4;   // seconds: ramp-in from t1 to t2, ramp-out from t3 to t4
  double sampleRate;       // 44100
  double timeStep;         // 1 / sampleRate
  double time;             // seconds
  double savedTime;
  double value;

private:
  double next();
  double flat() const;
};
