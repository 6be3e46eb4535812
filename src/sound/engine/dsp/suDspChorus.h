#pragma once

#include "suDspSweepTaps.h"

// Chorus of the chorus effect, one per channel: two swept taps, no feedback.
// Prepare: setSampleRate(fs in Hz) allocates a ten-second ring (at least one sample) and updates.
// Reset: clear() zeroes the ring; write position, phase and parameters kept.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// Parameters: setMix(-1..+1: wet (v+1)/2, dry 1-wet); setDelayMs(0.01..1000 ms); setRate(0.1..10 Hz); setDepth(0..1); then update().
class suDspChorus : public suDspSweepTaps {
public:
  // Rate 0.2, delay 10 ms, depth 0.5, wet 0.5, dry 0; no ring.
  suDspChorus();
  ~suDspChorus() override;
};
