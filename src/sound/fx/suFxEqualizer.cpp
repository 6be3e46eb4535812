#include "suFxEqualizer.h"

#include <cmath>
#include <cstring>

#include "qoLevel.h"
#include "suParamValue.h"

namespace {

// Gain of layout 0's control: 10 x log10(10^(g / 63)) dB.
double equalizerOldGain(int32_t control) { return log10Times10(std::pow(10.0, control / 63.0)); }

}  // namespace

suFxEqualizer::suFxEqualizer(const suFxParamRow* rows, int lastId, const suFxEqBandIds* bandIds,
                             int count)
    : suFxTableUnit(rows, lastId), bandCount(count), oldInputGain(0), oldOutputGain(0) {
  if (bandCount > kMaxBands) bandCount = kMaxBands;
  if (bandCount < 0) bandCount = 0;
  std::memset(m_bandIds, 0, sizeof m_bandIds);
  for (int b = 0; b < bandCount; ++b) m_bandIds[b] = bandIds[b];
  for (int c = 0; c < 2; ++c) inputPointers[c] = outputPointers[c] = nullptr;
}

suFxEqualizer::~suFxEqualizer() { release(); }

bool suFxEqualizer::fillBandTypes() {
  bandTypes.append(0, bandTypeText(0));
  bandTypes.append(1, bandTypeText(1));
  return true;
}

qoStr suFxEqualizer::bandTypeText(int type) const { return qoStr(type ? "Shelf" : "Peaking"); }

suFxChoiceList* suFxEqualizer::choiceLabels(int id) {
  if (paramKind(id) == kKindSelector) return &bandTypes;
  return suFxTableUnit::choiceLabels(id);
}

bool suFxEqualizer::applyParams() {
  for (int c = 0; c < channels && c < 2; ++c) {
    for (int b = 0; b < bandCount; ++b) {
      const suFxEqBandIds& ids = m_bandIds[b];
      suEqBand& band = bands[c][b];
      band.setFrequency(sampleRate, value(ids.frequencyId));
      band.setQ(value(ids.qId));
      band.setGainDb(value(ids.gainId));
      const bool shelf = ids.typeId != 0 && byteValue(ids.typeId) == 1;
      if (shelf && ids.shelf == suFxEqBandIds::kLowShelf) {
        band.updateLowShelf();
      } else if (shelf && ids.shelf == suFxEqBandIds::kHighShelf) {
        band.updateHighShelf();
      } else {
        band.updatePeaking();
      }
    }
  }
  return true;
}

int suFxEqualizer::paramVersion() const { return kLayoutVersion; }

double suFxEqualizer::storedSpan(int id) const {
  if (id == kIdInputGain || id == kIdOutputGain) return 2.0;
  for (int b = 0; b < bandCount; ++b) {
    if (m_bandIds[b].gainId == id) return 2.0;
  }
  return 1.0;
}

bool suFxEqualizer::setStored(int id, const suParamValue& v) {
  // Layout 0's controls are signed bytes.
  if (id == kOldInputGain) {
    oldInputGain = (int8_t)v.getByte();
  } else if (id == kOldOutputGain) {
    oldOutputGain = (int8_t)v.getByte();
  } else {
    suFxTableUnit::setStored(id, v);
  }
  return true;
}

bool suFxEqualizer::upgrade(int fromVersion) {
  if (fromVersion <= 0) {
    inputGain = equalizerOldGain(oldInputGain);
    outputGain = equalizerOldGain(oldOutputGain);
  }
  if (fromVersion <= 1) {
    inputGain /= 2.0;
    outputGain /= 2.0;
    for (int b = 0; b < bandCount; ++b) knob[m_bandIds[b].gainId] /= 2.0;
  }
  return limitAll();
}

bool suFxEqualizer::setChannels(int count) {
  channels = count;
  inputChannels = count;
  outputChannels = count;
  return true;
}

bool suFxEqualizer::prepare() {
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

bool suFxEqualizer::release() {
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

bool suFxEqualizer::process() {
  for (int c = 0; c < channels && c < 2; ++c) {
    const double* in = inputs[c];
    double* out = outputs[c];
    for (int i = 0; i < blockFrames; ++i) {
      double y = in[i];
      for (int b = 0; b < bandCount; ++b) {
        if (byteValue(m_bandIds[b].switchId)) y = bands[c][b].processSample(y);
      }
      out[i] = y;
    }
  }
  return true;
}
