#pragma once
// The drive effect (type code 13): each channel passes once through the
// soft clipper, with a narrower shaper level range, -6 dB (sense 0) to
// 0 dB (sense 100), and a gentler drive: the core sees at most 0.6 of its
// range. The power is a selector.

#include "suDspDrive.h"
#include "suFxShaper.h"

class suFxDrive : public suFxShaper {
public:
  static constexpr int kTypeCode = 13;
  static constexpr double kLevelRangeDb = -6.0;
  static constexpr double kDriveScale = 0.6;

  // Descriptor of the drive type, every parameter at its default, power on.
  suFxDrive();
  ~suFxDrive() override;

  suDspDrive shapers[2];
};
