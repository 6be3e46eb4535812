#pragma once

#include "suDspShaper.h"

// Waveshaper of the distortion effect, one per channel: the soft-clipping curve applied
// three times between dividing by the level and multiplying by it.
// Prepare: nothing; the unit is ready when constructed (level 0.5, identity curve).
// Reset: nothing to clear: a waveshaper keeps no history.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// Parameters: setDrive(0..1: k 2 .. about 64.67); setLevelDb(dB, not clamped: level 10^(dB/10)).
class suDspDistortion : public suDspShaper {
public:
  suDspDistortion();
  ~suDspDistortion() override;
};
