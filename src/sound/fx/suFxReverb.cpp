#include "suFxReverb.h"

#include <cmath>
#include <cstdio>

#include "qoLevel.h"
#include "qoValueText.h"
#include "suParamValue.h"

namespace {

struct suFxReverbParam {
  const char* name;
  int kind;
  int controlMin;
  int controlMax;
  bool bipolar;
  double min;
  double max;
  double def;
  const char* format;  // null: gainText or dryWetText
};

// Indexed by display id; entry 0 stands for no parameter.
const suFxReverbParam kReverbParams[11] = {
    {"", suFx::kKindNone, 0, 0, false, 0.0, 0.0, 0.0, nullptr},
    {"Power", suFx::kKindSwitch, 0, 1, false, 0.0, 1.0, 1.0, nullptr},
    {"入力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 0.0, nullptr},
    {"出力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 0.0, nullptr},
    {"Dry/Wet", suFx::kKindKnob, -63, 63, true, -100.0, 100.0, -25.0, nullptr},
    {"初期反射(ms)", suFx::kKindKnob, 0, 127, false, 0.0, 200.0, 76.0, "%.2f ms"},
    {"初期反射ﾚﾍﾞﾙ", suFx::kKindKnob, 0, 127, false, 0.0, 100.0, 32.0, "%.2f %%"},
    {"高域ｶｯﾄE", suFx::kKindKnob, 0, 127, false, 0.0, 100.0, 46.0, "%.2f %%"},
    {"残響時間", suFx::kKindKnob, 0, 127, false, 0.0, 12.0, 5.8, "%.2f s"},
    {"残響ﾚﾍﾞﾙ", suFx::kKindKnob, 0, 127, false, 0.0, 100.0, 36.0, "%.2f %%"},
    {"高域ｶｯﾄR", suFx::kKindKnob, 0, 127, false, 0.0, 100.0, 64.0, "%.2f %%"},
};

const suFxReverbParam& reverbParam(int id) { return kReverbParams[(id >= 1 && id <= 10) ? id : 0]; }

// Gain of an old layout's control: 10 x log10(10^(g / 63)) dB.
double reverbOldGain(int32_t control) { return log10Times10(std::pow(10.0, control / 63.0)); }

}  // namespace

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
  for (int c = 0; c < 2; ++c) inputPointers[c] = outputPointers[c] = nullptr;
  descriptor.typeCode = 7;
  descriptor.catalogCode = 5;
  descriptor.longName = "Reverb";
  descriptor.shortName = "Reverb";
  descriptor.source = "default";
  for (int id = 0; id < 11; ++id) {
    minValue[id] = kReverbParams[id].min;
    maxValue[id] = kReverbParams[id].max;
  }
  const int order[] = {kIdInputGain,  kIdOutputGain,   kIdDryWet,      kIdReverbTime,   kIdEarlyTime,
                       kIdEarlyLevel, kIdEarlyHighCut, kIdReverbLevel, kIdReverbHighCut};
  for (int id : order) resetParam(id);
  onOff.append(0, qoStr("OFF"));
  onOff.append(1, qoStr("ON"));
}

suFxReverb::~suFxReverb() { release(); }

bool suFxReverb::isKnob(int id) const { return id >= kIdInputGain && id <= kIdReverbHighCut; }

double* suFxReverb::valueSlot(int id) {
  switch (id) {
    case kIdInputGain: return &inputGain;
    case kIdOutputGain: return &outputGain;
    case kIdDryWet: return &dryWet;
    case kIdEarlyTime: return &earlyTimeMs;
    case kIdEarlyLevel: return &earlyLevel;
    case kIdEarlyHighCut: return &earlyHighCut;
    case kIdReverbTime: return &reverbTime;
    case kIdReverbLevel: return &reverbLevel;
    case kIdReverbHighCut: return &reverbHighCut;
    default: return nullptr;
  }
}

double suFxReverb::value(int id) const {
  double* slot = const_cast<suFxReverb*>(this)->valueSlot(id);
  return slot ? *slot : 0.0;
}

bool suFxReverb::setLimited(int id, double v) {
  double* slot = valueSlot(id);
  if (!slot) return false;
  // A value from a file is trusted only inside the parameter's range; no
  // number at all takes the default.
  if (std::isnan(v)) {
    v = defaultValue(id);
  } else if (v < minValue[id]) {
    v = minValue[id];
  } else if (v > maxValue[id]) {
    v = maxValue[id];
  }
  *slot = v;
  return true;
}

bool suFxReverb::listParams(qoPtrList<int>& ids) const {
  ids.append(kIdPower).append(kIdInputGain).append(kIdOutputGain);
  if (!wetOnly()) ids.append(kIdDryWet);
  ids.append(kIdEarlyTime).append(kIdEarlyLevel).append(kIdReverbTime).append(kIdReverbLevel);
  ids.append(kIdEarlyHighCut).append(kIdReverbHighCut);
  return true;
}

int suFxReverb::paramKind(int id) const { return reverbParam(id).kind; }

suFxChoiceList* suFxReverb::choiceLabels(int id) { return id == kIdPower ? &onOff : nullptr; }

int suFxReverb::paramForRole(int role) const { return (role >= kRolePower && role <= kRoleDryWet) ? role : 0; }

qoStr suFxReverb::paramName(int id) const { return qoStr(reverbParam(id).name); }

int suFxReverb::controlMin(int id) const { return reverbParam(id).controlMin; }

int suFxReverb::controlMax(int id) const { return reverbParam(id).controlMax; }

bool suFxReverb::resetParam(int id) {
  if (id == kIdPower) {
    power = (unsigned char)defaultControl(id);
  } else if (double* slot = valueSlot(id)) {
    *slot = defaultValue(id);
  }
  return true;
}

int suFxReverb::defaultControl(int id) const {
  const suFxReverbParam& p = reverbParam(id);
  if (id == kIdPower) return (int)p.def;
  if (!isKnob(id)) return 0;
  return p.bipolar ? toBipolarControl(p.def, p.min, p.max) : toControl(p.def, p.min, p.max);
}

double suFxReverb::defaultValue(int id) const { return reverbParam(id).def; }

bool suFxReverb::setControl(int id, int c) {
  const suFxReverbParam& p = reverbParam(id);
  if (c < p.controlMin) c = p.controlMin;
  if (c > p.controlMax) c = p.controlMax;
  if (id == kIdPower) {
    power = (unsigned char)c;
  } else if (id == kIdDryWet && wetOnly()) {
    dryWet = maxValue[kIdDryWet];
  } else if (double* slot = valueSlot(id)) {
    *slot = p.bipolar ? fromBipolarControl(c, minValue[id], maxValue[id]) : fromControl(c, minValue[id], maxValue[id]);
  }
  return applyParams();
}

int suFxReverb::control(int id) const {
  if (id == kIdPower) return power;
  if (id == kIdDryWet && wetOnly()) return 63;
  if (!isKnob(id)) return 0;
  const double v = value(id);
  return reverbParam(id).bipolar ? toBipolarControl(v, minValue[id], maxValue[id])
                                 : toControl(v, minValue[id], maxValue[id]);
}

bool suFxReverb::hasValueText(int id) const { return isKnob(id); }

qoStr suFxReverb::valueText(int id) const {
  if (!hasValueText(id)) return qoStr("");
  if (id == kIdInputGain || id == kIdOutputGain) return gainText(value(id));
  if (id == kIdDryWet) return dryWetText(dryWet);
  char text[64];
  std::snprintf(text, sizeof text, reverbParam(id).format, value(id));
  return qoStr(text);
}

bool suFxReverb::capabilityFlag() const { return false; }

bool suFxReverb::applyParams() {
  for (int c = 0; c < 2; ++c) {
    suDspReverb& r = dsp[c];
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

bool suFxReverb::listStored(qoPtrList<int>& ids) const {
  ids.append(kIdPower).append(kStoredInputGain).append(kStoredOutputGain).append(kStoredDryWet);
  ids.append(kStoredEarlyTime).append(kStoredEarlyLevel).append(kStoredReverbTime);
  ids.append(kStoredReverbLevel).append(kStoredEarlyHighCut).append(kStoredReverbHighCut);
  return true;
}

bool suFxReverb::getStored(int id, suParamValue& v) const {
  switch (id) {
    case kIdPower: return v.setByte(power);
    case kStoredInputGain: return v.setDouble(inputGain);
    case kStoredOutputGain: return v.setDouble(outputGain);
    case kStoredDryWet: return v.setDouble(dryWet);
    case kStoredEarlyTime: return v.setDouble(earlyTimeMs);
    case kStoredEarlyLevel: return v.setDouble(earlyLevel);
    case kStoredReverbTime: return v.setDouble(reverbTime);
    case kStoredReverbLevel: return v.setDouble(reverbLevel);
    case kStoredEarlyHighCut: return v.setDouble(earlyHighCut);
    case kStoredReverbHighCut: return v.setDouble(reverbHighCut);
    default: return true;
  }
}

bool suFxReverb::setStored(int id, const suParamValue& v) {
  switch (id) {
    case kIdPower: power = v.getByte() != 0 ? 1 : 0; break;
    case kStoredInputGain: setLimited(kIdInputGain, v.getDouble()); break;
    case kStoredOutputGain: setLimited(kIdOutputGain, v.getDouble()); break;
    case kStoredDryWet: setLimited(kIdDryWet, v.getDouble()); break;
    case kStoredEarlyTime: setLimited(kIdEarlyTime, v.getDouble()); break;
    case kStoredEarlyLevel: setLimited(kIdEarlyLevel, v.getDouble()); break;
    case kStoredReverbTime: setLimited(kIdReverbTime, v.getDouble()); break;
    case kStoredReverbLevel: setLimited(kIdReverbLevel, v.getDouble()); break;
    case kStoredEarlyHighCut: setLimited(kIdEarlyHighCut, v.getDouble()); break;
    case kStoredReverbHighCut: setLimited(kIdReverbHighCut, v.getDouble()); break;
    // Older layouts: signed byte controls, the two high cuts unsigned, the
    // early-reflection time in 16-bit milliseconds.
    case kOldInputGain: oldInputGain = (int8_t)v.getByte(); break;
    case kOldOutputGain: oldOutputGain = (int8_t)v.getByte(); break;
    case kOldDryWet: oldDryWet = (int8_t)v.getByte(); break;
    case kOldEarlyLevel: oldEarlyLevel = (int8_t)v.getByte(); break;
    case kOldReverbLevel: oldReverbLevel = (int8_t)v.getByte(); break;
    case kOldReverbTime: oldReverbTime = (int8_t)v.getByte(); break;
    case kOldReverbHighCut: oldReverbHighCut = v.getByte(); break;
    case kOldEarlyHighCut: oldEarlyHighCut = v.getByte(); break;
    case kOldEarlyTime: oldEarlyTimeMs = v.getWord(); break;
    default: break;
  }
  return true;
}

bool suFxReverb::upgrade(int fromVersion) {
  if (fromVersion <= 0) {
    setLimited(kIdDryWet, oldDryWet * 100.0 / 63.0);
    setLimited(kIdEarlyTime, oldEarlyTimeMs);
    setLimited(kIdReverbTime, oldReverbTime * 12.7 / 127.0);
    setLimited(kIdEarlyLevel, oldEarlyLevel * 100.0 / 127.0);
    setLimited(kIdReverbLevel, oldReverbLevel * 100.0 / 127.0);
    setLimited(kIdEarlyHighCut, oldEarlyHighCut * 100.0 / 127.0);
    setLimited(kIdReverbHighCut, oldReverbHighCut * 100.0 / 127.0);
  }
  if (fromVersion <= 1) {
    inputGain = reverbOldGain(oldInputGain);
    outputGain = reverbOldGain(oldOutputGain);
  }
  if (fromVersion <= 2) {
    setLimited(kIdInputGain, inputGain / 2.0);
    setLimited(kIdOutputGain, outputGain / 2.0);
  }
  return true;
}

bool suFxReverb::setChannels(int count) {
  channels = count;
  if (inputs) inputChannels = outputChannels = count;
  return true;
}

bool suFxReverb::prepare() {
  for (int c = 0; c < 2; ++c) {
    dsp[c].setAllPassSet(c);
    dsp[c].init(sampleRate);
    inputBlocks[c].allocate(blockFrames);
    outputBlocks[c].allocate(blockFrames);
    inputBlocks[c].zero();
    outputBlocks[c].zero();
    inputPointers[c] = inputBlocks[c].data;
    outputPointers[c] = outputBlocks[c].data;
  }
  inputs = inputPointers;
  outputs = outputPointers;
  setChannels(channels);
  return applyParams();
}

bool suFxReverb::release() {
  inputs = outputs = nullptr;
  inputChannels = outputChannels = 0;
  for (int c = 0; c < 2; ++c) {
    inputBlocks[c].release();
    outputBlocks[c].release();
    dsp[c].clear();
  }
  return true;
}

bool suFxReverb::process() {
  if (!inputs) return false;
  if (channels == 1) {
    dsp[0].process(outputs[0], inputs[0], blockFrames);
  } else if (channels == 2) {
    dsp[0].process2(outputs[0], inputs[0], inputs[1], blockFrames);
    dsp[1].process2(outputs[1], inputs[1], inputs[0], blockFrames);
  }
  return true;
}
