#pragma once

#include <cstdint>

#include "waveDblBuf.h"

// What the flanger and the chorus share: a ten-second ring read by two taps
// that one sine sweeps in opposite directions over sweepSamples behind the
// write position, their sum mixed with the input. The classes built on it
// declare the operations; this one holds the fields and does the work.
class suDspSweepTaps {
public:
  suDspSweepTaps(double rate, double delayMs);
  virtual ~suDspSweepTaps();
  suDspSweepTaps(const suDspSweepTaps&) = delete;
  suDspSweepTaps& operator=(const suDspSweepTaps&) = delete;

  waveDblBuf ring;
  double sampleRate;
  double rate;     // Hz of the sweep parameter; the sine's cycle takes 2 / rate seconds
  double delayMs;
  double depth;    // 0 .. 1 of the delay swept
  int32_t writeIndex;
  double dry;
  double wet;
  double phase;    // runs on across blocks and parameter changes
  double phaseStep;
  double delaySamples;
  double sweepSamples;

protected:
  // Stores the rate, a cleared ring of trunc(fs x 10) samples (at least one),
  // writeIndex 0, then sweepUpdate. False (logged with tag, no ring) for a
  // rate that is not positive and finite or memory.
  bool sweepSetSampleRate(double fs, const char* tag, int line);
  bool sweepUpdate();
  // feedback 0 leaves the input in the ring (the chorus).
  bool sweepProcess(double* out, const double* in, int count, double feedback, const char* tag,
                    int line);
};
