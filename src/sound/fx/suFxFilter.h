#pragma once
// The filter (type code 12): per channel a low-pass and a high-pass
// section, each with its own switch; with both on the high-pass filters the
// low-pass's output. The gains and the power are the workstation's. The two
// resonance knobs have the range 0 .. 0: they are listed neither for the
// editors nor for storing (their stored ids 8 and 11 are still read and
// written), and no section depends on them.
//
// Stored layout 3: switches as bytes, knobs as doubles. Layout 0 kept the
// low-pass cut-off as a control (stored id 4), layouts 0 and 1 the gains as
// signed controls (stored ids 2 and 3), layouts 0 to 2 every gain twice as
// large. setStored keeps the old controls and the values as read; upgrade
// turns the controls into values, halves the gains and then limits every
// value to its range (the base's upgrade).

#include <cstdint>

#include "suFx.h"
#include "suFxChoiceList.h"
#include "suHighPass.h"
#include "suLowPass.h"

class suFxFilter : public suFx {
public:
  static constexpr int kIdLowPass = 4;
  static constexpr int kIdLowPassCutoff = 5;
  static constexpr int kIdLowPassResonance = 6;
  static constexpr int kIdHighPass = 7;
  static constexpr int kIdHighPassCutoff = 8;
  static constexpr int kIdHighPassResonance = 9;
  static constexpr int kLastId = 9;
  // Stored ids of older layouts, read only.
  static constexpr int kOldInputGain = 2;
  static constexpr int kOldOutputGain = 3;
  static constexpr int kOldLowPassCutoff = 4;
  static constexpr int kLayoutVersion = 3;

  // Descriptor of the type, every parameter at its default, power on.
  suFxFilter();
  ~suFxFilter() override;

  // "OFF"/"ON" for the switches.
  suFxChoiceList* choiceLabels(int id) override;
  // Switches are stored without applyParams, since process reads them
  // directly; knobs and unknown ids as the base does.
  bool setControl(int id, int control) override;
  bool capabilityFlag() const override;

  // Cut-off into each channel's sections below channels.
  bool applyParams() override;
  int paramVersion() const override;
  bool listStored(qoPtrList<int>& ids) const override;
  // The table's ids and the controls of the older layouts.
  bool setStored(int id, const suParamValue& value) override;
  bool upgrade(int fromVersion) override;

  bool prepare() override;
  bool release() override;
  bool processBlock() override;

  // Switches hold 0 or 1; the resonances stay 0.
  double lowPassOn, lowPassCutoff, lowPassResonance;
  double highPassOn, highPassCutoff, highPassResonance;
  suLowPass lowPass[2];
  suHighPass highPass[2];
  suFxChoiceList onOff;
  // Controls of the older layouts until upgrade converts them.
  int32_t oldLowPassCutoff;
  int32_t oldInputGain;
  int32_t oldOutputGain;
};
