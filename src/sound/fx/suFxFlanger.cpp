/*
 * Drives one flanger processor per channel from the knob fields. applyParams converts the fields
 * and pushes them into the processors; prepareState gives these the sample rate and a fresh start,
 * and processBlock then lets them write the output blocks.
 */
#include "suFxFlanger.h"

typedef suFxParamRow Row;

static const Row kFlangerRows[] = {
    {1, "Power", suFx::kKindSwitch, Row::kSwitch, 0, 1, 0.0, 1.0, 1.0, Row::kTextNone, nullptr, 1, Row::kStoredSignedByte,
     0, nullptr},
    {2, "入力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0, Row::kTextGain, nullptr, 9,
     Row::kStoredDouble, 0, &suFx::inputGain},
    {3, "出力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0, Row::kTextGain, nullptr, 10,
     Row::kStoredDouble, 0, &suFx::outputGain},
    {4, "Dry/Wet", suFx::kKindKnob, Row::kBipolar, -63, 63, -100.0, 100.0, 0.0, Row::kTextDryWet, nullptr, 4,
     Row::kStoredDouble, Row::kDryWet, fxField(&suFxModulation::dryWet)},
    {5, "ﾃﾞｨﾚｲ", suFx::kKindKnob, Row::kLinear, 0, 127, 1.25, 10.0, 5.0, Row::kTextFormat, "%.2f ms", 5,
     Row::kStoredDouble, 0, fxField(&suFxFlanger::delay)},
    {6, "速度", suFx::kKindKnob, Row::kLinear, 0, 127, 0.1, 10.0, 0.2, Row::kTextFormat, "%.2f Hz", 6,
     Row::kStoredDouble, 0, fxField(&suFxFlanger::speed)},
    {7, "深さ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 100.0, 50.0, Row::kTextFormat, "%.2f %%", 7,
     Row::kStoredDouble, 0, fxField(&suFxFlanger::depth)},
    {8, "ﾌｨｰﾄﾞﾊﾞｯｸ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 100.0, 80.0, Row::kTextFormat, "%.2f %%", 8,
     Row::kStoredDouble, 0, fxField(&suFxFlanger::feedback)},
};

// Old layouts stored the gains as controls under ids 2 and 3.
static const int kFlangerLegacyIds[] = {2, 3, 0};

suFxFlanger::suFxFlanger()
    : suFxModulation(10, 8, "Flanger", kFlangerRows, sizeof kFlangerRows / sizeof kFlangerRows[0], kFlangerLegacyIds) {
  // This cannot happen in the base constructor: the field initialisers run after it and would set
  // delay, speed, depth and feedback back to 0.
  resetStoredParams();
}

bool suFxFlanger::applyParams() {
  for (int c = 0; c < channels && c < 2; ++c) {
    dsp[c].setDelayMs(delay);
    dsp[c].setRate(speed);
    // Percentages become fractions: the default depth of 50 gives 0.5, and a dry/wet of -100 gives
    // a mix of -1.
    dsp[c].setDepth(depth / 100.0);
    dsp[c].setFeedback(feedback / 100.0);
    dsp[c].update();
    dsp[c].setMix(dryWet / 100.0);
  }
  return true;
}

int suFxFlanger::paramVersion() const { return 2; }

bool suFxFlanger::upgrade(int fromVersion) {
  // Layout 0 sets both flags, layout 1 only the second and layout 2 neither.
  return upgradeGains(fromVersion, fromVersion == 0, fromVersion == 0 || fromVersion == 1);
}

bool suFxFlanger::prepareState() {
  for (suDspFlanger& d : dsp) {
    d.setSampleRate(sampleRate);
    // Both oscillators restart together, so the two channels are swept in step.
    d.phase = 0.0;
  }
  return true;
}

bool suFxFlanger::releaseState() {
  for (suDspFlanger& d : dsp) d.release();
  return true;
}

bool suFxFlanger::processBlock() {
  // Nothing is written to the outputs in this case.
  if (!blocksPrepared()) return false;
  for (int c = 0; c < channels && c < 2; ++c) dsp[c].process(outputs[c], inputs[c], blockFrames);
  return true;
}
