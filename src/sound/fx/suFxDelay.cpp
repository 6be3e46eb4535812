/*
 * Gives each of up to two channels its own feedback delay. The knob fields hold milliseconds and
 * percent, which applyParams converts for the cores. prepareState must create the rings before a
 * delay time can be set or a block processed. Loading sends current ids through the base and older
 * ones into separate slots, which upgrade then converts.
 */
#include "suFxDelay.h"

#include <cmath>

#include "qoTrace.h"
#include "suParamValue.h"

namespace {

using Row = suFxParamRow;

// Display order; "ﾘﾊﾞｰﾌﾞ" keeps its control in the base's reverbControl.
const Row kDelayRows[] = {
    {suFx::kIdPower, "Power", suFx::kKindSwitch, Row::kSwitch, 0, 1, 0.0, 1.0, 1.0, Row::kTextNone, nullptr,
     suFx::kIdPower, Row::kStoredSignedByte, 0, nullptr},
    {suFx::kIdInputGain, "入力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0, Row::kTextGain,
     nullptr, suFxDelay::kStoredInputGain, Row::kStoredDouble, 0, &suFx::inputGain},
    {suFx::kIdOutputGain, "出力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0, Row::kTextGain,
     nullptr, suFxDelay::kStoredOutputGain, Row::kStoredDouble, 0, &suFx::outputGain},
    {suFxDelay::kIdDryWet, "Dry/Wet", suFx::kKindKnob, Row::kBipolar, -63, 63, -100.0, 100.0, -25.0,
     Row::kTextDryWet, nullptr, suFxDelay::kStoredDryWet, Row::kStoredDouble, Row::kDryWet,
     fxField(&suFxDelay::dryWet)},
    {suFxDelay::kIdTime, "ﾀｲﾑ(ms)", suFx::kKindKnob, Row::kLinear, 0, 127, 1.0, 2000.0, 800.0, Row::kTextFormat,
     "%.2f ms", suFxDelay::kStoredTime, Row::kStoredDouble, 0, fxField(&suFxDelay::timeMs)},
    {suFxDelay::kIdFeedback, "ﾌｨｰﾄﾞﾊﾞｯｸ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 100.0, 50.0,
     Row::kTextFormat, "%.2f %%", suFxDelay::kStoredFeedback, Row::kStoredDouble, 0,
     fxField(&suFxDelay::feedback)},
    {suFxDelay::kIdReverb, "ﾘﾊﾞｰﾌﾞ", suFx::kKindKnob, Row::kSwitch, 0, 127, 0.0, 127.0, 64.0, Row::kTextNone,
     nullptr, 0, Row::kStoredNone, Row::kReverbControl, nullptr},
};


}  // namespace

suFxDelay::suFxDelay()
    : dryWet(0.0),
      timeMs(0.0),
      feedback(0.0),
      oldInputGain(0),
      oldOutputGain(0),
      oldDryWet(0),
      oldTimeMs(0),
      oldFeedback(0) {
  descriptor.typeCode = 9;
  descriptor.catalogCode = 7;
  descriptor.longName = "Delay";
  descriptor.shortName = "Delay";
  descriptor.source = "default";
  setParamTable(kDelayRows, (int)(sizeof kDelayRows / sizeof kDelayRows[0]));
  // The fields start at 0, and a time of 0 lies below the knob's 1 ms minimum; this brings them to
  // 800 ms, 50 % and -25. It needs the table set above.
  const int order[] = {kIdInputGain, kIdOutputGain, kIdDryWet, kIdTime, kIdFeedback};
  for (int id : order) resetParam(id);
  onOff.append(0, qoStr("OFF"));
  onOff.append(1, qoStr("ON"));
}

// The rings are freed here because, once this destructor has finished, a virtual call from the
// base would no longer reach this class's releaseState.
suFxDelay::~suFxDelay() { release(); }

suFxChoiceList* suFxDelay::choiceLabels(int id) { return id == kIdPower ? &onOff : nullptr; }

bool suFxDelay::capabilityFlag() const { return true; }

bool suFxDelay::applyParams() {
  for (suDspDelay& d : dsp) {
    // Without a ring there is no read position to move; prepare ends with
    // applyParams, which sets it then.
    if (d.line.length > 0) d.setDelay(timeMs / 1000.0);
    // Percent to fractions: the default feedback of 50 becomes 0.5 and the default balance of -25
    // becomes -0.25.
    d.setFeedback(feedback / 100.0);
    d.setMix(dryWet / 100.0);
  }
  return true;
}

int suFxDelay::paramVersion() const { return kLayoutVersion; }

// Old ids 2 to 6 and current ids 7 to 11 do not overlap, so the id alone picks the path. The byte
// casts restore the sign, 193 being -63; the time is a plain count and needs no cast.
bool suFxDelay::setStored(int id, const suParamValue& v) {
  // Older layouts: signed byte controls, the time in 16-bit milliseconds.
  switch (id) {
    case kOldInputGain: oldInputGain = (int8_t)v.getByte(); return true;
    case kOldOutputGain: oldOutputGain = (int8_t)v.getByte(); return true;
    case kOldDryWet: oldDryWet = (int8_t)v.getByte(); return true;
    case kOldFeedback: oldFeedback = (int8_t)v.getByte(); return true;
    case kOldTime: oldTimeMs = v.getWord(); return true;
    default: return suFx::setStored(id, v);
  }
}

bool suFxDelay::upgrade(int fromVersion) {
  // Only version 0 takes these three from the old slots. Doing so for a later version would
  // overwrite the loaded doubles with slots that are still 0. A balance of 63 becomes 100, a
  // feedback of 64 about 50.4.
  if (fromVersion <= 0) {
    dryWet = oldDryWet * 100.0 / 63.0;
    timeMs = oldTimeMs;
    feedback = oldFeedback * 100.0 / 127.0;
  }
  return upgradeGains(fromVersion, fromVersion <= 1, oldInputGain, oldOutputGain, fromVersion <= 2);
}

bool suFxDelay::prepare() { return prepareBlocks(); }

bool suFxDelay::release() { return releaseBlocks(); }

bool suFxDelay::prepareState() {
  // Both rings are made even for a mono unit. At 44100 Hz each spans 88200 samples;
  // kLongestSeconds has to cover the time knob's 2000 ms maximum, so the two change together.
  for (suDspDelay& d : dsp) d.init(sampleRate, kLongestSeconds);
  return true;
}

bool suFxDelay::releaseState() {
  for (suDspDelay& d : dsp) d.release();
  return true;
}

bool suFxDelay::processBlock() {
  if (!blocksPrepared()) return refuseBlock();
  // The bound of 2 is the size of dsp. Each core sees only its own channel, so echoes do not cross
  // over.
  for (int c = 0; c < channels && c < 2; ++c) dsp[c].process(outputs[c], inputs[c], blockFrames);
  return true;
}
