/*
 * Describes the two-band equaliser to its shared base through one table, whose rows give a
 * parameter's id, control, range, default and text form, the number it is stored under and the
 * field it sets. The constructor hands over that table, then brings the parameters to their
 * defaults. Two numberings are in play: resetParam takes the ids of the first column, while
 * listStored reports the storage numbers further along the row.
 */
#include "suFx2BandEq.h"

namespace {

using Eq2K = suFx;
using Eq2R = suFxParamRow;
using Eq2E = suFxEqualizer;

// In display order: the switches and selectors, a column break and an
// empty row, then the low and the high column.
const suFxParamRow kEq2Rows[] = {
    {1, "Power", Eq2K::kKindSwitch, Eq2R::kSwitch, 0, 1, 0.0, 1.0, 1.0, Eq2R::kTextNone, nullptr, 1, Eq2R::kStoredSignedByte, 0, nullptr},
    {2, "入力ｹﾞｲﾝ", Eq2K::kKindKnob, Eq2R::kBipolar, -63, 63, -12.0, 12.0, 0.0, Eq2R::kTextGain, nullptr, 14, Eq2R::kStoredDouble, 0, &suFx::inputGain},
    {3, "出力ｹﾞｲﾝ", Eq2K::kKindKnob, Eq2R::kBipolar, -63, 63, -12.0, 12.0, 0.0, Eq2R::kTextGain, nullptr, 15, Eq2R::kStoredDouble, 0, &suFx::outputGain},
    {4, "Low", Eq2K::kKindSwitch, Eq2R::kSwitch, 0, 1, 0.0, 1.0, 1.0, Eq2R::kTextNone, nullptr, 10, Eq2R::kStoredByte, 0, fxField(&Eq2E::lowOn)},
    {5, "High", Eq2K::kKindSwitch, Eq2R::kSwitch, 0, 1, 0.0, 1.0, 1.0, Eq2R::kTextNone, nullptr, 11, Eq2R::kStoredByte, 0, fxField(&Eq2E::highOn)},
    {6, "Low Type", Eq2K::kKindSelector, Eq2R::kSwitch, 0, 1, 0.0, 1.0, 0.0, Eq2R::kTextNone, nullptr, 12, Eq2R::kStoredByte, 0, fxField(&Eq2E::lowType)},
    {7, "High Type", Eq2K::kKindSelector, Eq2R::kSwitch, 0, 1, 0.0, 1.0, 0.0, Eq2R::kTextNone, nullptr, 13, Eq2R::kStoredByte, 0, fxField(&Eq2E::highType)},
    {Eq2K::kNextColumn, "", Eq2K::kKindNone, Eq2R::kSwitch, 0, 0, 0.0, 0.0, 0.0, Eq2R::kTextNone, nullptr, 0, Eq2R::kStoredNone, Eq2R::kLayout, nullptr},
    {Eq2K::kEmptyRow, "", Eq2K::kKindNone, Eq2R::kSwitch, 0, 0, 0.0, 0.0, 0.0, Eq2R::kTextNone, nullptr, 0, Eq2R::kStoredNone, Eq2R::kLayout, nullptr},
    {8, "周波数(L)", Eq2K::kKindKnob, Eq2R::kLinear, 0, 127, 20.0, 1000.0, 220.0, Eq2R::kTextType, nullptr, 4, Eq2R::kStoredDouble, 0, fxField(&Eq2E::lowFrequency)},
    {10, "Q", Eq2K::kKindKnob, Eq2R::kLinear, 0, 127, 0.1, 8.0, 0.4, Eq2R::kTextFormat, "%.2f", 6, Eq2R::kStoredDouble, 0, fxField(&Eq2E::lowQ)},
    {12, "ｹﾞｲﾝ", Eq2K::kKindKnob, Eq2R::kBipolar, -63, 63, -12.0, 12.0, 5.0, Eq2R::kTextGain, nullptr, 8, Eq2R::kStoredDouble, 0, fxField(&Eq2E::lowGain)},
    {9, "周波数(H)", Eq2K::kKindKnob, Eq2R::kLinear, 0, 127, 1000.0, 12000.0, 10000.0, Eq2R::kTextType, nullptr, 5, Eq2R::kStoredDouble, 0, fxField(&Eq2E::highFrequency)},
    {11, "Q", Eq2K::kKindKnob, Eq2R::kLinear, 0, 127, 0.1, 8.0, 0.2, Eq2R::kTextFormat, "%.2f", 7, Eq2R::kStoredDouble, 0, fxField(&Eq2E::highQ)},
    {13, "ｹﾞｲﾝ", Eq2K::kKindKnob, Eq2R::kBipolar, -63, 63, -12.0, 12.0, 10.0, Eq2R::kTextGain, nullptr, 9, Eq2R::kStoredDouble, 0, fxField(&Eq2E::highGain)},
};

}  // namespace

suFx2BandEq::suFx2BandEq() : suFxEqualizer(2) {
  descriptor.typeCode = 4;
  descriptor.catalogCode = 4;
  descriptor.longName = "2 Band Equalizer";
  descriptor.shortName = "2BandEQ";
  descriptor.source = "default";
  // The count is 15: thirteen parameters and two layout rows. The table goes in before the resets,
  // because its rows define the ids they use.
  setParamTable(kEq2Rows, sizeof kEq2Rows / sizeof kEq2Rows[0]);
  // Starts at 2, so Power (id 1) is not reset here.
  for (int id = 2; id <= kLastId; ++id) resetParam(id);
  fillBandTypes();
}

suFx2BandEq::~suFx2BandEq() {}

bool suFx2BandEq::listStored(qoPtrList<int>& ids) const {
  // Storage numbers, not parameter ids: 4 here is the low frequency (id 8), while the Low switch
  // (id 4) is stored as 10. Translated through the table, the list runs through parameter ids 1 to
  // 13 in ascending order. A new stored row must have its number added here to be listed.
  const int order[] = {1, 14, 15, 10, 11, 12, 13, 4, 5, 6, 7, 8, 9};
  for (int id : order) ids.append(id);
  return true;
}
