#include "suFxDelay.h"

#include <cmath>
#include <cstdio>

#include "qoLevel.h"
#include "qoValueText.h"
#include "suParamValue.h"

namespace {

struct suFxDelayParam {
  const char* name;
  int kind;
  int controlMin;
  int controlMax;
  bool bipolar;
  double min;
  double max;
  double def;
  const char* format;  // null: gainText or dryWetText
  int storedId;        // 0: not stored
};

// Indexed by display id; entry 0 stands for no parameter.
const suFxDelayParam kDelayParams[8] = {
    {"", suFx::kKindNone, 0, 0, false, 0.0, 0.0, 0.0, nullptr, 0},
    {"Power", suFx::kKindSwitch, 0, 1, false, 0.0, 1.0, 1.0, nullptr, suFx::kIdPower},
    {"入力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 0.0, nullptr, suFxDelay::kStoredInputGain},
    {"出力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 0.0, nullptr, suFxDelay::kStoredOutputGain},
    {"Dry/Wet", suFx::kKindKnob, -63, 63, true, -100.0, 100.0, -25.0, nullptr, suFxDelay::kStoredDryWet},
    {"ﾀｲﾑ(ms)", suFx::kKindKnob, 0, 127, false, 1.0, 2000.0, 800.0, "%.2f ms", suFxDelay::kStoredTime},
    {"ﾌｨｰﾄﾞﾊﾞｯｸ", suFx::kKindKnob, 0, 127, false, 0.0, 100.0, 50.0, "%.2f %%", suFxDelay::kStoredFeedback},
    {"ﾘﾊﾞｰﾌﾞ", suFx::kKindKnob, 0, 127, false, 0.0, 127.0, 64.0, nullptr, 0},
};

const suFxDelayParam& delayParam(int id) { return kDelayParams[(id >= 1 && id <= 7) ? id : 0]; }

// Gain of an old layout's control: 10 x log10(10^(g / 63)) dB.
double delayOldGain(int32_t control) { return log10Times10(std::pow(10.0, control / 63.0)); }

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
  for (int c = 0; c < 2; ++c) inputPointers[c] = outputPointers[c] = nullptr;
  descriptor.typeCode = 9;
  descriptor.catalogCode = 7;
  descriptor.longName = "Delay";
  descriptor.shortName = "Delay";
  descriptor.source = "default";
  for (int id = 0; id < 8; ++id) {
    minValue[id] = kDelayParams[id].min;
    maxValue[id] = kDelayParams[id].max;
  }
  const int order[] = {kIdInputGain, kIdOutputGain, kIdDryWet, kIdTime, kIdFeedback};
  for (int id : order) resetParam(id);
  onOff.append(0, qoStr("OFF"));
  onOff.append(1, qoStr("ON"));
}

suFxDelay::~suFxDelay() { release(); }

bool suFxDelay::isKnob(int id) const { return id >= kIdInputGain && id <= kIdReverb; }

double* suFxDelay::valueSlot(int id) {
  switch (id) {
    case kIdInputGain: return &inputGain;
    case kIdOutputGain: return &outputGain;
    case kIdDryWet: return &dryWet;
    case kIdTime: return &timeMs;
    case kIdFeedback: return &feedback;
    default: return nullptr;
  }
}

double suFxDelay::value(int id) const {
  if (id == kIdReverb) return reverbControl;
  double* slot = const_cast<suFxDelay*>(this)->valueSlot(id);
  return slot ? *slot : 0.0;
}

bool suFxDelay::setLimited(int id, double v) {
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

bool suFxDelay::listParams(qoPtrList<int>& ids) const {
  ids.append(kIdPower).append(kIdInputGain).append(kIdOutputGain);
  if (!wetOnly()) ids.append(kIdDryWet);
  ids.append(kIdTime).append(kIdFeedback);
  if (reverbControlEnabled) ids.append(kIdReverb);
  return true;
}

int suFxDelay::paramKind(int id) const { return delayParam(id).kind; }

suFxChoiceList* suFxDelay::choiceLabels(int id) { return id == kIdPower ? &onOff : nullptr; }

int suFxDelay::paramForRole(int role) const { return (role >= kRolePower && role <= kRoleDryWet) ? role : 0; }

qoStr suFxDelay::paramName(int id) const { return qoStr(delayParam(id).name); }

int suFxDelay::controlMin(int id) const { return delayParam(id).controlMin; }

int suFxDelay::controlMax(int id) const { return delayParam(id).controlMax; }

bool suFxDelay::resetParam(int id) {
  if (id == kIdPower) {
    power = (unsigned char)defaultControl(id);
  } else if (id == kIdReverb) {
    reverbControl = (unsigned char)defaultControl(id);
  } else if (double* slot = valueSlot(id)) {
    *slot = defaultValue(id);
  }
  return true;
}

int suFxDelay::defaultControl(int id) const {
  const suFxDelayParam& p = delayParam(id);
  if (id == kIdPower || id == kIdReverb) return (int)p.def;
  if (!isKnob(id)) return 0;
  return p.bipolar ? toBipolarControl(p.def, p.min, p.max) : toControl(p.def, p.min, p.max);
}

double suFxDelay::defaultValue(int id) const { return delayParam(id).def; }

bool suFxDelay::setControl(int id, int c) {
  const suFxDelayParam& p = delayParam(id);
  if (c < p.controlMin) c = p.controlMin;
  if (c > p.controlMax) c = p.controlMax;
  if (id == kIdPower) {
    power = (unsigned char)c;
  } else if (id == kIdReverb) {
    reverbControl = (unsigned char)c;
  } else if (id == kIdDryWet && wetOnly()) {
    dryWet = maxValue[kIdDryWet];
  } else if (double* slot = valueSlot(id)) {
    *slot = p.bipolar ? fromBipolarControl(c, minValue[id], maxValue[id]) : fromControl(c, minValue[id], maxValue[id]);
  }
  return applyParams();
}

int suFxDelay::control(int id) const {
  if (id == kIdPower) return power;
  if (id == kIdReverb) return reverbControl;
  if (id == kIdDryWet && wetOnly()) return 63;
  if (!isKnob(id)) return 0;
  const double v = value(id);
  return delayParam(id).bipolar ? toBipolarControl(v, minValue[id], maxValue[id])
                                : toControl(v, minValue[id], maxValue[id]);
}

bool suFxDelay::hasValueText(int id) const { return id >= kIdInputGain && id <= kIdFeedback; }

qoStr suFxDelay::valueText(int id) const {
  if (!hasValueText(id)) return qoStr("");
  if (id == kIdInputGain || id == kIdOutputGain) return gainText(value(id));
  if (id == kIdDryWet) return dryWetText(dryWet);
  char text[64];
  std::snprintf(text, sizeof text, delayParam(id).format, value(id));
  return qoStr(text);
}

bool suFxDelay::capabilityFlag() const { return true; }

bool suFxDelay::applyParams() {
  for (int c = 0; c < 2; ++c) {
    // Without a ring there is no read position to move; prepare ends with
    // applyParams, which sets it then.
    if (dsp[c].line.length > 0) dsp[c].setDelay(timeMs / 1000.0);
    dsp[c].setFeedback(feedback / 100.0);
    dsp[c].setMix(dryWet / 100.0);
  }
  return true;
}

int suFxDelay::paramVersion() const { return kLayoutVersion; }

bool suFxDelay::listStored(qoPtrList<int>& ids) const {
  ids.append(kIdPower).append(kStoredInputGain).append(kStoredOutputGain);
  ids.append(kStoredDryWet).append(kStoredTime).append(kStoredFeedback);
  return true;
}

bool suFxDelay::getStored(int id, suParamValue& v) const {
  switch (id) {
    case kIdPower: return v.setByte(power);
    case kStoredInputGain: return v.setDouble(inputGain);
    case kStoredOutputGain: return v.setDouble(outputGain);
    case kStoredDryWet: return v.setDouble(dryWet);
    case kStoredTime: return v.setDouble(timeMs);
    case kStoredFeedback: return v.setDouble(feedback);
    default: return true;
  }
}

bool suFxDelay::setStored(int id, const suParamValue& v) {
  switch (id) {
    case kIdPower: power = v.getByte() != 0 ? 1 : 0; break;
    case kStoredInputGain: setLimited(kIdInputGain, v.getDouble()); break;
    case kStoredOutputGain: setLimited(kIdOutputGain, v.getDouble()); break;
    case kStoredDryWet: setLimited(kIdDryWet, v.getDouble()); break;
    case kStoredTime: setLimited(kIdTime, v.getDouble()); break;
    case kStoredFeedback: setLimited(kIdFeedback, v.getDouble()); break;
    // Older layouts: signed byte controls, the time in 16-bit milliseconds.
    case kOldInputGain: oldInputGain = (int8_t)v.getByte(); break;
    case kOldOutputGain: oldOutputGain = (int8_t)v.getByte(); break;
    case kOldDryWet: oldDryWet = (int8_t)v.getByte(); break;
    case kOldFeedback: oldFeedback = (int8_t)v.getByte(); break;
    case kOldTime: oldTimeMs = v.getWord(); break;
    default: break;
  }
  return true;
}

bool suFxDelay::upgrade(int fromVersion) {
  if (fromVersion <= 0) {
    setLimited(kIdDryWet, oldDryWet * 100.0 / 63.0);
    setLimited(kIdTime, oldTimeMs);
    setLimited(kIdFeedback, oldFeedback * 100.0 / 127.0);
  }
  if (fromVersion <= 1) {
    inputGain = delayOldGain(oldInputGain);
    outputGain = delayOldGain(oldOutputGain);
  }
  if (fromVersion <= 2) {
    setLimited(kIdInputGain, inputGain / 2.0);
    setLimited(kIdOutputGain, outputGain / 2.0);
  }
  return true;
}

bool suFxDelay::setChannels(int count) {
  channels = count;
  if (inputs) inputChannels = outputChannels = count;
  return true;
}

bool suFxDelay::prepare() {
  for (int c = 0; c < 2; ++c) {
    dsp[c].init(sampleRate, kLongestSeconds);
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

bool suFxDelay::release() {
  inputs = outputs = nullptr;
  inputChannels = outputChannels = 0;
  for (int c = 0; c < 2; ++c) {
    inputBlocks[c].release();
    outputBlocks[c].release();
    dsp[c].release();
  }
  return true;
}

bool suFxDelay::process() {
  if (!inputs) return false;
  for (int c = 0; c < channels && c < 2; ++c) dsp[c].process(outputs[c], inputs[c], blockFrames);
  return true;
}
