#pragma once
// The flanger effect (type code 10): per channel a flanger processor whose
// two taps one oscillator sweeps over the delay, with feedback into the
// delay line; the dry/wet balance is the processor's own.

#include "suDspFlanger.h"
#include "suFxModulation.h"

class suFxFlanger : public suFxModulation {
public:
  static constexpr int kIdDelay = 5;     // ms, 1.25 .. 10
  static constexpr int kIdSpeed = 6;     // Hz, 0.1 .. 10
  static constexpr int kIdDepth = 7;     // %, 0 .. 100
  static constexpr int kIdFeedback = 8;  // %, 0 .. 100

  suFxFlanger();

  bool applyParams() override;
  int paramVersion() const override;
  bool upgrade(int fromVersion) override;
  bool processBlock() override;

  double delay = 0.0;
  double speed = 0.0;
  double depth = 0.0;
  double feedback = 0.0;
  suDspFlanger dsp[2];

protected:
  // A ten-second delay line per channel, emptied, and the oscillators back
  // at phase 0.
  bool prepareState() override;
  bool releaseState() override;
};
