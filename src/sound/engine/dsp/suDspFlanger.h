#pragma once

#include "suDspSweepTaps.h"

// Flanger of the flanger effect, one per channel: two swept taps with
// feedback into the ring.
// Prepare: setSampleRate(fs in Hz) allocates a ten-second ring (at least one sample) and updates.
// Reset: clear() zeroes the ring; write position, phase and parameters kept.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// Parameters: setMix(-1..+1: wet (v+1)/2, dry 1-wet); setDelayMs(0.01..1000 ms); setRate(0.01..10 Hz); setDepth(0..1); setFeedback(0..1, kept x 0.49); then update().
class suDspFlanger : public suDspSweepTaps {
public:
  // Rate 0.2, delay 1 ms, depth 0.5, feedback 0, wet 0.5, dry 0; no ring.
  suDspFlanger();
  ~suDspFlanger() override;

  // v limited to 0 .. 1, stored as v x 0.49 so the loop gain stays below 1.
  virtual bool setFeedback(double v);
};
