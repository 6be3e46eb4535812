/*
 * Runs each channel's samples through a chain of up to three equaliser bands. The parameter fields
 * are the master copy: applyParams writes them into the bands and computes their shapes, while
 * processBlock reads the band switches straight from the fields. Stored values come in through
 * setStored, and upgrade then brings those of an older layout to the present scale.
 */
#include "suFxEqualizer.h"

#include <cmath>

#include "qoValueText.h"
#include "suParamValue.h"

namespace {


}  // namespace

// The count is clamped so that it fits the rows of bands: 0 gives 2 and 5 gives 3.
suFxEqualizer::suFxEqualizer(int count)
    : lowOn(0.0),
      highOn(0.0),
      midOn(0.0),
      lowType(0.0),
      highType(0.0),
      lowFrequency(0.0),
      highFrequency(0.0),
      midFrequency(0.0),
      lowQ(0.0),
      highQ(0.0),
      midQ(0.0),
      lowGain(0.0),
      highGain(0.0),
      midGain(0.0),
      bandCount(count < 2 ? 2 : (count > kMaxBands ? kMaxBands : count)),
      oldInputGain(0),
      oldOutputGain(0) {
  onOff.append(0, qoStr("OFF"));
  onOff.append(1, qoStr("ON"));
}

suFxEqualizer::~suFxEqualizer() { releaseBlocks(); }

// Not called from suFxEqualizer's constructor, where bandTypeText would not yet reach a derived
// class's version.
bool suFxEqualizer::fillBandTypes() {
  bandTypes.append(0, bandTypeText(0));
  bandTypes.append(1, bandTypeText(1));
  return true;
}

qoStr suFxEqualizer::bandTypeText(int type) const { return qoStr(type ? "Shelf" : "Peaking"); }

suFxChoiceList* suFxEqualizer::choiceLabels(int id) {
  const int kind = paramKind(id);
  if (kind == kKindSwitch) return &onOff;
  return kind == kKindSelector ? &bandTypes : nullptr;
}

qoStr suFxEqualizer::valueText(int id) const {
  const suFxParamRow* row = paramRow(id);
  if (row && row->text == suFxParamRow::kTextType) return frequencyText(rowValue(*row));
  return suFx::valueText(id);
}

bool suFxEqualizer::capabilityFlag() const { return true; }

bool suFxEqualizer::applyParams() {
  for (int c = 0; c < channels && c < 2; ++c) {
    suEqBand* row = bands[c];
    row[kBandLow].setFrequency(sampleRate, lowFrequency);
    row[kBandLow].setQ(lowQ);
    row[kBandLow].setGainDb(lowGain);
    row[kBandHigh].setFrequency(sampleRate, highFrequency);
    row[kBandHigh].setQ(highQ);
    row[kBandHigh].setGainDb(highGain);
    if (bandCount > kBandMid) {
      row[kBandMid].setFrequency(sampleRate, midFrequency);
      row[kBandMid].setQ(midQ);
      row[kBandMid].setGainDb(midGain);
    }
    if (lowType != 0.0) {
      row[kBandLow].updateLowShelf();
    } else {
      row[kBandLow].updatePeaking();
    }
    if (highType != 0.0) {
      row[kBandHigh].updateHighShelf();
    } else {
      row[kBandHigh].updatePeaking();
    }
    if (bandCount > kBandMid) row[kBandMid].updatePeaking();
  }
  return true;
}

int suFxEqualizer::paramVersion() const { return kLayoutVersion; }

bool suFxEqualizer::setStored(int id, const suParamValue& v) {
  // Layout 0's controls are signed bytes.
  if (id == kOldInputGain) {
    oldInputGain = (int8_t)v.getByte();
  } else if (id == kOldOutputGain) {
    oldOutputGain = (int8_t)v.getByte();
  } else {
    suFx::setStored(id, v);
  }
  return true;
}

bool suFxEqualizer::upgrade(int fromVersion) {
  // The steps run in sequence: layout 0 goes through both, since its converted gains are still
  // twice as large, layout 1 only through the halving. A stored low gain of 12 dB from layout 1
  // becomes 6 dB.
  if (fromVersion <= 0) {
    inputGain = oldGainDb(oldInputGain);
    outputGain = oldGainDb(oldOutputGain);
  }
  if (fromVersion <= 1) {
    inputGain /= 2.0;
    outputGain /= 2.0;
    lowGain /= 2.0;
    highGain /= 2.0;
    if (bandCount > kBandMid) midGain /= 2.0;
  }
  return suFx::upgrade(fromVersion);
}

bool suFxEqualizer::prepare() { return prepareBlocks(); }

bool suFxEqualizer::release() { return releaseBlocks(); }

bool suFxEqualizer::processBlock() {
  // The switches are read once per block, so a change takes effect at the next block. A 2-band
  // type keeps the mid band off whatever midOn holds.
  const bool on[kMaxBands] = {lowOn != 0.0, highOn != 0.0, bandCount > kBandMid && midOn != 0.0};
  for (int c = 0; c < channels && c < 2; ++c) {
    const double* in = inputs[c];
    double* out = outputs[c];
    suEqBand* row = bands[c];
    for (int i = 0; i < blockFrames; ++i) {
      double y = in[i];
      for (int b = 0; b < kMaxBands; ++b) {
        // A band that is off passes y on unchanged.
        if (on[b]) y = row[b].processSample(y);
      }
      out[i] = y;
    }
  }
  return true;
}
