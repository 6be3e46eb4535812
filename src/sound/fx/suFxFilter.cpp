/*
 * Filters each channel with a low-pass, a high-pass, both in series or neither. The constructor
 * ties the parameter fields to a table of ids, ranges and defaults; applyParams turns the cut-off
 * fields into section coefficients, and processBlock looks at the two switches on each block. When
 * an older preset is read, setStored parks its controls in the old fields until upgrade converts
 * them.
 */
#include "suFxFilter.h"

#include <cmath>
#include <cstring>

#include "suParamValue.h"

namespace {

using FilterK = suFx;
using FilterR = suFxParamRow;
using FilterF = suFxFilter;

// In display order; the resonances are hidden.
const suFxParamRow kFilterRows[] = {
    {1, "Power", FilterK::kKindSwitch, FilterR::kSwitch, 0, 1, 0.0, 1.0, 1.0, FilterR::kTextNone, nullptr, 1, FilterR::kStoredSignedByte, 0, nullptr},
    {2, "入力ｹﾞｲﾝ", FilterK::kKindKnob, FilterR::kBipolar, -63, 63, -12.0, 12.0, 0.0, FilterR::kTextGain, nullptr, 12, FilterR::kStoredDouble, 0, &suFx::inputGain},
    {3, "出力ｹﾞｲﾝ", FilterK::kKindKnob, FilterR::kBipolar, -63, 63, -12.0, 12.0, 0.0, FilterR::kTextGain, nullptr, 13, FilterR::kStoredDouble, 0, &suFx::outputGain},
    {4, "LPF", FilterK::kKindSwitch, FilterR::kSwitch, 0, 1, 0.0, 1.0, 1.0, FilterR::kTextNone, nullptr, 6, FilterR::kStoredByte, 0, fxField(&FilterF::lowPassOn)},
    {5, "ｶｯﾄｵﾌ", FilterK::kKindKnob, FilterR::kLinear, 0, 127, 200.0, 8000.0, 2640.0, FilterR::kTextFormat, "%.2f Hz", 7, FilterR::kStoredDouble, 0, fxField(&FilterF::lowPassCutoff)},
    {6, "ﾚｿﾞﾅﾝｽ", FilterK::kKindKnob, FilterR::kBipolar, -63, 63, 0.0, 0.0, 0.0, FilterR::kTextFormat, "%.2f %%", 8, FilterR::kStoredDouble, FilterR::kHidden, fxField(&FilterF::lowPassResonance)},
    {7, "HPF", FilterK::kKindSwitch, FilterR::kSwitch, 0, 1, 0.0, 1.0, 0.0, FilterR::kTextNone, nullptr, 9, FilterR::kStoredByte, 0, fxField(&FilterF::highPassOn)},
    {8, "ｶｯﾄｵﾌ", FilterK::kKindKnob, FilterR::kLinear, 0, 127, 200.0, 8000.0, 3520.0, FilterR::kTextFormat, "%.2f Hz", 10, FilterR::kStoredDouble, 0, fxField(&FilterF::highPassCutoff)},
    {9, "ﾚｿﾞﾅﾝｽ", FilterK::kKindKnob, FilterR::kBipolar, -63, 63, 0.0, 0.0, 0.0, FilterR::kTextFormat, "%.2f %%", 11, FilterR::kStoredDouble, FilterR::kHidden, fxField(&FilterF::highPassResonance)},
};


}  // namespace

suFxFilter::suFxFilter()
    : lowPassOn(0.0),
      lowPassCutoff(0.0),
      lowPassResonance(0.0),
      highPassOn(0.0),
      highPassCutoff(0.0),
      highPassResonance(0.0),
      oldLowPassCutoff(0),
      oldInputGain(0),
      oldOutputGain(0) {
  descriptor.typeCode = 12;
  descriptor.catalogCode = 10;
  descriptor.longName = "Filter";
  descriptor.shortName = "Filter";
  descriptor.source = "default";
  // The table has to be in place before resetParam, which takes the defaults from it.
  setParamTable(kFilterRows, sizeof kFilterRows / sizeof kFilterRows[0]);
  // The loop starts at 2 because the power, id 1, has no field in the table.
  for (int id = 2; id <= kLastId; ++id) resetParam(id);
  onOff.append(0, qoStr("OFF"));
  onOff.append(1, qoStr("ON"));
}

suFxFilter::~suFxFilter() { releaseBlocks(); }

suFxChoiceList* suFxFilter::choiceLabels(int id) { return paramKind(id) == kKindSwitch ? &onOff : nullptr; }

bool suFxFilter::setControl(int id, int c) {
  if (paramKind(id) == kKindSwitch) return setSwitch(id, c);
  return suFx::setControl(id, c);
}

bool suFxFilter::capabilityFlag() const { return true; }

bool suFxFilter::applyParams() {
  for (int c = 0; c < channels && c < 2; ++c) {
    lowPass[c].setCutoff(sampleRate, lowPassCutoff);
    lowPass[c].updateCoefficients();
    highPass[c].setCutoff(sampleRate, highPassCutoff);
    highPass[c].updateCoefficients();
  }
  return true;
}

int suFxFilter::paramVersion() const { return kLayoutVersion; }

bool suFxFilter::listStored(qoPtrList<int>& ids) const {
  // These are stored ids, not display ids: power, the two gains, then switch and cut-off of the
  // low-pass and of the high-pass. The resonances, 8 and 11, are left out.
  const int order[] = {1, 12, 13, 6, 7, 9, 10};
  for (int id : order) ids.append(id);
  return true;
}

// The old ids 2, 3 and 4 are not stored ids of the table, so an old control cannot be mistaken for
// a present value.
bool suFxFilter::setStored(int id, const suParamValue& v) {
  // The older layouts' controls are signed bytes.
  if (id == kOldInputGain) {
    oldInputGain = (int8_t)v.getByte();
  } else if (id == kOldOutputGain) {
    oldOutputGain = (int8_t)v.getByte();
  } else if (id == kOldLowPassCutoff) {
    oldLowPassCutoff = (int8_t)v.getByte();
  } else {
    suFx::setStored(id, v);
  }
  return true;
}

bool suFxFilter::upgrade(int fromVersion) {
  // A control of 0 gives 1 + 2640 = 2641 Hz and one of 63 gives 1000 + 2640 = 3640 Hz. The
  // conversion stands before the call below so that the limiting to 200 .. 8000 Hz also covers its
  // result.
  if (fromVersion <= 0) lowPassCutoff = std::pow(1000.0, oldLowPassCutoff / 63.0) + 2640.0;
  return upgradeGains(fromVersion, fromVersion <= 1, oldInputGain, oldOutputGain, fromVersion <= 2);
}

bool suFxFilter::prepare() { return prepareBlocks(); }

bool suFxFilter::release() { return releaseBlocks(); }

bool suFxFilter::processBlock() {
  const bool low = lowPassOn != 0.0;
  const bool high = highPassOn != 0.0;
  for (int c = 0; c < channels && c < 2; ++c) {
    const double* in = inputs[c];
    double* out = outputs[c];
    if (low && high) {
      lowPass[c].processInto(out, in, blockFrames);
      // The low-pass result is already in out, so the high-pass works on that and not on the
      // input.
      highPass[c].processInPlace(out, blockFrames);
    } else if (low) {
      lowPass[c].processInto(out, in, blockFrames);
    } else if (high) {
      highPass[c].processInto(out, in, blockFrames);
    } else if (blockFrames > 0) {
      // With both sections off the input still has to reach the output, or the block would keep
      // its old contents.
      std::memcpy(out, in, sizeof(double) * blockFrames);
    }
  }
  return true;
}
