#include "suFxFilter.h"

#include <cmath>
#include <cstring>

#include "qoLevel.h"
#include "suParamValue.h"

namespace {

constexpr int kFilterGain = suFxParamRow::kTextGain;
constexpr int kFilterFormat = suFxParamRow::kTextFormat;

// Indexed by display id; row 0 stands for no parameter.
const suFxParamRow kFilterRows[suFxFilter::kLastId + 1] = {
    {"", suFx::kKindNone, 0, 0, false, 0.0, 0.0, 0.0, 0, nullptr, 0},
    {"Power", suFx::kKindSwitch, 0, 1, false, 0.0, 1.0, 1.0, 0, nullptr, 1},
    {"入力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 0.0, kFilterGain, nullptr, 12},
    {"出力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 0.0, kFilterGain, nullptr, 13},
    {"LPF", suFx::kKindSwitch, 0, 1, false, 0.0, 1.0, 1.0, 0, nullptr, 6},
    {"ｶｯﾄｵﾌ", suFx::kKindKnob, 0, 127, false, 200.0, 8000.0, 2640.0, kFilterFormat, "%.2f Hz", 7},
    {"ﾚｿﾞﾅﾝｽ", suFx::kKindKnob, -63, 63, true, 0.0, 0.0, 0.0, kFilterFormat, "%.2f %%", 8},
    {"HPF", suFx::kKindSwitch, 0, 1, false, 0.0, 1.0, 0.0, 0, nullptr, 9},
    {"ｶｯﾄｵﾌ", suFx::kKindKnob, 0, 127, false, 200.0, 8000.0, 3520.0, kFilterFormat, "%.2f Hz", 10},
    {"ﾚｿﾞﾅﾝｽ", suFx::kKindKnob, -63, 63, true, 0.0, 0.0, 0.0, kFilterFormat, "%.2f %%", 11},
};

// Gain of an older layout's control: 10 x log10(10^(g / 63)) dB.
double filterOldGain(int32_t control) { return log10Times10(std::pow(10.0, control / 63.0)); }

}  // namespace

suFxFilter::suFxFilter()
    : suFxTableUnit(kFilterRows, kLastId), oldLowPassCutoff(0), oldInputGain(0), oldOutputGain(0) {
  for (int c = 0; c < 2; ++c) inputPointers[c] = outputPointers[c] = nullptr;
  descriptor.typeCode = 12;
  descriptor.catalogCode = 10;
  descriptor.longName = "Filter";
  descriptor.shortName = "Filter";
  descriptor.source = "default";
  for (int id = 2; id <= kLastId; ++id) resetParam(id);
}

suFxFilter::~suFxFilter() { release(); }

bool suFxFilter::listParams(qoPtrList<int>& ids) const {
  const int order[] = {1, 2, 3, 4, 5, 7, 8};
  for (int id : order) ids.append(id);
  return true;
}

bool suFxFilter::setControl(int id, int c) {
  if (paramKind(id) == kKindSwitch) return setSwitch(id, c);
  return suFxTableUnit::setControl(id, c);
}

bool suFxFilter::applyParams() {
  for (int c = 0; c < channels && c < 2; ++c) {
    lowPass[c].setCutoff(sampleRate, value(kIdLowPassCutoff));
    lowPass[c].updateCoefficients();
    highPass[c].setCutoff(sampleRate, value(kIdHighPassCutoff));
    highPass[c].updateCoefficients();
  }
  return true;
}

int suFxFilter::paramVersion() const { return kLayoutVersion; }

bool suFxFilter::listStored(qoPtrList<int>& ids) const {
  const int order[] = {1, 12, 13, 6, 7, 9, 10};
  for (int id : order) ids.append(id);
  return true;
}

double suFxFilter::storedSpan(int id) const {
  return (id == kIdInputGain || id == kIdOutputGain) ? 2.0 : 1.0;
}

bool suFxFilter::setStored(int id, const suParamValue& v) {
  // The older layouts' controls are signed bytes.
  if (id == kOldInputGain) {
    oldInputGain = (int8_t)v.getByte();
  } else if (id == kOldOutputGain) {
    oldOutputGain = (int8_t)v.getByte();
  } else if (id == kOldLowPassCutoff) {
    oldLowPassCutoff = (int8_t)v.getByte();
  } else {
    suFxTableUnit::setStored(id, v);
  }
  return true;
}

bool suFxFilter::upgrade(int fromVersion) {
  if (fromVersion <= 0) knob[kIdLowPassCutoff] = std::pow(1000.0, oldLowPassCutoff / 63.0) + 2640.0;
  if (fromVersion <= 1) {
    inputGain = filterOldGain(oldInputGain);
    outputGain = filterOldGain(oldOutputGain);
  }
  if (fromVersion <= 2) {
    inputGain /= 2.0;
    outputGain /= 2.0;
  }
  return limitAll();
}

bool suFxFilter::setChannels(int count) {
  channels = count;
  inputChannels = count;
  outputChannels = count;
  return true;
}

bool suFxFilter::prepare() {
  for (int c = 0; c < 2; ++c) {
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

bool suFxFilter::release() {
  inputs = nullptr;
  outputs = nullptr;
  inputChannels = 0;
  outputChannels = 0;
  for (int c = 0; c < 2; ++c) {
    inputPointers[c] = outputPointers[c] = nullptr;
    inputBlocks[c].release();
    outputBlocks[c].release();
  }
  return true;
}

bool suFxFilter::process() {
  const bool low = byteValue(kIdLowPass) != 0;
  const bool high = byteValue(kIdHighPass) != 0;
  for (int c = 0; c < channels && c < 2; ++c) {
    const double* in = inputs[c];
    double* out = outputs[c];
    if (low && high) {
      lowPass[c].processInto(out, in, blockFrames);
      highPass[c].processInPlace(out, blockFrames);
    } else if (low) {
      lowPass[c].processInto(out, in, blockFrames);
    } else if (high) {
      highPass[c].processInto(out, in, blockFrames);
    } else if (blockFrames > 0) {
      std::memcpy(out, in, sizeof(double) * blockFrames);
    }
  }
  return true;
}
