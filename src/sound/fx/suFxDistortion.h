#pragma once
// The distortion effect (type code 14, "Distotion"): each channel passes
// three times through the soft clipper, with a shaper level from -12 dB
// (sense 0) to 0 dB (sense 100) and the core's full drive range. The power
// is a switch.

#include "suDspDistortion.h"
#include "suFxShaper.h"

class suFxDistortion : public suFxShaper {
public:
  static constexpr int kTypeCode = 14;
  static constexpr double kLevelRangeDb = -12.0;
  static constexpr double kDriveScale = 1.0;

  // Descriptor of the distortion type, every parameter at its default,
  // power on.
  suFxDistortion();
  ~suFxDistortion() override;

  suDspDistortion shapers[2];
};
