/*
 * Compresses one or two channels through a single dynamics core. The parameter table gives each
 * knob its range, default, stored id and field; applyParams copies the fields into the core, and
 * processBlock then only passes it the buffers. On loading, setStored fills the fields or parks
 * old gain controls, and upgrade afterwards brings older layouts to today's scale. The detector's
 * ring is made in prepareState, so the RMS window can only be set from then on.
 */
#include "suFxCompressor.h"

#include <cmath>
#include <cstdint>

#include "qoTrace.h"
#include "suParamValue.h"

namespace {

using Row = suFxParamRow;

// Display order; the hidden gain last. Stored ids differ from display ids.
const Row kCompressorRows[] = {
    {suFx::kIdPower, "Power", suFx::kKindSwitch, Row::kSwitch, 0, 1, 0.0, 1.0, 1.0, Row::kTextNone, nullptr,
     1, Row::kStoredSignedByte, 0, nullptr},
    {suFx::kIdInputGain, "入力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0,
     Row::kTextGain, nullptr, 8, Row::kStoredDouble, 0, &suFx::inputGain},
    {suFx::kIdOutputGain, "出力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0,
     Row::kTextGain, nullptr, 9, Row::kStoredDouble, 0, &suFx::outputGain},
    {suFxCompressor::kIdThreshold, "ｽﾚｯｼｮﾙﾄﾞ", suFx::kKindKnob, Row::kLinear, 0, 127, -80.0, 0.0, -40.0,
     Row::kTextFormat, "%.2f dB", 4, Row::kStoredDouble, 0, fxField(&suFxCompressor::thresholdDb)},
    {suFxCompressor::kIdRatio, "圧縮率", suFx::kKindKnob, Row::kLinear, 0, 127, 1.0, 10.0, 2.0,
     Row::kTextFormat, "%.2f : 1", 5, Row::kStoredDouble, 0, fxField(&suFxCompressor::ratio)},
    {suFxCompressor::kIdAttack, "ｱﾀｯｸ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.1, 500.0, 20.0,
     Row::kTextFormat, "%.2f ms", 6, Row::kStoredDouble, 0, fxField(&suFxCompressor::attackMs)},
    {suFxCompressor::kIdRelease, "ﾘﾘｰｽ", suFx::kKindKnob, Row::kLinear, 0, 127, 5.0, 1000.0, 200.0,
     Row::kTextFormat, "%.2f ms", 7, Row::kStoredDouble, 0, fxField(&suFxCompressor::releaseMs)},
    {suFxCompressor::kIdMakeup, "ﾒｲｸｱｯﾌﾟ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 40.0, 0.0,
     Row::kTextGain, nullptr, 11, Row::kStoredDouble, 0, fxField(&suFxCompressor::makeupDb)},
    {suFxCompressor::kIdClip, "ｸﾘｯﾌﾟ", suFx::kKindKnob, Row::kLinear, 0, 127, -40.0, 0.0, 0.0, Row::kTextGain,
     nullptr, 13, Row::kStoredDouble, 0, fxField(&suFxCompressor::clipDb)},
    {suFxCompressor::kIdRms, "RMS", suFx::kKindKnob, Row::kLinear, 0, 127, 1.0, 100.0, 1.0, Row::kTextFormat,
     "%.2f ms", 12, Row::kStoredDouble, 0, fxField(&suFxCompressor::rmsMs)},
    {suFxCompressor::kIdGain, "ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -40.0, 40.0, 0.0, Row::kTextGain,
     nullptr, 10, Row::kStoredDouble, Row::kHidden, fxField(&suFxCompressor::gainDb)},
};

// These are stored ids, not display ids: 10 is the hidden gain, which has to be named here to be
// saved. The old ids 2 and 3 are absent, so they are read but not listed for writing. A new stored
// row in the table needs its id added here too.
const int kCompressorStoredOrder[] = {1, 8, 9, 4, 5, 6, 7, 11, 10, 13, 12};

}  // namespace

suFxCompressor::suFxCompressor()
    : thresholdDb(-40.0),
      ratio(2.0),
      attackMs(20.0),
      releaseMs(200.0),
      gainDb(0.0),
      makeupDb(0.0),
      rmsMs(1.0),
      clipDb(0.0),
      legacyInputControl(0),
      legacyOutputControl(0) {
  setParamTable(kCompressorRows, int(sizeof kCompressorRows / sizeof kCompressorRows[0]));
  // The table has to be in place first, as it holds the defaults. Power is left out of this list;
  // its row has no field.
  const int order[] = {kIdInputGain, kIdOutputGain, kIdThreshold, kIdRatio, kIdAttack,
                       kIdRelease,   kIdMakeup,     kIdGain,      kIdClip,  kIdRms};
  for (int id : order) resetParam(id);
  labels.append(0, qoStr("OFF"));
  labels.append(1, qoStr("ON"));
}

suFxCompressor::~suFxCompressor() {}

// The list stays owned by the unit, so the pointer is good only while the unit lives. Knobs get
// null.
suFxChoiceList* suFxCompressor::choiceLabels(int id) { return id == kIdPower ? &labels : nullptr; }

bool suFxCompressor::capabilityFlag() const { return true; }

bool suFxCompressor::resetToDefaults() {
  suFx::resetToDefaults();
  // The hidden gain sounds and is stored, but no editor lists it: a reset
  // that kept it would keep a level the user cannot see.
  resetParam(kIdGain);
  return true;
}

bool suFxCompressor::applyParams() {
  core.setThresholdDb(thresholdDb);
  core.setRatio(ratio);
  core.setAttackMs(attackMs);
  core.setReleaseMs(releaseMs);
  core.setMakeupDb(makeupDb);
  core.setGainDb(gainDb);
  core.setClipDb(clipDb);
  // The window needs the detector's ring, which exists once prepared; an
  // unprepared unit takes its window at prepare.
  if (core.detector.length > 0) core.setWindow(sampleRate, rmsMs);
  core.update(sampleRate);
  return true;
}

// Must stay above the versions that upgrade rescales (0 and 1); otherwise files in the current
// layout would have their levels halved on loading.
int suFxCompressor::paramVersion() const { return 2; }

bool suFxCompressor::listStored(qoPtrList<int>& ids) const {
  for (int id : kCompressorStoredOrder) ids.append(id);
  return true;
}

bool suFxCompressor::setStored(int id, const suParamValue& value) {
  // Signed bytes: every getter answers unsigned.
  if (id == kStoredOldInputGain) {
    // The cast restores the sign: a stored byte of 193 is control -63. The file's version is not
    // known at this point, so the control waits here for upgrade.
    legacyInputControl = int8_t(value.getByte());
    return true;
  }
  if (id == kStoredOldOutputGain) {
    legacyOutputControl = int8_t(value.getByte());
    return true;
  }
  return suFx::setStored(id, value);
}

// The steps build on each other: a version 0 gain is first turned from control to decibels, then
// halved together with the version 1 levels. Ratio, times and RMS window are not levels and stay
// as loaded. The base comes last because it limits values to their ranges: an old threshold of
// -100 dB must become -50, whereas limiting it to -80 first would give -40.
bool suFxCompressor::upgrade(int fromVersion) {
  if (fromVersion == 0) {
    inputGain = oldGainDb(legacyInputControl);
    outputGain = oldGainDb(legacyOutputControl);
  }
  // Layouts 0 and 1 held levels in dB of amplitude, twice today's figures.
  if (fromVersion == 0 || fromVersion == 1) {
    inputGain /= 2.0;
    outputGain /= 2.0;
    thresholdDb /= 2.0;
    makeupDb /= 2.0;
    gainDb /= 2.0;
    clipDb /= 2.0;
  }
  return suFx::upgrade(fromVersion);
}

bool suFxCompressor::prepare() { return prepareBlocks(); }

bool suFxCompressor::release() { return releaseBlocks(); }

// The 100 ms equals the top of the RMS knob's range, 4800 samples at 48000 Hz, so raising that
// range means raising this figure. The detector's own result is returned, so a failed set-up
// reaches the caller.
bool suFxCompressor::prepareState() {
  // A ring for the longest window (100 ms); it also empties the detector.
  return core.initDetector(sampleRate, 100.0);
}

// Stereo goes through one call rather than two mono ones, because both channels share one detector
// and one gain. With any other channel count the outputs are left untouched and the answer is
// still true.
bool suFxCompressor::processBlock() {
  if (!inputs || !outputs) return refuseBlock();
  if (channels == 1) return core.process(outputs[0], inputs[0], blockFrames);
  if (channels == 2) return core.processStereo(outputs[0], outputs[1], inputs[0], inputs[1], blockFrames);
  return true;
}
