/*
 * Checks the three-band equaliser unit from its descriptor and parameter table through knob
 * conversion, stored values and older layouts to the sound itself. The early tests set values
 * through setControl, setSwitch or stored data and then look at the unit's public fields, with
 * takeParams called before the bands are inspected. The sound tests run the unit beside a plain
 * biquad chain, so a setting changed on one must be changed by hand on the other. Two numberings
 * appear: control ids, where the low gain is 15, and stored ids, where it is 10.
 */
#include "suFx3BandEq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "suBiquadReference.h"
#include "suFxTestKit.h"
#include "suParamValue.h"

namespace {

// The unit's defaults: low shelf, high and mid peaking, all on.
std::shared_ptr<suBiquadChain> eq3Defaults(double rate) {
  // The chain is shared, not copied into the reference: a test may keep this pointer and switch a
  // section while the reference is running. Sections and the on flags run low, high, mid, the same
  // order as the unit's bands, so index 1 is the high band and index 2 the mid.
  auto chain = std::make_shared<suBiquadChain>();
  for (int c = 0; c < 2; ++c) {
    // Arguments are rate, frequency in Hz, Q and gain in dB. They repeat the defaults in
    // ParameterTable and must change together with them.
    chain->section[c][0].lowShelf(rate, 350.0, 1.2, 9.0);
    chain->section[c][1].peaking(rate, 10000.0, 0.3, 10.0);
    chain->section[c][2].peaking(rate, 2000.0, 1.0, 6.0);
  }
  chain->on[0] = chain->on[1] = chain->on[2] = true;
  return chain;
}

}  // namespace

TEST(suFx3BandEq, DescriptorAndConstruction) {
  suFx3BandEq eq;
  EXPECT_EQ(5, eq.descriptor.typeCode);
  EXPECT_EQ(4, eq.descriptor.catalogCode);
  EXPECT_STREQ("3 Band Equalizer", eq.descriptor.longName.text());
  EXPECT_STREQ("3BandEQ", eq.descriptor.shortName.text());
  EXPECT_STREQ("default", eq.descriptor.source.text());
  EXPECT_EQ(2, eq.paramVersion());
  EXPECT_TRUE(eq.capabilityFlag());
  // No format has been given yet, so no channel buffers are published.
  EXPECT_EQ(nullptr, eq.inputs);
  EXPECT_EQ(nullptr, eq.outputs);
  // All three bands on, the low band a shelf, the high band peaking.
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdLow));
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdHigh));
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdMid));
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdLowType));
  EXPECT_EQ(0, eq.switchValue(suFx3BandEq::kIdHighType));
  EXPECT_EQ(1, eq.power);
  // Pairs of role and expected parameter id. Roles 1 to 3 lead to power, input gain and output
  // gain; an answer of 0 means the unit has no parameter for that role.
  const int roles[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {0, 0}, {5, 0}};
  for (const auto& r : roles) EXPECT_EQ(r[1], eq.paramForRole(r[0])) << r[0];
}

TEST(suFx3BandEq, ParameterTable) {
  // A default is held as an exact value, and its knob position is the nearest step. The low
  // frequency of 350 Hz on 20 .. 1000 gives 330 / 980 * 127 = 42.8, shown as 43, although setting
  // 43 would give 351.8 Hz. Exact halves go to the lower step here: 10 dB is 52.5 and shows 52, 6
  // dB is 31.5 and shows 31.
  const suFxProbe rows[] = {
      {1, "Power", 6, 0, 1, 1, 1.0, "", "OFF", "ON"},
      {2, "入力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, "+0.00 dB", nullptr, nullptr},
      {3, "出力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, "+0.00 dB", nullptr, nullptr},
      {4, "Low", 6, 0, 1, 1, 1.0, "", "OFF", "ON"},
      {5, "High", 6, 0, 1, 1, 1.0, "", "OFF", "ON"},
      {6, "Mid", 6, 0, 1, 1, 1.0, "", "OFF", "ON"},
      {7, "Low Type", 5, 0, 1, 1, 1.0, "", "Peaking", "Shelf"},
      {8, "High Type", 5, 0, 1, 0, 0.0, "", "Peaking", "Shelf"},
      {9, "周波数(L)", 3, 0, 127, 43, 350.0, "350.00 Hz", nullptr, nullptr},
      {10, "周波数(H)", 3, 0, 127, 104, 10000.0, "10.00 K Hz", nullptr, nullptr},
      {11, "周波数(M)", 3, 0, 127, 60, 2000.0, "2.00 K Hz", nullptr, nullptr},
      {12, "Q", 3, 0, 127, 18, 1.2, "1.20", nullptr, nullptr},
      {13, "Q", 3, 0, 127, 3, 0.3, "0.30", nullptr, nullptr},
      {14, "Q", 3, 0, 127, 14, 1.0, "1.00", nullptr, nullptr},
      {15, "ｹﾞｲﾝ", 3, -63, 63, 47, 9.0, "+9.00 dB", nullptr, nullptr},
      {16, "ｹﾞｲﾝ", 3, -63, 63, 52, 10.0, "+10.00 dB", nullptr, nullptr},
      {17, "ｹﾞｲﾝ", 3, -63, 63, 31, 6.0, "+6.00 dB", nullptr, nullptr},
      // Ids the type does not define.
      {0, "", 0, 0, 0, 0, 0.0, "", nullptr, nullptr},
      {18, "", 0, 0, 0, 0, 0.0, "", nullptr, nullptr},
      {-1, "", 0, 0, 0, 0, 0.0, "", nullptr, nullptr},
      {10001, "", 0, 0, 0, 0, 0.0, "", nullptr, nullptr},
  };
  suFx3BandEq eq;
  suFxCheckProbes(eq, rows, sizeof rows / sizeof rows[0]);
  // A type outside 0 .. 1 is not refused: 7 counts as a shelf, like 1.
  EXPECT_STREQ("Shelf", eq.bandTypeText(7).text());
  EXPECT_STREQ("Peaking", eq.bandTypeText(0).text());
}

TEST(suFx3BandEq, ListsAreTheSameWhateverTheFlags) {
  // Knobs are grouped by band as frequency, Q, gain: low 9, 12, 15, then mid 11, 14, 17, then high
  // 10, 13, 16. So mid is shown before high although its ids come after. 10001 is in the list but
  // is no parameter, as its empty row in ParameterTable shows.
  const std::vector<int> display = {1, 2, 3, 4, 6, 5, 7, 8, 10001, 9, 12, 15, 11, 14, 17, 10, 13, 16};
  // These are stored ids, not control ids. Ids 2 and 3 are absent because the input and output
  // gains are now stored under 18 and 19; 2 and 3 are still read from layout 0.
  const std::vector<int> stored = {1, 18, 19, 13, 14, 15, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17};
  // Bit 0 is wet-only and bit 1 the reverb control, so 0 .. 3 covers the four combinations.
  for (int flags = 0; flags < 4; ++flags) {
    suFx3BandEq eq;
    eq.setWetOnly(flags & 1);
    eq.reverbControlEnabled = (flags & 2) ? 1 : 0;
    EXPECT_EQ(display, fxkit::listedIds(eq, false)) << flags;
    EXPECT_EQ(stored, fxkit::listedIds(eq, true)) << flags;
  }
}

TEST(suFx3BandEq, SwitchesAndSelectorsClampAndApplyAtOnce) {
  suFx3BandEq eq;
  // With the default of one channel, channel 1's bands would not get the new settings and the loop
  // below would fail.
  eq.setChannels(2);
  eq.setControl(suFx3BandEq::kIdHighType, 5);  // range 0 .. 1
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdHighType));
  EXPECT_EQ(1, eq.control(suFx3BandEq::kIdHighType));
  // The high band of both channels became a high shelf.
  suEqBand shelf;
  shelf.setFrequency(44100.0, 10000.0);
  shelf.setQ(0.3);
  shelf.setGainDb(10.0);
  shelf.updateHighShelf();
  // takeParams must come between setControl and the comparison, or the bands may still show the
  // earlier coefficients.
  eq.takeParams();
  for (int c = 0; c < 2; ++c) {
    // Frequency, Q and gain are the same for both shapes, so a difference here can come only from
    // the choice of shelf or peaking.
    EXPECT_DOUBLE_EQ(shelf.b0, eq.bands[c][suFxEqualizer::kBandHigh].b0);
    EXPECT_DOUBLE_EQ(shelf.a1, eq.bands[c][suFxEqualizer::kBandHigh].a1);
  }
  eq.setControl(suFx3BandEq::kIdMid, -4);
  EXPECT_EQ(0, eq.switchValue(suFx3BandEq::kIdMid));
  // setSwitch stores without applying; knobs and other ids give 0.
  eq.setSwitch(suFx3BandEq::kIdLowType, 0);
  EXPECT_EQ(0, eq.switchValue(suFx3BandEq::kIdLowType));
  // Id 1 is the power switch. It reads 1 afterwards and not 9, so setSwitch limits its value as
  // setControl does.
  eq.setSwitch(1, 9);
  EXPECT_EQ(1, eq.power);
  // A knob's id is ignored by setSwitch: the low gain stays at its default of 9 dB.
  eq.setSwitch(suFx3BandEq::kIdLowGain, 1);
  EXPECT_DOUBLE_EQ(9.0, eq.lowGain);
  EXPECT_EQ(0, eq.switchValue(suFx3BandEq::kIdLowGain));
  EXPECT_EQ(0, eq.switchValue(99));
}

TEST(suFx3BandEq, KnobsConvertClampAndApply) {
  suFx3BandEq eq;
  struct Case {
    int id, control;
    // A pointer to member lets one loop check a different field in each case.
    double suFxEqualizer::*field;
    double value;
    int back;
  } cases[] = {
      {suFx3BandEq::kIdLowFrequency, 127, &suFxEqualizer::lowFrequency, 1000.0, 127},
      {suFx3BandEq::kIdLowFrequency, 500, &suFxEqualizer::lowFrequency, 1000.0, 127},
      {suFx3BandEq::kIdLowFrequency, -3, &suFxEqualizer::lowFrequency, 20.0, 0},
      {suFx3BandEq::kIdMidFrequency, 0, &suFxEqualizer::midFrequency, 200.0, 0},
      {suFx3BandEq::kIdHighQ, 127, &suFxEqualizer::highQ, 8.0, 127},
      {suFx3BandEq::kIdMidGain, -63, &suFxEqualizer::midGain, -12.0, -63},
      {suFx3BandEq::kIdMidGain, -100, &suFxEqualizer::midGain, -12.0, -63},
      {suFx3BandEq::kIdLowGain, 21, &suFxEqualizer::lowGain, 4.0, 21},
  };
  // One unit runs through the cases in order, so the last case for a field decides what it holds
  // afterwards. The low frequency ends at 20 Hz (control -3, limited to 0) and the low gain at 21
  // * 12 / 63 = 4 dB; the checks after the loop rely on that.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    eq.setControl(c.id, c.control);
    EXPECT_DOUBLE_EQ(c.value, eq.*c.field);
    EXPECT_EQ(c.back, eq.control(c.id));
  }
  eq.setControl(2, 63);
  EXPECT_DOUBLE_EQ(12.0, eq.inputGain);
  eq.setControl(3, -31);
  EXPECT_DOUBLE_EQ(-31 * 12.0 / 63, eq.outputGain);
  // The bands took the values at once (channel 0 only: mono).
  eq.takeParams();
  // No format was set, so this also pins the rate a new unit assumes, 44100.
  EXPECT_DOUBLE_EQ(20.0 / 44100.0, eq.bands[0][0].normalisedFrequency);
  EXPECT_DOUBLE_EQ(4.0, eq.bands[0][0].gainDb);
  EXPECT_DOUBLE_EQ(-12.0, eq.bands[0][2].gainDb);
  EXPECT_DOUBLE_EQ(8.0, eq.bands[0][1].q);
  // An unknown id still re-applies what the fields hold.
  eq.midFrequency = 441.0;
  eq.setControl(77, 3);
  eq.takeParams();
  EXPECT_DOUBLE_EQ(0.01, eq.bands[0][2].normalisedFrequency);
}

TEST(suFx3BandEq, FrequencyAboveTheBandsLimitIsKeptAndShown) {
  suFx3BandEq eq;
  // At this rate 12000 Hz is 12000 / 22050 = 0.544 of the rate, above the band's limit of 0.49.
  // The limit must act on the band alone, so that the field and the shown text keep what the user
  // set.
  eq.setFormat(22050.0, 64);
  eq.setControl(suFx3BandEq::kIdHighFrequency, 127);
  EXPECT_DOUBLE_EQ(12000.0, eq.highFrequency);
  EXPECT_STREQ("12.00 K Hz", eq.valueText(suFx3BandEq::kIdHighFrequency).text());
  eq.takeParams();
  EXPECT_DOUBLE_EQ(0.49, eq.bands[0][1].normalisedFrequency);
}

TEST(suFx3BandEq, ResetParamAndResetToDefaults) {
  suFx3BandEq eq;
  eq.setControl(suFx3BandEq::kIdMidQ, 127);
  eq.setControl(suFx3BandEq::kIdLow, 0);
  eq.setControl(2, 40);
  eq.descriptor.name = "mine";
  eq.descriptor.modified = 1;
  // Puts back this one parameter; the low switch and the input gain keep their changes until
  // resetToDefaults.
  eq.resetParam(suFx3BandEq::kIdMidQ);
  EXPECT_DOUBLE_EQ(1.0, eq.midQ);
  EXPECT_EQ(0, eq.switchValue(suFx3BandEq::kIdLow));  // untouched so far
  eq.resetParam(42);
  // Clears the descriptor's name and modified mark as well as the parameters.
  eq.resetToDefaults();
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdLow));
  EXPECT_EQ(0.0, eq.inputGain);
  EXPECT_STREQ("", eq.descriptor.name.text());
  EXPECT_EQ(0, eq.descriptor.modified);
}

TEST(suFx3BandEq, StoredFormsRoundTripThroughACopy) {
  suFx3BandEq a;
  // The settings differ from the defaults, so a copy that left something out would show. The low
  // gain becomes -20 * 12 / 63, about -3.81 dB, which has no short decimal form and so tests that
  // doubles pass unrounded.
  a.setControl(suFx3BandEq::kIdHigh, 0);
  a.setControl(suFx3BandEq::kIdLowType, 0);
  a.setControl(suFx3BandEq::kIdMidFrequency, 99);
  a.setControl(suFx3BandEq::kIdLowGain, -20);
  a.setControl(3, 7);
  a.setSwitch(1, 0);
  // Forms: switches and selectors bytes, knobs doubles.
  suParamValue v(13);
  a.getStored(13, v);
  EXPECT_EQ(suParamValue::kByte, v.typeCode);
  v.resetWithId(6);
  a.getStored(6, v);
  EXPECT_EQ(suParamValue::kDouble, v.typeCode);
  EXPECT_EQ(a.midFrequency, v.getDouble());
  for (int unwritten : {2, 3, 99, 0}) {
    // The reset is needed before each use: a type code left by the previous id would look like a
    // value written for this one.
    v.resetWithId(unwritten);
    a.getStored(unwritten, v);
    EXPECT_EQ(0, v.typeCode) << unwritten;
  }

  suFx3BandEq b;
  b.descriptor.name = "old";
  b.copyParamsFrom(&a);
  EXPECT_STREQ("", b.descriptor.name.text());
  qoPtrList<int> ids;
  a.listStored(ids);
  for (int i = 0; i < ids.count(); ++i) {
    // Both values start from the same id, and bytes are compared through getDouble too, so one
    // loop serves switches and knobs.
    suParamValue va(ids.get(i)), vb(ids.get(i));
    a.getStored(ids.get(i), va);
    b.getStored(ids.get(i), vb);
    EXPECT_EQ(va.typeCode, vb.typeCode) << ids.get(i);
    EXPECT_EQ(va.getDouble(), vb.getDouble()) << ids.get(i);  // exactly
  }
  EXPECT_EQ(0, b.power);
  EXPECT_EQ(0, b.switchValue(suFx3BandEq::kIdHigh));
  b.takeParams();
  EXPECT_DOUBLE_EQ(-20 * 12.0 / 63, b.bands[0][0].gainDb);  // copyParamsFrom applies
}

TEST(suFx3BandEq, ReadValuesAreLimitedToTheRangesAndKeptInside) {
  struct Case {
    int stored;
    double in;
    double suFxEqualizer::*field;
    double out;
  } cases[] = {
      {4, 1e9, &suFxEqualizer::lowFrequency, 1000.0},
      {4, -5.0, &suFxEqualizer::lowFrequency, 20.0},
      {4, 123.456789, &suFxEqualizer::lowFrequency, 123.456789},
      {4, NAN, &suFxEqualizer::lowFrequency, 350.0},
      {5, INFINITY, &suFxEqualizer::highFrequency, 12000.0},
      {9, 0.0, &suFxEqualizer::midQ, 0.1},
      {8, NAN, &suFxEqualizer::highQ, 0.3},
      {12, -7.3, &suFxEqualizer::midGain, -7.3},
      {19, NAN, &suFx::outputGain, 0.0},
      {18, 11.99, &suFx::inputGain, 11.99},
      {18, 20.0, &suFx::inputGain, 12.0},
  };
  // Stored ids again. Values beyond a range go to the nearer bound, infinity included, while NaN
  // goes to the default. Values inside stay exact: 123.456789 Hz must not move to a knob step, and
  // those lie 980 / 127, about 7.7 Hz, apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    suFx3BandEq eq;
    fxkit::storeDouble(eq, c.stored, c.in);
    eq.upgrade(2);
    EXPECT_EQ(c.out, eq.*c.field);
  }
  suFx3BandEq eq;
  fxkit::storeByte(eq, 16, 200);  // a selector of 200 is a shelf
  fxkit::storeByte(eq, 14, 0);
  eq.upgrade(2);
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdLowType));
  EXPECT_EQ(0, eq.switchValue(suFx3BandEq::kIdHigh));
  // An id the unit does not know is answered with true, so it does not count as a failed read.
  EXPECT_TRUE(fxkit::storeDouble(eq, 77, 3.0));
}

TEST(suFx3BandEq, UpgradeFromOlderLayouts) {
  // Layout 0: the gains from signed controls, then every gain halved.
  suFx3BandEq v0;
  // In layout 0 a control of 63 stood for 10 dB, not today's 12, and halving gives the expected 5.
  // The -63 below is held in one byte and must be read as signed; taken as unsigned it would be
  // 193.
  fxkit::storeByte(v0, 2, 63);
  fxkit::storeByte(v0, 3, -63);
  fxkit::storeDouble(v0, 10, 20.0);  // stored twice as large as it sounds
  v0.upgrade(0);
  EXPECT_NEAR(5.0, v0.inputGain, 1e-12);
  EXPECT_NEAR(-5.0, v0.outputGain, 1e-12);
  EXPECT_DOUBLE_EQ(10.0, v0.lowGain);

  // Layout 1: doubles, every gain halved; frequencies and Q as read.
  suFx3BandEq v1;
  // Id 2 is no longer a gain in this layout, so its 63 must not disturb the input gain read from
  // 18. Halving comes before limiting: 14 becomes 7, whereas limiting first would give 12 and then
  // 6.
  const double read[][2] = {{18, 8.0}, {19, -24.0}, {10, 3.0}, {11, -30.0}, {12, 14.0}, {6, 1234.5}, {2, 63}};
  for (const auto& r : read) fxkit::storeDouble(v1, (int)r[0], r[1]);
  v1.upgrade(1);
  EXPECT_DOUBLE_EQ(4.0, v1.inputGain);
  EXPECT_DOUBLE_EQ(-12.0, v1.outputGain);
  EXPECT_DOUBLE_EQ(1.5, v1.lowGain);
  EXPECT_DOUBLE_EQ(-12.0, v1.highGain);  // -15, limited
  EXPECT_DOUBLE_EQ(7.0, v1.midGain);
  EXPECT_DOUBLE_EQ(1234.5, v1.midFrequency);

  // Layout 2 is used as read, within the ranges.
  suFx3BandEq v2;
  // Limited to 12 and not halved to 10, which tells layout 2 from layout 1.
  fxkit::storeDouble(v2, 18, 20.0);
  fxkit::storeDouble(v2, 10, -3.0);
  v2.upgrade(2);
  EXPECT_DOUBLE_EQ(12.0, v2.inputGain);
  EXPECT_DOUBLE_EQ(-3.0, v2.lowGain);
}

TEST(suFx3BandEq, ProcessFollowsThePlainReference) {
  // The reference is built per format because its coefficients depend on the rate.
  fxkit::expectReference([](int) { return std::unique_ptr<suFx>(new suFx3BandEq()); },
                         [](const fxkit::Format& f) { return suChainReference(eq3Defaults(f.rate)); });
}

TEST(suFx3BandEq, ProcessWithOtherShapesAndBandsOff) {
  // Switches are listed low, high, mid, like the chain's on flags. The last case has the three
  // bands off, so the chain must pass its input unchanged.
  struct Case {
    bool low, high, mid;
    int lowType, highType;
  } cases[] = {
      {true, true, true, 0, 1}, {false, true, false, 1, 1}, {true, false, true, 0, 0}, {false, false, false, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.low << k.high << k.mid << k.lowType << k.highType);
    auto make = [&k](int) {
      auto eq = std::make_unique<suFx3BandEq>();
      eq->setControl(suFx3BandEq::kIdLow, k.low);
      eq->setControl(suFx3BandEq::kIdHigh, k.high);
      eq->setControl(suFx3BandEq::kIdMid, k.mid);
      eq->setControl(suFx3BandEq::kIdLowType, k.lowType);
      eq->setControl(suFx3BandEq::kIdHighType, k.highType);
      eq->setControl(suFx3BandEq::kIdLowFrequency, 90);
      eq->setControl(suFx3BandEq::kIdMidGain, -40);
      eq->setControl(suFx3BandEq::kIdHighQ, 60);
      return std::unique_ptr<suFx>(eq.release());
    };
    auto reference = [&k](const fxkit::Format& f) {
      // Worked out here from the knob positions and not read from the unit, so a wrong conversion
      // shows as a difference in sound. The values are about 714.5 Hz, -7.62 dB and a Q of 3.83.
      const double lowHz = 20.0 + 980.0 * 90 / 127, midDb = -40 * 12.0 / 63, highQ = 0.1 + 7.9 * 60 / 127;
      auto chain = eq3Defaults(f.rate);
      for (int c = 0; c < 2; ++c) {
        if (k.lowType) {
          chain->section[c][0].lowShelf(f.rate, lowHz, 1.2, 9.0);
        } else {
          chain->section[c][0].peaking(f.rate, lowHz, 1.2, 9.0);
        }
        if (k.highType) {
          chain->section[c][1].highShelf(f.rate, 10000.0, highQ, 10.0);
        } else {
          chain->section[c][1].peaking(f.rate, 10000.0, highQ, 10.0);
        }
        chain->section[c][2].peaking(f.rate, 2000.0, 1.0, midDb);
      }
      chain->on[0] = k.low;
      chain->on[1] = k.high;
      chain->on[2] = k.mid;
      return suChainReference(chain);
    };
    fxkit::expectReference(make, reference);
  }
}

TEST(suFx3BandEq, ABandSwitchedOffKeepsItsStateForLater) {
  suFx3BandEq eq;
  eq.setChannels(2);
  eq.setFormat(44100.0, 64);
  auto chain = eq3Defaults(44100.0);
  fxkit::Reference reference = suChainReference(chain);
  fxkit::Source noise = fxkit::noiseSource(5);
  // ASSERT, because the later runs continue from the filter history that this one leaves in both
  // the unit and the reference.
  ASSERT_TRUE(fxkit::runAgainst(eq, noise, reference, 3, 1e-9, 0));
  // Off: out of the chain at once; its history waits.
  eq.setControl(suFx3BandEq::kIdMid, 0);
  // The reference holds this same chain, so the flag takes effect in the middle of its run while
  // the section's history stays.
  chain->on[2] = false;
  // The last argument is the frame to go on from: three blocks of 64 came before, so this run
  // starts at 192 and the next at 384, and the noise continues unbroken.
  ASSERT_TRUE(fxkit::runAgainst(eq, noise, reference, 3, 1e-9, 3 * 64));
  // On again: it continues from the old history, as the reference does.
  eq.setControl(suFx3BandEq::kIdMid, 1);
  chain->on[2] = true;
  EXPECT_TRUE(fxkit::runAgainst(eq, noise, reference, 3, 1e-9, 6 * 64));
}

TEST(suFx3BandEq, ValuesReadBeyondTheRangesProcessLikeTheBounds) {
  suFx3BandEq eq;
  // Low frequency, low Q, mid gain, input gain and output gain. After limiting they are 1000 Hz,
  // 1.2 (the default, for NaN), -12 dB, 0 dB and 12 dB.
  const double read[][2] = {{4, 1e9}, {7, NAN}, {12, -1e300}, {18, NAN}, {19, 1e9}};
  for (const auto& r : read) fxkit::storeDouble(eq, (int)r[0], r[1]);
  eq.upgrade(2);
  EXPECT_EQ(0.0, eq.inputGain);
  EXPECT_EQ(12.0, eq.outputGain);
  eq.setChannels(2);
  eq.setFormat(44100.0, 1024);
  auto chain = eq3Defaults(44100.0);
  // The high band keeps its defaults. The chain has no counterpart to the 12 dB output gain, so
  // the comparison concerns the bands alone.
  for (int c = 0; c < 2; ++c) {
    chain->section[c][0].lowShelf(44100.0, 1000.0, 1.2, 9.0);
    chain->section[c][2].peaking(44100.0, 2000.0, 1.0, -12.0);
  }
  fxkit::Reference reference = suChainReference(chain);
  // The noise fills the first three blocks of 1024 and the impulse falls in the fourth, where the
  // bands' ringing can be seen by itself.
  EXPECT_TRUE(fxkit::runAgainst(eq, fxkit::noiseThenImpulse(3, 3 * 1024), reference, 4));
}

TEST(suFx3BandEq, SharesTheProcessingShape) {
  suFx3BandEq eq;
  fxkit::expectShape(eq);
}
