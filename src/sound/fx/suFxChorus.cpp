/*
 * Runs a chorus over up to two channels, with one processor per channel. The row table ties each
 * stored knob to a field, and applyParams scales those fields into processor settings.
 * processBlock refuses a block until the buffers are prepared. For an old file, upgrade rebuilds
 * the fields from the legacy controls.
 */
#include "suFxChorus.h"

#include <cmath>

typedef suFxParamRow Row;

// Today's knobs use stored ids 9 to 14, clear of the legacy ids 2 to 8, so the id alone tells an
// old control from a current double.
static const Row kChorusRows[] = {
    {1, "Power", suFx::kKindSwitch, Row::kSwitch, 0, 1, 0.0, 1.0, 1.0, Row::kTextNone, nullptr, 1, Row::kStoredSignedByte,
     0, nullptr},
    {2, "入力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0, Row::kTextGain, nullptr, 13,
     Row::kStoredDouble, 0, &suFx::inputGain},
    {3, "出力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0, Row::kTextGain, nullptr, 14,
     Row::kStoredDouble, 0, &suFx::outputGain},
    {4, "Dry/Wet", suFx::kKindKnob, Row::kBipolar, -63, 63, -100.0, 100.0, 0.0, Row::kTextDryWet, nullptr, 9,
     Row::kStoredDouble, Row::kDryWet, fxField(&suFxModulation::dryWet)},
    {5, "ﾃﾞｨﾚｲ", suFx::kKindKnob, Row::kLinear, 0, 127, 10.0, 30.0, 10.0, Row::kTextFormat, "%.2f ms", 10,
     Row::kStoredDouble, 0, fxField(&suFxChorus::delay)},
    {6, "速度", suFx::kKindKnob, Row::kLinear, 0, 127, 0.1, 10.0, 0.2, Row::kTextFormat, "%.2f Hz", 11,
     Row::kStoredDouble, 0, fxField(&suFxChorus::speed)},
    {7, "深さ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 100.0, 80.0, Row::kTextFormat, "%.2f %%", 12,
     Row::kStoredDouble, 0, fxField(&suFxChorus::depth)},
    {8, "ﾘﾊﾞｰﾌﾞ", suFx::kKindKnob, Row::kSwitch, 0, 127, 0.0, 127.0, 64.0, Row::kTextNone, nullptr, 0,
     Row::kStoredNone, Row::kReverbControl, nullptr},
};

// Old layouts stored the gains, the dry/wet balance, the delay (whole
// milliseconds and hundredths), the speed and the depth as controls.
static const int kChorusLegacyIds[] = {2, 3, 4, 5, 6, 7, 8, 0};

suFxChorus::suFxChorus()
    : suFxModulation(8, 6, "Chorus", kChorusRows, sizeof kChorusRows / sizeof kChorusRows[0], kChorusLegacyIds) {
  // The 0.0 initialisers of delay, speed and depth run after the base constructor, so the defaults
  // (10 ms, 0.2 Hz, 80 %) must be set here and not there.
  resetStoredParams();
}

bool suFxChorus::applyParams() {
  for (int c = 0; c < channels && c < 2; ++c) {
    dsp[c].setDelayMs(delay);
    dsp[c].setRate(speed);
    dsp[c].setDepth(depth / 100.0);
    dsp[c].update();
    dsp[c].setMix(dryWet / 100.0);
  }
  return true;
}

int suFxChorus::paramVersion() const { return 3; }

bool suFxChorus::upgrade(int fromVersion) {
  if (fromVersion == 0) {
    // legacy is indexed by old stored id. A balance of 63 becomes 100 % wet; 12 and 50 become a
    // 12.5 ms delay; speeds of -63, 0 and 63 become 0.1, 1 and 10 Hz.
    dryWet = legacy[4] * 100.0 / 63.0;
    delay = legacy[5] + legacy[6] / 100.0;
    speed = std::pow(10.0, legacy[7] / 63.0);
    depth = legacy[8] * 100.0 / 127.0;
  }
  return upgradeGains(fromVersion, fromVersion == 0 || fromVersion == 1, fromVersion >= 0 && fromVersion <= 2);
}

bool suFxChorus::prepareState() {
  for (suDspChorus& d : dsp) {
    d.setSampleRate(sampleRate);
    d.phase = 0.0;
  }
  return true;
}

bool suFxChorus::releaseState() {
  for (suDspChorus& d : dsp) d.release();
  return true;
}

bool suFxChorus::processBlock() {
  if (!blocksPrepared()) return false;
  for (int c = 0; c < channels && c < 2; ++c) dsp[c].process(outputs[c], inputs[c], blockFrames);
  return true;
}
