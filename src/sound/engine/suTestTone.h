#pragma once

#include <atomic>

#include "suSource.h"

// A sine of a settable frequency on top of the workstation's output: the
// output device's sound test plays it at 440 Hz, the sound editors at a
// frequency they compute. It sounds until stopped; it has no end of its
// own. Set up on the interface thread before the voice set plays it;
// setFrequency may run while it plays: the output thread takes the new
// increment at the start of its next render.
class suTestTone : public suSource {
public:
  // 44100 Hz, 440 Hz, phase and increment 0.
  suTestTone();
  ~suTestTone() override;

  // stop; the values of a new tone. True.
  bool reset() override;
  // Rewinds the phase, then plays. startNotify (the voice set's play) and
  // resume keep the phase.
  bool start() override;
  // Adds sin(phase) x g x gain to both sides per frame.
  bool render(double* left, double* right, int frames, double g) override;

  // rate and frequency in Hz; the gain is halved, so gain 1.0 peaks at 0.5.
  // A rate not above 0 would divide by zero into the increment: refused
  // (logged, false), as is a value that is not finite; the tone is reset
  // and stays silent.
  virtual bool setup(double rate, double frequency, double gainValue);
  // increment = 2 pi f / sampleRate; the phase goes on. A frequency that
  // is not finite is refused (logged, false) and nothing changes.
  virtual bool setFrequency(double f);

  double sampleRate;  // Hz
  double frequency;   // Hz; the interface thread's
  double phase;       // radians; grows without wrapping
  std::atomic<double> increment;  // radians per output frame
};
