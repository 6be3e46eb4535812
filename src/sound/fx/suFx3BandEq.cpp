#include "suFx3BandEq.h"

namespace {

constexpr int kEq3Gain = suFxParamRow::kTextGain;
constexpr int kEq3Hz = suFxParamRow::kTextFrequency;
constexpr int kEq3Format = suFxParamRow::kTextFormat;

// Indexed by display id; row 0 stands for no parameter.
const suFxParamRow kEq3Rows[suFx3BandEq::kLastId + 1] = {
    {"", suFx::kKindNone, 0, 0, false, 0.0, 0.0, 0.0, 0, nullptr, 0},
    {"Power", suFx::kKindSwitch, 0, 1, false, 0.0, 1.0, 1.0, 0, nullptr, 1},
    {"入力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 0.0, kEq3Gain, nullptr, 18},
    {"出力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 0.0, kEq3Gain, nullptr, 19},
    {"Low", suFx::kKindSwitch, 0, 1, false, 0.0, 1.0, 1.0, 0, nullptr, 13},
    {"High", suFx::kKindSwitch, 0, 1, false, 0.0, 1.0, 1.0, 0, nullptr, 14},
    {"Mid", suFx::kKindSwitch, 0, 1, false, 0.0, 1.0, 1.0, 0, nullptr, 15},
    {"Low Type", suFx::kKindSelector, 0, 1, false, 0.0, 1.0, 1.0, 0, nullptr, 16},
    {"High Type", suFx::kKindSelector, 0, 1, false, 0.0, 1.0, 0.0, 0, nullptr, 17},
    {"周波数(L)", suFx::kKindKnob, 0, 127, false, 20.0, 1000.0, 350.0, kEq3Hz, nullptr, 4},
    {"周波数(H)", suFx::kKindKnob, 0, 127, false, 1000.0, 12000.0, 10000.0, kEq3Hz, nullptr, 5},
    {"周波数(M)", suFx::kKindKnob, 0, 127, false, 200.0, 4000.0, 2000.0, kEq3Hz, nullptr, 6},
    {"Q", suFx::kKindKnob, 0, 127, false, 0.1, 8.0, 1.2, kEq3Format, "%.2f", 7},
    {"Q", suFx::kKindKnob, 0, 127, false, 0.1, 8.0, 0.3, kEq3Format, "%.2f", 8},
    {"Q", suFx::kKindKnob, 0, 127, false, 0.1, 8.0, 1.0, kEq3Format, "%.2f", 9},
    {"ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 9.0, kEq3Gain, nullptr, 10},
    {"ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 10.0, kEq3Gain, nullptr, 11},
    {"ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, true, -12.0, 12.0, 6.0, kEq3Gain, nullptr, 12},
};

// Processing order: low, high, mid.
const suFxEqBandIds kEq3Bands[3] = {
    {suFx3BandEq::kIdLow, suFx3BandEq::kIdLowType, suFx3BandEq::kIdLowFrequency, suFx3BandEq::kIdLowQ,
     suFx3BandEq::kIdLowGain, suFxEqBandIds::kLowShelf},
    {suFx3BandEq::kIdHigh, suFx3BandEq::kIdHighType, suFx3BandEq::kIdHighFrequency, suFx3BandEq::kIdHighQ,
     suFx3BandEq::kIdHighGain, suFxEqBandIds::kHighShelf},
    {suFx3BandEq::kIdMid, 0, suFx3BandEq::kIdMidFrequency, suFx3BandEq::kIdMidQ, suFx3BandEq::kIdMidGain,
     suFxEqBandIds::kPeaking},
};

}  // namespace

suFx3BandEq::suFx3BandEq() : suFxEqualizer(kEq3Rows, kLastId, kEq3Bands, 3) {
  descriptor.typeCode = 5;
  descriptor.catalogCode = 4;
  descriptor.longName = "3 Band Equalizer";
  descriptor.shortName = "3BandEQ";
  descriptor.source = "default";
  const int order[] = {2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 7, 8};
  for (int id : order) resetParam(id);
  fillBandTypes();
}

suFx3BandEq::~suFx3BandEq() {}

bool suFx3BandEq::listParams(qoPtrList<int>& ids) const {
  const int order[] = {1, 2, 3, 4, 6, 5, 7, 8, kNextColumn, 9, 12, 15, 11, 14, 17, 10, 13, 16};
  for (int id : order) ids.append(id);
  return true;
}

bool suFx3BandEq::listStored(qoPtrList<int>& ids) const {
  const int order[] = {1, 18, 19, 13, 14, 15, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17};
  for (int id : order) ids.append(id);
  return true;
}
