#pragma once
// The 2-band equaliser (type code 4): per channel a low and a high band,
// run in that order, each with its own switch; each is a shelf or a peaking
// band as its type selector says.
// Stored layout 2: switches and selectors as bytes, knobs as doubles.

#include "suFxEqualizer.h"

class suFx2BandEq : public suFxEqualizer {
public:
  static constexpr int kIdLow = 4;
  static constexpr int kIdHigh = 5;
  static constexpr int kIdLowType = 6;
  static constexpr int kIdHighType = 7;
  static constexpr int kIdLowFrequency = 8;
  static constexpr int kIdHighFrequency = 9;
  static constexpr int kIdLowQ = 10;
  static constexpr int kIdHighQ = 11;
  static constexpr int kIdLowGain = 12;
  static constexpr int kIdHighGain = 13;
  static constexpr int kLastId = 13;

  // Descriptor of the type, every parameter at its default, power on.
  suFx2BandEq();
  ~suFx2BandEq() override;

  // The stored order differs from the display order.
  bool listStored(qoPtrList<int>& ids) const override;
};
