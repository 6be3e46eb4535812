/*
 * Lifts and limits the signal through one dynamics core, whose settings are plain fields described
 * by a row table. The base class handles controls, texts and stored values from that table; this
 * code adds what the table cannot express: the stored order, the reset of the hidden hold time and
 * the conversion of old levels. Values take effect once applyParams has copied them to the core,
 * which processBlock then runs on mono or stereo blocks.
 */
#include "suFxMaximizer.h"

#include "qoTrace.h"

namespace {

using Row = suFxParamRow;

// Display order; the hold time last, hidden and not stored.
const Row kMaximizerRows[] = {
    {suFx::kIdPower, "Power", suFx::kKindSwitch, Row::kSwitch, 0, 1, 0.0, 1.0, 1.0, Row::kTextNone, nullptr,
     1, Row::kStoredSignedByte, 0, nullptr},
    {suFx::kIdInputGain, "入力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0,
     Row::kTextGain, nullptr, 2, Row::kStoredDouble, 0, &suFx::inputGain},
    {suFx::kIdOutputGain, "出力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0,
     Row::kTextGain, nullptr, 3, Row::kStoredDouble, 0, &suFx::outputGain},
    {suFxMaximizer::kIdGain, "ｹﾞｲﾝ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 40.0, 0.0, Row::kTextGain,
     nullptr, 4, Row::kStoredDouble, 0, fxField(&suFxMaximizer::gainDb)},
    {suFxMaximizer::kIdCeiling, "ｼｰﾘﾝｸﾞ", suFx::kKindKnob, Row::kLinear, 0, 127, -3.0, 0.0, 0.0,
     Row::kTextGain, nullptr, 8, Row::kStoredDouble, 0, fxField(&suFxMaximizer::ceilingDb)},
    {suFxMaximizer::kIdAttack, "ｱﾀｯｸ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.1, 500.0, 500.0,
     Row::kTextFormat, "%.2f ms", 5, Row::kStoredDouble, 0, fxField(&suFxMaximizer::attackMs)},
    {suFxMaximizer::kIdRelease, "ﾘﾘｰｽ", suFx::kKindKnob, Row::kLinear, 0, 127, 10.0, 8000.0, 200.0,
     Row::kTextFormat, "%.2f ms", 6, Row::kStoredDouble, 0, fxField(&suFxMaximizer::releaseMs)},
    {suFxMaximizer::kIdPeak, "ﾋﾟｰｸ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.1, 10.0, 1.0, Row::kTextFormat,
     "%.2f ms", 0, Row::kStoredNone, Row::kHidden, fxField(&suFxMaximizer::peakMs)},
};

// Ids in the order they are stored, which differs from the display order: the ceiling, id 8, is
// shown before the attack but stored last. Id 7, the hold time, is left out.
const int kMaximizerStoredOrder[] = {1, 2, 3, 4, 5, 6, 8};

}  // namespace

suFxMaximizer::suFxMaximizer() : gainDb(0.0), attackMs(500.0), releaseMs(200.0), peakMs(1.0), ceilingDb(0.0) {
  setParamTable(kMaximizerRows, int(sizeof kMaximizerRows / sizeof kMaximizerRows[0]));
  const int order[] = {kIdInputGain, kIdOutputGain, kIdGain, kIdAttack, kIdRelease, kIdCeiling, kIdPeak};
  // Defaults come from the table set above. The hold time is part of the list because a stored
  // layout never supplies it.
  for (int id : order) resetParam(id);
  labels.append(0, qoStr("OFF"));
  labels.append(1, qoStr("ON"));
}

suFxMaximizer::~suFxMaximizer() {}

suFxChoiceList* suFxMaximizer::choiceLabels(int id) { return id == kIdPower ? &labels : nullptr; }

bool suFxMaximizer::resetToDefaults() {
  suFx::resetToDefaults();
  // The hold time is not listed, so the base's reset would pass it by.
  resetParam(kIdPeak);
  return true;
}

// The detector is set up again on each call from the current sample rate and hold time, so a
// change to either is picked up here. update follows once all settings are in place.
bool suFxMaximizer::applyParams() {
  core.setGainDb(gainDb);
  core.setAttackMs(attackMs);
  core.setReleaseMs(releaseMs);
  core.setCeilingDb(ceilingDb);
  core.initDetector(sampleRate, peakMs);
  core.update(sampleRate);
  return true;
}

int suFxMaximizer::paramVersion() const { return 1; }

bool suFxMaximizer::listStored(qoPtrList<int>& ids) const {
  for (int id : kMaximizerStoredOrder) ids.append(id);
  return true;
}

bool suFxMaximizer::upgrade(int fromVersion) {
  // Layout 0 held levels in dB of amplitude, twice today's figures.
  if (fromVersion == 0) {
    // Gains and ceiling are all levels and are halved together: a gain stored as 12 becomes 6. The
    // base's upgrade runs afterwards and so sees today's figures.
    inputGain /= 2.0;
    outputGain /= 2.0;
    gainDb /= 2.0;
    ceilingDb /= 2.0;
  }
  return suFx::upgrade(fromVersion);
}

bool suFxMaximizer::prepare() { return prepareBlocks(); }

bool suFxMaximizer::release() { return releaseBlocks(); }

bool suFxMaximizer::processBlock() {
  if (!inputs || !outputs) return refuseBlock();
  if (channels == 1) return core.process(outputs[0], inputs[0], blockFrames);
  if (channels == 2) return core.processStereo(outputs[0], outputs[1], inputs[0], inputs[1], blockFrames);
  return true;
}
