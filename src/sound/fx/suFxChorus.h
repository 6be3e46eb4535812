#pragma once
// The chorus effect (type code 8): per channel a chorus processor, two taps
// one oscillator sweeps over the delay, no feedback; the dry/wet balance is
// the processor's own. Its "ﾘﾊﾞｰﾌﾞ" knob only keeps the base's
// reverbControl for the send that reads it; the chorus's sound ignores it.

#include "suDspChorus.h"
#include "suFxModulation.h"

class suFxChorus : public suFxModulation {
public:
  static constexpr int kIdDelay = 5;   // ms, 10 .. 30
  static constexpr int kIdSpeed = 6;   // Hz, 0.1 .. 10
  static constexpr int kIdDepth = 7;   // %, 0 .. 100
  static constexpr int kIdReverb = 8;  // reverbControl, 0 .. 127, not stored

  suFxChorus();

  bool applyParams() override;
  int paramVersion() const override;
  // Version 0 kept every value as a control; versions 0 and 1 the gains.
  bool upgrade(int fromVersion) override;
  bool processBlock() override;

  double delay = 0.0;
  double speed = 0.0;
  double depth = 0.0;
  suDspChorus dsp[2];

protected:
  // A ten-second delay line per channel, emptied, and the oscillators back
  // at phase 0.
  bool prepareState() override;
  bool releaseState() override;
};
