/*
 * Sets up the three-band equaliser from a parameter table, in the same way as the two-band one but
 * with a mid band that has no type selector. The table order serves the display, and a second
 * order serves both the resets and the stored list. In that second order the two type selectors
 * come last, after the frequency, Q and gain of the bands. The constructor spells it in parameter
 * ids and listStored in storage numbers, so a change to one list usually concerns the other.
 */
#include "suFx3BandEq.h"

namespace {

using Eq3K = suFx;
using Eq3R = suFxParamRow;
using Eq3E = suFxEqualizer;

// In display order: the switches Low, Mid, High, the two selectors, a
// column break, then the low, mid and high columns.
const suFxParamRow kEq3Rows[] = {
    {1, "Power", Eq3K::kKindSwitch, Eq3R::kSwitch, 0, 1, 0.0, 1.0, 1.0, Eq3R::kTextNone, nullptr, 1, Eq3R::kStoredSignedByte, 0, nullptr},
    {2, "入力ｹﾞｲﾝ", Eq3K::kKindKnob, Eq3R::kBipolar, -63, 63, -12.0, 12.0, 0.0, Eq3R::kTextGain, nullptr, 18, Eq3R::kStoredDouble, 0, &suFx::inputGain},
    {3, "出力ｹﾞｲﾝ", Eq3K::kKindKnob, Eq3R::kBipolar, -63, 63, -12.0, 12.0, 0.0, Eq3R::kTextGain, nullptr, 19, Eq3R::kStoredDouble, 0, &suFx::outputGain},
    {4, "Low", Eq3K::kKindSwitch, Eq3R::kSwitch, 0, 1, 0.0, 1.0, 1.0, Eq3R::kTextNone, nullptr, 13, Eq3R::kStoredByte, 0, fxField(&Eq3E::lowOn)},
    {6, "Mid", Eq3K::kKindSwitch, Eq3R::kSwitch, 0, 1, 0.0, 1.0, 1.0, Eq3R::kTextNone, nullptr, 15, Eq3R::kStoredByte, 0, fxField(&Eq3E::midOn)},
    {5, "High", Eq3K::kKindSwitch, Eq3R::kSwitch, 0, 1, 0.0, 1.0, 1.0, Eq3R::kTextNone, nullptr, 14, Eq3R::kStoredByte, 0, fxField(&Eq3E::highOn)},
    {7, "Low Type", Eq3K::kKindSelector, Eq3R::kSwitch, 0, 1, 0.0, 1.0, 1.0, Eq3R::kTextNone, nullptr, 16, Eq3R::kStoredByte, 0, fxField(&Eq3E::lowType)},
    {8, "High Type", Eq3K::kKindSelector, Eq3R::kSwitch, 0, 1, 0.0, 1.0, 0.0, Eq3R::kTextNone, nullptr, 17, Eq3R::kStoredByte, 0, fxField(&Eq3E::highType)},
    {Eq3K::kNextColumn, "", Eq3K::kKindNone, Eq3R::kSwitch, 0, 0, 0.0, 0.0, 0.0, Eq3R::kTextNone, nullptr, 0, Eq3R::kStoredNone, Eq3R::kLayout, nullptr},
    {9, "周波数(L)", Eq3K::kKindKnob, Eq3R::kLinear, 0, 127, 20.0, 1000.0, 350.0, Eq3R::kTextType, nullptr, 4, Eq3R::kStoredDouble, 0, fxField(&Eq3E::lowFrequency)},
    {12, "Q", Eq3K::kKindKnob, Eq3R::kLinear, 0, 127, 0.1, 8.0, 1.2, Eq3R::kTextFormat, "%.2f", 7, Eq3R::kStoredDouble, 0, fxField(&Eq3E::lowQ)},
    {15, "ｹﾞｲﾝ", Eq3K::kKindKnob, Eq3R::kBipolar, -63, 63, -12.0, 12.0, 9.0, Eq3R::kTextGain, nullptr, 10, Eq3R::kStoredDouble, 0, fxField(&Eq3E::lowGain)},
    {11, "周波数(M)", Eq3K::kKindKnob, Eq3R::kLinear, 0, 127, 200.0, 4000.0, 2000.0, Eq3R::kTextType, nullptr, 6, Eq3R::kStoredDouble, 0, fxField(&Eq3E::midFrequency)},
    {14, "Q", Eq3K::kKindKnob, Eq3R::kLinear, 0, 127, 0.1, 8.0, 1.0, Eq3R::kTextFormat, "%.2f", 9, Eq3R::kStoredDouble, 0, fxField(&Eq3E::midQ)},
    {17, "ｹﾞｲﾝ", Eq3K::kKindKnob, Eq3R::kBipolar, -63, 63, -12.0, 12.0, 6.0, Eq3R::kTextGain, nullptr, 12, Eq3R::kStoredDouble, 0, fxField(&Eq3E::midGain)},
    {10, "周波数(H)", Eq3K::kKindKnob, Eq3R::kLinear, 0, 127, 1000.0, 12000.0, 10000.0, Eq3R::kTextType, nullptr, 5, Eq3R::kStoredDouble, 0, fxField(&Eq3E::highFrequency)},
    {13, "Q", Eq3K::kKindKnob, Eq3R::kLinear, 0, 127, 0.1, 8.0, 0.3, Eq3R::kTextFormat, "%.2f", 8, Eq3R::kStoredDouble, 0, fxField(&Eq3E::highQ)},
    {16, "ｹﾞｲﾝ", Eq3K::kKindKnob, Eq3R::kBipolar, -63, 63, -12.0, 12.0, 10.0, Eq3R::kTextGain, nullptr, 11, Eq3R::kStoredDouble, 0, fxField(&Eq3E::highGain)},
};

}  // namespace

suFx3BandEq::suFx3BandEq() : suFxEqualizer(3) {
  descriptor.typeCode = 5;
  // Shared with the two-band equaliser, so a lookup by catalogue code alone cannot tell the two
  // apart; the type code does.
  descriptor.catalogCode = 4;
  descriptor.longName = "3 Band Equalizer";
  descriptor.shortName = "3BandEQ";
  descriptor.source = "default";
  setParamTable(kEq3Rows, sizeof kEq3Rows / sizeof kEq3Rows[0]);
  // Holds ids 2 to 17 once each, with the selectors 7 and 8 moved to the end. Power (id 1) is left
  // out.
  const int order[] = {2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 7, 8};
  for (int id : order) resetParam(id);
  // Runs after the resets, when both selectors have their defaults: 1 for Low Type and 0 for High
  // Type.
  fillBandTypes();
}

suFx3BandEq::~suFx3BandEq() {}

bool suFx3BandEq::listStored(qoPtrList<int>& ids) const {
  // Storage numbers from the table: 18 and 19 are the gains of ids 2 and 3, 13 to 15 the switches
  // Low, High and Mid, 4 to 12 the band knobs, 16 and 17 the selectors. They are appended to ids,
  // whose earlier content stays.
  const int order[] = {1, 18, 19, 13, 14, 15, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17};
  for (int id : order) ids.append(id);
  return true;
}
