#pragma once

#include "suDelayLine.h"
#include "suLowPass.h"
#include "suMultiTapDelay.h"

// Algorithmic reverb of the reverb effect, one per channel: an input
// low-pass, an early-reflection multi-tap line that also gives the
// pre-delay, four parallel feedback combs, a low-pass on their sum and four
// all-passes in series. The dry path carries the low-passed input.
// Prepare: init(sampleRate in Hz) allocates one-second rings for the nine lines and sets the delays.
// Reset: clear() zeroes the nine lines; the filters' history and every parameter kept.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// Parameters: setTime(0.001..12 s); setMix(-1..+1); setEarlyTiming(ms, ms); setEarlyLevel, setReverbLevel (not clamped); setInputHighCut, setReverbHighCut(0..1); setSideGain(0..1); setAllPassSet(0 or 1, at the next init).
class suDspReverb {
public:
  // All-pass set 0 and setTime(2.0); no rings.
  suDspReverb();
  virtual ~suDspReverb();
  suDspReverb(const suDspReverb&) = delete;
  suDspReverb& operator=(const suDspReverb&) = delete;

  // False (logged, no rings) for a rate that is not positive and finite or
  // when memory runs out.
  virtual bool init(double sampleRate);
  virtual bool clear();
  // 0: 5, 1.7, 1.3, 0.7 ms; 1: the reverse order; other values change nothing.
  virtual bool setAllPassSet(int n);
  // Comb j feeds back 10^(-3 x combDelay[j] / reverbTime).
  virtual bool setTime(double seconds);
  virtual bool setMix(double v);
  // Moves the early line's taps at once; false (logged) before init.
  virtual bool setEarlyTiming(double delayMs, double spacingMs);
  virtual bool setEarlyLevel(double v);
  // Input low-pass at sampleRate x 0.5 x (1 - v), which it keeps to
  // 10 Hz .. 0.49 x rate.
  virtual bool setInputHighCut(double v);
  virtual bool setReverbLevel(double v);
  virtual bool setReverbHighCut(double v);
  virtual bool setSideGain(double v);
  // Before init the input passes unchanged and the answer is false.
  virtual bool process(double* out, const double* in, int count);
  // As process with in2 x sideGain + in1 as the input (passed through before
  // init).
  virtual bool process2(double* out, const double* in1, const double* in2, int count);

  double sampleRate;
  double reverbTime;
  double minTime, maxTime;
  double maxDelay;
  double combDelay[4];
  double allPassDelay[4];
  double combGain[4];
  double allPassGain;
  suMultiTapDelay early;
  suDelayLine comb[4];
  suDelayLine allPass[4];
  suLowPass inputLowPass;
  suLowPass reverbLowPass;
  double earlyLevel;
  double reverbLevel;
  double inputHighCut;
  double reverbHighCut;
  double dry, wet;
  double sideGain;

private:
  bool ready() const;
  double step(double x);
};
