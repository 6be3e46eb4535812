/*
 * Runs up to two channels through one phaser processor each and describes its controls to the base
 * class as a table of rows. The constructor hands that table over and sets the defaults,
 * applyParams turns the percent, hertz and stage fields into processor settings, and prepareState
 * gives both processors the sample rate. processBlock then works from the inputs to the outputs,
 * but only once the base reports its blocks prepared.
 */
#include "suFxPhaser.h"

#include <cstdio>

typedef suFxParamRow Row;

// The gains are stored under 10 and 11 instead of their own ids, which leaves 2 and 3 free to
// recognise old records.
static const Row kPhaserRows[] = {
    {1, "Power", suFx::kKindSwitch, Row::kSwitch, 0, 1, 0.0, 1.0, 1.0, Row::kTextNone, nullptr, 1, Row::kStoredSignedByte,
     0, nullptr},
    {2, "入力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0, Row::kTextGain, nullptr, 10,
     Row::kStoredDouble, 0, &suFx::inputGain},
    {3, "出力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0, Row::kTextGain, nullptr, 11,
     Row::kStoredDouble, 0, &suFx::outputGain},
    {4, "Dry/Wet", suFx::kKindKnob, Row::kBipolar, -63, 63, -100.0, 100.0, 0.0, Row::kTextDryWet, nullptr, 4,
     Row::kStoredDouble, Row::kDryWet, fxField(&suFxModulation::dryWet)},
    {5, "ｽﾃｰｼﾞ", suFx::kKindKnob, Row::kSwitch, 1, 6, 1.0, 6.0, 6.0, Row::kTextType, nullptr, 5, Row::kStoredByte, 0,
     fxField(&suFxPhaser::stages)},
    {6, "ｶｯﾄｵﾌ", suFx::kKindKnob, Row::kLinear, 0, 127, 10.0, 12000.0, 1000.0, Row::kTextFormat, "%.2f hz", 6,
     Row::kStoredDouble, 0, fxField(&suFxPhaser::cutoff)},
    {7, "Q", suFx::kKindKnob, Row::kLinear, 0, 127, 0.1, 8.0, 1.0, Row::kTextFormat, "%.2f", 7, Row::kStoredDouble, 0,
     fxField(&suFxPhaser::q)},
    {8, "速度", suFx::kKindKnob, Row::kLinear, 0, 127, 0.1, 10.0, 2.0, Row::kTextFormat, "%.2f Hz", 8,
     Row::kStoredDouble, 0, fxField(&suFxPhaser::speed)},
    {9, "深さ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 100.0, 60.0, Row::kTextFormat, "%.2f %%", 9,
     Row::kStoredDouble, 0, fxField(&suFxPhaser::depth)},
};

// Old layouts stored the gains as controls under ids 2 and 3.
static const int kPhaserLegacyIds[] = {2, 3, 0};

suFxPhaser::suFxPhaser()
    : suFxModulation(11, 9, "Phaser", kPhaserRows, sizeof kPhaserRows / sizeof kPhaserRows[0], kPhaserLegacyIds) {
  // This has to run here and not in the base constructor: the fields' own 0.0 initialisers run
  // after the base is built and would wipe the defaults.
  resetStoredParams();
}

// Each stage is a pair of sections, so a stage count of 6 reads "12 st".
qoStr suFxPhaser::valueText(int id) const {
  if (id != kIdStages) return suFxModulation::valueText(id);
  char text[32];
  std::snprintf(text, sizeof text, "%d st", 2 * static_cast<int>(stages));
  return qoStr(text);
}

bool suFxPhaser::applyParams() {
  for (int c = 0; c < channels && c < 2; ++c) {
    dsp[c].setStages(static_cast<int>(stages));
    dsp[c].setCentre(cutoff);
    dsp[c].setQ(q);
    dsp[c].setRate(speed);
    // Percent becomes a fraction: the default 60 gives 0.6.
    dsp[c].setDepth(depth / 100.0);
    dsp[c].update();
    dsp[c].setMix(dryWet / 100.0);
  }
  return true;
}

int suFxPhaser::paramVersion() const { return 2; }

// The first flag holds for version 0 alone, the second for 0 and 1, so a record of the current
// version 2 sets neither.
bool suFxPhaser::upgrade(int fromVersion) {
  return upgradeGains(fromVersion, fromVersion == 0, fromVersion == 0 || fromVersion == 1);
}

bool suFxPhaser::prepareState() {
  for (suDspPhaser& d : dsp) d.setSampleRate(sampleRate);
  return true;
}

bool suFxPhaser::processBlock() {
  if (!blocksPrepared()) return false;
  for (int c = 0; c < channels && c < 2; ++c) dsp[c].process(outputs[c], inputs[c], blockFrames);
  return true;
}
