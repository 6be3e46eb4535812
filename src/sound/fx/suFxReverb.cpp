/*
 * Feeds one or two channels through a pair of reverb cores and translates between the user's
 * units, the cores' units and the stored layouts. Loading goes through setStored, which writes
 * current ids by way of the table and parks older ones in the old slots, and upgrade then turns
 * those slots into values. applyParams copies the values into both cores, and processBlock runs
 * them once the blocks are prepared. Display ids and stored ids are separate number ranges that
 * overlap, so the two must not be mixed.
 */
#include "suFxReverb.h"

#include <cmath>

#include "qoLevel.h"
#include "qoTrace.h"
#include "suParamValue.h"

namespace {

using Row = suFxParamRow;

// Display order: the two high cuts come last.
const Row kReverbRows[] = {
    {suFx::kIdPower, "Power", suFx::kKindSwitch, Row::kSwitch, 0, 1, 0.0, 1.0, 1.0, Row::kTextNone, nullptr,
     suFx::kIdPower, Row::kStoredSignedByte, 0, nullptr},
    {suFx::kIdInputGain, "入力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0, Row::kTextGain,
     nullptr, suFxReverb::kStoredInputGain, Row::kStoredDouble, 0, &suFx::inputGain},
    {suFx::kIdOutputGain, "出力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0, Row::kTextGain,
     nullptr, suFxReverb::kStoredOutputGain, Row::kStoredDouble, 0, &suFx::outputGain},
    {suFxReverb::kIdDryWet, "Dry/Wet", suFx::kKindKnob, Row::kBipolar, -63, 63, -100.0, 100.0, -25.0,
     Row::kTextDryWet, nullptr, suFxReverb::kStoredDryWet, Row::kStoredDouble, Row::kDryWet,
     fxField(&suFxReverb::dryWet)},
    {suFxReverb::kIdEarlyTime, "初期反射(ms)", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 200.0, 76.0,
     Row::kTextFormat, "%.2f ms", suFxReverb::kStoredEarlyTime, Row::kStoredDouble, 0,
     fxField(&suFxReverb::earlyTimeMs)},
    {suFxReverb::kIdEarlyLevel, "初期反射ﾚﾍﾞﾙ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 100.0, 32.0,
     Row::kTextFormat, "%.2f %%", suFxReverb::kStoredEarlyLevel, Row::kStoredDouble, 0,
     fxField(&suFxReverb::earlyLevel)},
    {suFxReverb::kIdReverbTime, "残響時間", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 12.0, 5.8, Row::kTextFormat,
     "%.2f s", suFxReverb::kStoredReverbTime, Row::kStoredDouble, 0, fxField(&suFxReverb::reverbTime)},
    {suFxReverb::kIdReverbLevel, "残響ﾚﾍﾞﾙ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 100.0, 36.0,
     Row::kTextFormat, "%.2f %%", suFxReverb::kStoredReverbLevel, Row::kStoredDouble, 0,
     fxField(&suFxReverb::reverbLevel)},
    {suFxReverb::kIdEarlyHighCut, "高域ｶｯﾄE", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 100.0, 46.0,
     Row::kTextFormat, "%.2f %%", suFxReverb::kStoredEarlyHighCut, Row::kStoredDouble, 0,
     fxField(&suFxReverb::earlyHighCut)},
    {suFxReverb::kIdReverbHighCut, "高域ｶｯﾄR", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 100.0, 64.0,
     Row::kTextFormat, "%.2f %%", suFxReverb::kStoredReverbHighCut, Row::kStoredDouble, 0,
     fxField(&suFxReverb::reverbHighCut)},
};


}  // namespace

// The fields start at zero and get their defaults only from the resetParam loop, which needs the
// parameter table to be in place first. Power is not among the ids reset here.
suFxReverb::suFxReverb()
    : dryWet(0.0),
      earlyTimeMs(0.0),
      earlyLevel(0.0),
      earlyHighCut(0.0),
      reverbTime(0.0),
      reverbLevel(0.0),
      reverbHighCut(0.0),
      oldInputGain(0),
      oldOutputGain(0),
      oldDryWet(0),
      oldEarlyTimeMs(0),
      oldEarlyLevel(0),
      oldReverbLevel(0),
      oldReverbHighCut(0),
      oldReverbTime(0),
      oldEarlyHighCut(0) {
  descriptor.typeCode = 7;
  descriptor.catalogCode = 5;
  descriptor.longName = "Reverb";
  descriptor.shortName = "Reverb";
  descriptor.source = "default";
  setParamTable(kReverbRows, (int)(sizeof kReverbRows / sizeof kReverbRows[0]));
  const int order[] = {kIdInputGain,  kIdOutputGain,   kIdDryWet,      kIdReverbTime,   kIdEarlyTime,
                       kIdEarlyLevel, kIdEarlyHighCut, kIdReverbLevel, kIdReverbHighCut};
  for (int id : order) resetParam(id);
  onOff.append(0, qoStr("OFF"));
  onOff.append(1, qoStr("ON"));
}

// Released here while the cores still exist and this class's releaseState can still be reached;
// from the base destructor a virtual call would no longer arrive at it.
suFxReverb::~suFxReverb() { release(); }

// The list is a member of the unit, so the pointer is good only as long as the unit lives.
suFxChoiceList* suFxReverb::choiceLabels(int id) { return id == kIdPower ? &onOff : nullptr; }

bool suFxReverb::capabilityFlag() const { return false; }

bool suFxReverb::applyParams() {
  for (suDspReverb& r : dsp) {
    // The cores take fractions where the fields hold percent: the default balance of -25 becomes
    // -0.25.
    r.setMix(dryWet / 100.0);
    r.setTime(reverbTime);
    // The taps live in the early line; before prepare there is none, and
    // prepare ends with applyParams.
    if (r.early.ring.count > 0) r.setEarlyTiming(earlyTimeMs, earlyTimeMs / 2.0);
    r.setEarlyLevel(earlyLevel / 100.0);
    r.setInputHighCut(earlyHighCut / 100.0);
    r.setReverbLevel(reverbLevel / 100.0);
    r.setReverbHighCut(reverbHighCut / 100.0);
  }
  return true;
}

int suFxReverb::paramVersion() const { return kLayoutVersion; }

// Only ids of the current layout are listed, so the old ids 2 to 10 can be read but are not
// offered for writing. The order is 1, 18, 19, 11, 12, 13, 16, 14, 17, 15.
bool suFxReverb::listStored(qoPtrList<int>& ids) const {
  ids.append(kIdPower).append(kStoredInputGain).append(kStoredOutputGain).append(kStoredDryWet);
  ids.append(kStoredEarlyTime).append(kStoredEarlyLevel).append(kStoredReverbTime);
  ids.append(kStoredReverbLevel).append(kStoredEarlyHighCut).append(kStoredReverbHighCut);
  return true;
}

// The old ids 2 to 10 and the current ones 11 to 19 do not overlap, so the id alone tells which
// layout a value belongs to. Old values only wait in their slots; nothing audible changes until
// upgrade and applyParams have run.
bool suFxReverb::setStored(int id, const suParamValue& v) {
  // Older layouts: signed byte controls, the two high cuts unsigned, the
  // early-reflection time in 16-bit milliseconds.
  switch (id) {
    // The cast restores the sign of a control kept in a byte: 193 becomes -63.
    case kOldInputGain: oldInputGain = (int8_t)v.getByte(); return true;
    case kOldOutputGain: oldOutputGain = (int8_t)v.getByte(); return true;
    case kOldDryWet: oldDryWet = (int8_t)v.getByte(); return true;
    case kOldEarlyLevel: oldEarlyLevel = (int8_t)v.getByte(); return true;
    case kOldReverbLevel: oldReverbLevel = (int8_t)v.getByte(); return true;
    case kOldReverbTime: oldReverbTime = (int8_t)v.getByte(); return true;
    case kOldReverbHighCut: oldReverbHighCut = v.getByte(); return true;
    case kOldEarlyHighCut: oldEarlyHighCut = v.getByte(); return true;
    case kOldEarlyTime: oldEarlyTimeMs = v.getWord(); return true;
    default: return suFx::setStored(id, v);
  }
}

// Version 0 kept every knob in an old slot, version 1 only the gains. The first flag to
// upgradeGains is therefore true up to version 1, while the second is true for every version
// before the current 3.
bool suFxReverb::upgrade(int fromVersion) {
  if (fromVersion <= 0) {
    // A control of 63 gives 100 and -63 gives -100. The 100.0 keeps the arithmetic in double,
    // since integer division would drop the fraction.
    dryWet = oldDryWet * 100.0 / 63.0;
    earlyTimeMs = oldEarlyTimeMs;
    // A tenth of a second per step: 58 gives 5.8 s. The top control, 127, gives 12.7 s, which is
    // above the 12 s of the table and relies on the later limiting.
    reverbTime = oldReverbTime * 12.7 / 127.0;
    earlyLevel = oldEarlyLevel * 100.0 / 127.0;
    reverbLevel = oldReverbLevel * 100.0 / 127.0;
    earlyHighCut = oldEarlyHighCut * 100.0 / 127.0;
    reverbHighCut = oldReverbHighCut * 100.0 / 127.0;
  }
  return upgradeGains(fromVersion, fromVersion <= 1, oldInputGain, oldOutputGain, fromVersion <= 2);
}

bool suFxReverb::prepare() { return prepareBlocks(); }

bool suFxReverb::release() { return releaseBlocks(); }

// Both cores are set up even for mono, matching applyParams, which also writes to both. The two
// channels get different all-pass sets, and the set is chosen before init builds the lines.
bool suFxReverb::prepareState() {
  for (int c = 0; c < 2; ++c) {
    dsp[c].setAllPassSet(c);
    dsp[c].init(sampleRate);
  }
  return true;
}

bool suFxReverb::releaseState() {
  for (suDspReverb& r : dsp) r.clear();
  return true;
}

bool suFxReverb::processBlock() {
  if (!blocksPrepared()) return refuseBlock();
  if (channels == 1) {
    dsp[0].process(outputs[0], inputs[0], blockFrames);
  } else if (channels == 2) {
    // The first input is the core's own channel, the second the cross-feed. Core 0 has already
    // written outputs[0] when core 1 reads inputs[0], so the output buffers must be separate from
    // the inputs or core 1 would be fed processed sound.
    dsp[0].process2(outputs[0], inputs[0], inputs[1], blockFrames);
    dsp[1].process2(outputs[1], inputs[1], inputs[0], blockFrames);
  }
  return true;
}
