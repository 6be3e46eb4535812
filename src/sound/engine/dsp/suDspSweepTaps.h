#pragma once

#include <cstdint>

#include "waveDblBuf.h"

// What the flanger and the chorus share: a ten-second ring read by two taps
// that one sine sweeps in opposite directions over sweepSamples behind the
// write position, their sum mixed with the input and, in the flanger, fed
// back into the ring. The chorus keeps feedback 0.
class suDspSweepTaps {
public:
  // No ring until setSampleRate; minRate is the floor of setRate.
  suDspSweepTaps(double rate, double delayMs, double minRate);
  virtual ~suDspSweepTaps();
  suDspSweepTaps(const suDspSweepTaps&) = delete;
  suDspSweepTaps& operator=(const suDspSweepTaps&) = delete;

  // Stores the rate, a cleared ring of trunc(fs x 10) samples (at least one),
  // writeIndex 0, then update; the phase runs on. False (logged, no ring)
  // for a rate that is not positive and finite or when memory runs out.
  virtual bool setSampleRate(double fs);
  virtual bool release();
  virtual bool clear();
  virtual bool setMix(double v);
  // 0.01 .. 1000 ms.
  virtual bool setDelayMs(double ms);
  // minRate .. 10 Hz.
  virtual bool setRate(double hz);
  // 0 .. 1.
  virtual bool setDepth(double v);
  virtual bool update();
  // Without a ring the input passes unchanged and the answer is false.
  virtual bool process(double* out, const double* in, int count);

  waveDblBuf ring;
  double sampleRate;
  double rate;     // Hz of the sweep parameter; the sine's cycle takes 2 / rate seconds
  double delayMs;
  double depth;    // 0 .. 1 of the delay swept
  double feedback; // the flanger's set value x 0.49; 0 in the chorus
  int32_t writeIndex;
  double dry;
  double wet;
  double phase;    // runs on across blocks and parameter changes
  double phaseStep;
  double delaySamples;
  double sweepSamples;

private:
  double rateFloor;
};
