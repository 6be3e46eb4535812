#pragma once
// The 3-band equaliser (type code 5): per channel a low, a high and a mid
// band, run in that order, each with its own switch. The low band is a low
// shelf or a peaking band as "Low Type" says, the high band a high shelf or
// a peaking band as "High Type" says; the mid band always peaks.
// Stored layout 2: switches and selectors as bytes, knobs as doubles.

#include "suFxEqualizer.h"

class suFx3BandEq : public suFxEqualizer {
public:
  static constexpr int kIdLow = 4;
  static constexpr int kIdHigh = 5;
  static constexpr int kIdMid = 6;
  static constexpr int kIdLowType = 7;
  static constexpr int kIdHighType = 8;
  static constexpr int kIdLowFrequency = 9;
  static constexpr int kIdHighFrequency = 10;
  static constexpr int kIdMidFrequency = 11;
  static constexpr int kIdLowQ = 12;
  static constexpr int kIdHighQ = 13;
  static constexpr int kIdMidQ = 14;
  static constexpr int kIdLowGain = 15;
  static constexpr int kIdHighGain = 16;
  static constexpr int kIdMidGain = 17;
  static constexpr int kLastId = 17;

  // Descriptor of the type, every parameter at its default, power on.
  suFx3BandEq();
  ~suFx3BandEq() override;

  // The stored order differs from the display order.
  bool listStored(qoPtrList<int>& ids) const override;
};
