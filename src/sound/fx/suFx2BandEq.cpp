#include "suFx2BandEq.h"

namespace {

constexpr int kEq2Gain = suFxParamRow::kTextGain;
constexpr int kEq2Hz = suFxParamRow::kTextFrequency;
constexpr int kEq2Format = suFxParamRow::kTextFormat;

// Indexed by display id; row 0 stands for no parameter.
const suFxParamRow kEq2Rows[suFx2BandEq::kLastId + 1] = {
    {"", suFx::kKindNone, 0, 0, false, 0.0, 0.0, 0.0, 0, nullptr, 0},
    {"Power", suFx::kKindSwitch, 0, 1, false, 0.0, 1.0, 1.0, 0, nullptr, 1},
    {"入力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 0.0, kEq2Gain, nullptr, 14},
    {"出力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 0.0, kEq2Gain, nullptr, 15},
    {"Low", suFx::kKindSwitch, 0, 1, false, 0.0, 1.0, 1.0, 0, nullptr, 10},
    {"High", suFx::kKindSwitch, 0, 1, false, 0.0, 1.0, 1.0, 0, nullptr, 11},
    {"Low Type", suFx::kKindSelector, 0, 1, false, 0.0, 1.0, 0.0, 0, nullptr, 12},
    {"High Type", suFx::kKindSelector, 0, 1, false, 0.0, 1.0, 0.0, 0, nullptr, 13},
    {"周波数(L)", suFx::kKindKnob, 0, 127, false, 20.0, 1000.0, 220.0, kEq2Hz, nullptr, 4},
    {"周波数(H)", suFx::kKindKnob, 0, 127, false, 1000.0, 12000.0, 10000.0, kEq2Hz, nullptr, 5},
    {"Q", suFx::kKindKnob, 0, 127, false, 0.1, 8.0, 0.4, kEq2Format, "%.2f", 6},
    {"Q", suFx::kKindKnob, 0, 127, false, 0.1, 8.0, 0.2, kEq2Format, "%.2f", 7},
    {"ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 5.0, kEq2Gain, nullptr, 8},
    {"ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 10.0, kEq2Gain, nullptr, 9},
};

// Processing order: low, high.
const suFxEqBandIds kEq2Bands[2] = {
    {suFx2BandEq::kIdLow, suFx2BandEq::kIdLowType, suFx2BandEq::kIdLowFrequency, suFx2BandEq::kIdLowQ,
     suFx2BandEq::kIdLowGain, suFxEqBandIds::kLowShelf},
    {suFx2BandEq::kIdHigh, suFx2BandEq::kIdHighType, suFx2BandEq::kIdHighFrequency, suFx2BandEq::kIdHighQ,
     suFx2BandEq::kIdHighGain, suFxEqBandIds::kHighShelf},
};

}  // namespace

suFx2BandEq::suFx2BandEq() : suFxEqualizer(kEq2Rows, kLastId, kEq2Bands, 2) {
  descriptor.typeCode = 4;
  descriptor.catalogCode = 4;
  descriptor.longName = "2 Band Equalizer";
  descriptor.shortName = "2BandEQ";
  descriptor.source = "default";
  for (int id = 2; id <= kLastId; ++id) resetParam(id);
  fillBandTypes();
}

suFx2BandEq::~suFx2BandEq() {}

bool suFx2BandEq::listParams(qoPtrList<int>& ids) const {
  const int order[] = {1, 2, 3, 4, 5, 6, 7, kNextColumn, kEmptyRow, 8, 10, 12, 9, 11, 13};
  for (int id : order) ids.append(id);
  return true;
}

bool suFx2BandEq::listStored(qoPtrList<int>& ids) const {
  const int order[] = {1, 14, 15, 10, 11, 12, 13, 4, 5, 6, 7, 8, 9};
  for (int id : order) ids.append(id);
  return true;
}
