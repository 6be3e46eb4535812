#include "suFx3BandEq.h"

#include <gtest/gtest.h>

#include <cmath>

#include "suBiquadReference.h"
#include "suParamValue.h"

namespace {

// The reference chain of one channel: low, high, mid, each when switched on.
struct Eq3Reference {
  suBiquadReference band[2][3];
  bool on[3] = {true, true, true};
  double operator()(int c, double x) {
    for (int b = 0; b < 3; ++b) {
      if (on[b]) x = band[c][b].run(x);
    }
    return x;
  }
  void defaults(double rate) {
    for (int c = 0; c < 2; ++c) {
      band[c][0].lowShelf(rate, 350.0, 1.2, 9.0);
      band[c][1].peaking(rate, 10000.0, 0.3, 10.0);
      band[c][2].peaking(rate, 2000.0, 1.0, 6.0);
    }
  }
};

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
  EXPECT_EQ(nullptr, eq.inputs);
  EXPECT_EQ(nullptr, eq.outputs);
  // All three bands on, the low band a shelf, the high band peaking.
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdLow));
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdHigh));
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdMid));
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdLowType));
  EXPECT_EQ(0, eq.switchValue(suFx3BandEq::kIdHighType));
  EXPECT_EQ(1, eq.power);
  const int roles[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {0, 0}, {5, 0}};
  for (const auto& r : roles) EXPECT_EQ(r[1], eq.paramForRole(r[0])) << r[0];
}

TEST(suFx3BandEq, ParameterTable) {
  const suFxProbe rows[] = {
      {1, "Power", 6, 0, 1, 1, 1.0, "ON", "OFF", "ON"},
      {2, "入力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, "+0.00 dB", nullptr, nullptr},
      {3, "出力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, "+0.00 dB", nullptr, nullptr},
      {4, "Low", 6, 0, 1, 1, 1.0, "ON", "OFF", "ON"},
      {5, "High", 6, 0, 1, 1, 1.0, "ON", "OFF", "ON"},
      {6, "Mid", 6, 0, 1, 1, 1.0, "ON", "OFF", "ON"},
      {7, "Low Type", 5, 0, 1, 1, 1.0, "Shelf", "Peaking", "Shelf"},
      {8, "High Type", 5, 0, 1, 0, 0.0, "Peaking", "Peaking", "Shelf"},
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
  EXPECT_STREQ("Shelf", eq.bandTypeText(7).text());
  EXPECT_STREQ("Peaking", eq.bandTypeText(0).text());
}

TEST(suFx3BandEq, ListsAreTheSameWhateverTheFlags) {
  const std::vector<int> display = {1, 2, 3, 4, 6, 5, 7, 8, 10001, 9, 12, 15, 11, 14, 17, 10, 13, 16};
  const std::vector<int> stored = {1, 18, 19, 13, 14, 15, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17};
  for (int flags = 0; flags < 4; ++flags) {
    suFx3BandEq eq;
    eq.setWetOnly(flags & 1);
    eq.reverbControlEnabled = (flags & 2) ? 1 : 0;
    EXPECT_EQ(display, suFxIdsOf(eq, false)) << flags;
    EXPECT_EQ(stored, suFxIdsOf(eq, true)) << flags;
  }
}

TEST(suFx3BandEq, SwitchesAndSelectorsClampAndApplyAtOnce) {
  suFx3BandEq eq;
  eq.setChannels(2);
  eq.setControl(suFx3BandEq::kIdHighType, 5);  // range 0 .. 1
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdHighType));
  EXPECT_EQ(1, eq.control(suFx3BandEq::kIdHighType));
  EXPECT_STREQ("Shelf", eq.valueText(suFx3BandEq::kIdHighType).text());
  // The high band of both channels became a high shelf.
  suEqBand shelf;
  shelf.setFrequency(44100.0, 10000.0);
  shelf.setQ(0.3);
  shelf.setGainDb(10.0);
  shelf.updateHighShelf();
  for (int c = 0; c < 2; ++c) {
    EXPECT_DOUBLE_EQ(shelf.b0, eq.bands[c][1].b0);
    EXPECT_DOUBLE_EQ(shelf.a1, eq.bands[c][1].a1);
  }
  eq.setControl(suFx3BandEq::kIdMid, -4);
  EXPECT_EQ(0, eq.switchValue(suFx3BandEq::kIdMid));
  // setSwitch stores without applying; other ids give 0.
  eq.setSwitch(suFx3BandEq::kIdLowType, 0);
  EXPECT_EQ(0, eq.switchValue(suFx3BandEq::kIdLowType));
  eq.setSwitch(1, 9);
  EXPECT_EQ(1, eq.power);
  eq.setSwitch(suFx3BandEq::kIdLowGain, 1);
  EXPECT_DOUBLE_EQ(9.0, eq.value(suFx3BandEq::kIdLowGain));
  EXPECT_EQ(0, eq.switchValue(suFx3BandEq::kIdLowGain));
  EXPECT_EQ(0, eq.switchValue(99));
}

TEST(suFx3BandEq, KnobsConvertClampAndApply) {
  suFx3BandEq eq;
  struct Case {
    int id, control;
    double value;
    int back;
  } cases[] = {
      {suFx3BandEq::kIdLowFrequency, 127, 1000.0, 127},
      {suFx3BandEq::kIdLowFrequency, 500, 1000.0, 127},
      {suFx3BandEq::kIdLowFrequency, -3, 20.0, 0},
      {suFx3BandEq::kIdMidFrequency, 0, 200.0, 0},
      {suFx3BandEq::kIdHighQ, 127, 8.0, 127},
      {suFx3BandEq::kIdMidGain, -63, -12.0, -63},
      {suFx3BandEq::kIdMidGain, -100, -12.0, -63},
      {suFx3BandEq::kIdLowGain, 21, 4.0, 21},
      {2, 63, 12.0, 63},
      {3, -31, -31 * 12.0 / 63, -31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    eq.setControl(c.id, c.control);
    EXPECT_DOUBLE_EQ(c.value, eq.value(c.id));
    EXPECT_EQ(c.back, eq.control(c.id));
  }
  EXPECT_DOUBLE_EQ(12.0, eq.inputGain);
  // The bands took the last values at once (channel 0 only: mono).
  EXPECT_DOUBLE_EQ(20.0 / 44100.0, eq.bands[0][0].normalisedFrequency);
  EXPECT_DOUBLE_EQ(4.0, eq.bands[0][0].gainDb);
  EXPECT_DOUBLE_EQ(-12.0, eq.bands[0][2].gainDb);
  EXPECT_DOUBLE_EQ(8.0, eq.bands[0][1].q);
  // An unknown id still re-applies what the fields hold.
  eq.knob[suFx3BandEq::kIdMidFrequency] = 441.0;
  eq.setControl(77, 3);
  EXPECT_DOUBLE_EQ(0.01, eq.bands[0][2].normalisedFrequency);
}

TEST(suFx3BandEq, FrequencyAboveTheBandsLimitIsKeptAndShown) {
  suFx3BandEq eq;
  eq.setFormat(22050.0, 64);
  eq.setControl(suFx3BandEq::kIdHighFrequency, 127);
  EXPECT_DOUBLE_EQ(12000.0, eq.value(suFx3BandEq::kIdHighFrequency));
  EXPECT_STREQ("12.00 K Hz", eq.valueText(suFx3BandEq::kIdHighFrequency).text());
  EXPECT_DOUBLE_EQ(0.49, eq.bands[0][1].normalisedFrequency);
}

TEST(suFx3BandEq, ResetParamAndResetToDefaults) {
  suFx3BandEq eq;
  eq.setControl(suFx3BandEq::kIdMidQ, 127);
  eq.setControl(suFx3BandEq::kIdLow, 0);
  eq.setControl(2, 40);
  eq.descriptor.name = "mine";
  eq.descriptor.modified = 1;
  EXPECT_TRUE(eq.resetParam(suFx3BandEq::kIdMidQ));
  EXPECT_DOUBLE_EQ(1.0, eq.value(suFx3BandEq::kIdMidQ));
  EXPECT_FALSE(eq.resetParam(42));
  eq.resetToDefaults();
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdLow));
  EXPECT_EQ(0.0, eq.inputGain);
  EXPECT_STREQ("", eq.descriptor.name.text());
  EXPECT_EQ(0, eq.descriptor.modified);
}

TEST(suFx3BandEq, StoredFormsRoundTripThroughACopy) {
  suFx3BandEq a;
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
  EXPECT_DOUBLE_EQ(a.value(suFx3BandEq::kIdMidFrequency), v.getDouble());
  v.resetWithId(2);  // layout 0's id: not written
  a.getStored(2, v);
  EXPECT_EQ(0, v.typeCode);
  v.resetWithId(99);
  a.getStored(99, v);
  EXPECT_EQ(0, v.typeCode);

  suFx3BandEq b;
  b.descriptor.name = "old";
  b.copyParamsFrom(&a);
  EXPECT_STREQ("", b.descriptor.name.text());
  for (int id = 1; id <= suFx3BandEq::kLastId; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(a.switchValue(id), b.switchValue(id));
    EXPECT_EQ(a.value(id), b.value(id));  // exactly
  }
  EXPECT_EQ(0, b.power);
  EXPECT_DOUBLE_EQ(-20 * 12.0 / 63, b.bands[0][0].gainDb);  // copyParamsFrom applies
}

TEST(suFx3BandEq, SetStoredLimitsToTheRangesAndKeepsValuesInside) {
  struct Case {
    int stored;
    double in;
    int id;
    double out;
  } cases[] = {
      {4, 1e9, suFx3BandEq::kIdLowFrequency, 1000.0},
      {4, -5.0, suFx3BandEq::kIdLowFrequency, 20.0},
      {4, 123.456789, suFx3BandEq::kIdLowFrequency, 123.456789},
      {4, NAN, suFx3BandEq::kIdLowFrequency, 350.0},
      {5, INFINITY, suFx3BandEq::kIdHighFrequency, 12000.0},
      {9, 0.0, suFx3BandEq::kIdMidQ, 0.1},
      {8, NAN, suFx3BandEq::kIdHighQ, 0.3},
      {12, -7.3, suFx3BandEq::kIdMidGain, -7.3},
      {19, NAN, 3, 0.0},
      {18, 11.99, 2, 11.99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    suFx3BandEq eq;
    suParamValue v(c.stored);
    v.setDouble(c.in);
    eq.setStored(c.stored, v);
    eq.upgrade(2);
    EXPECT_EQ(c.out, eq.value(c.id));
  }
  suFx3BandEq eq;
  suParamValue v(16);
  v.setByte(200);  // a selector of 200 is a shelf
  eq.setStored(16, v);
  EXPECT_EQ(1, eq.switchValue(suFx3BandEq::kIdLowType));
  v.resetWithId(77);
  v.setDouble(3.0);
  EXPECT_TRUE(eq.setStored(77, v));
}

TEST(suFx3BandEq, UpgradeFromOlderLayouts) {
  // Layout 0: the gains as signed controls, every gain halved.
  suFx3BandEq v0;
  suParamValue p(2);
  p.setByte(63);
  v0.setStored(2, p);
  p.resetWithId(3);
  p.setByte((unsigned)(uint8_t)-63);
  v0.setStored(3, p);
  p.resetWithId(10);
  p.setDouble(20.0);  // stored twice as large as it sounds
  v0.setStored(10, p);
  v0.upgrade(0);
  EXPECT_NEAR(5.0, v0.inputGain, 1e-12);
  EXPECT_NEAR(-5.0, v0.outputGain, 1e-12);
  EXPECT_DOUBLE_EQ(10.0, v0.value(suFx3BandEq::kIdLowGain));

  // Layout 1: doubles, every gain halved; frequencies and Q as read.
  suFx3BandEq v1;
  const double gains[][2] = {{18, 8.0}, {19, -24.0}, {10, 3.0}, {11, -30.0}, {12, 24.0}, {6, 1234.5}};
  for (const auto& g : gains) {
    p.resetWithId((int)g[0]);
    p.setDouble(g[1]);
    v1.setStored((int)g[0], p);
  }
  v1.upgrade(1);
  EXPECT_DOUBLE_EQ(4.0, v1.inputGain);
  EXPECT_DOUBLE_EQ(-12.0, v1.outputGain);
  EXPECT_DOUBLE_EQ(1.5, v1.value(suFx3BandEq::kIdLowGain));
  EXPECT_DOUBLE_EQ(-12.0, v1.value(suFx3BandEq::kIdHighGain));
  EXPECT_DOUBLE_EQ(12.0, v1.value(suFx3BandEq::kIdMidGain));
  EXPECT_DOUBLE_EQ(1234.5, v1.value(suFx3BandEq::kIdMidFrequency));

  // Layout 2 is used as read, but still within the ranges.
  suFx3BandEq v2;
  p.resetWithId(18);
  p.setDouble(20.0);
  v2.setStored(18, p);
  p.resetWithId(10);
  p.setDouble(-3.0);
  v2.setStored(10, p);
  v2.upgrade(2);
  EXPECT_DOUBLE_EQ(12.0, v2.inputGain);
  EXPECT_DOUBLE_EQ(-3.0, v2.value(suFx3BandEq::kIdLowGain));
}

TEST(suFx3BandEq, ProcessMatchesThePlainReference) {
  for (int channels = 1; channels <= 2; ++channels) {
    for (double rate : {44100.0, 48000.0}) {
      for (int frames : {64, 1024}) {
        SCOPED_TRACE(testing::Message() << channels << " ch " << rate << " Hz " << frames);
        suFx3BandEq eq;
        eq.setChannels(channels);
        eq.setFormat(rate, frames);
        ASSERT_EQ(channels, eq.inputChannels);
        Eq3Reference reference;
        reference.defaults(rate);
        bool untouched = false;
        EXPECT_LT(suFxLargestDeviation(eq, reference, &untouched), 1e-9);
        EXPECT_TRUE(untouched || channels == 2);
      }
    }
  }
}

TEST(suFx3BandEq, ProcessWithOtherShapesAndBandsOff) {
  struct Case {
    bool low, high, mid;
    int lowType, highType;
  } cases[] = {
      {true, true, true, 0, 1}, {false, true, false, 1, 1}, {true, false, true, 0, 0}, {false, false, false, 1, 0},
  };
  for (const Case& k : cases) {
    suFx3BandEq eq;
    eq.setChannels(2);
    eq.setControl(suFx3BandEq::kIdLow, k.low);
    eq.setControl(suFx3BandEq::kIdHigh, k.high);
    eq.setControl(suFx3BandEq::kIdMid, k.mid);
    eq.setControl(suFx3BandEq::kIdLowType, k.lowType);
    eq.setControl(suFx3BandEq::kIdHighType, k.highType);
    eq.setControl(suFx3BandEq::kIdLowFrequency, 90);
    eq.setControl(suFx3BandEq::kIdMidGain, -40);
    eq.setControl(suFx3BandEq::kIdHighQ, 60);
    eq.setFormat(48000.0, 64);
    const double lowHz = 20.0 + 980.0 * 90 / 127, midDb = -40 * 12.0 / 63, highQ = 0.1 + 7.9 * 60 / 127;
    Eq3Reference reference;
    for (int c = 0; c < 2; ++c) {
      if (k.lowType) {
        reference.band[c][0].lowShelf(48000.0, lowHz, 1.2, 9.0);
      } else {
        reference.band[c][0].peaking(48000.0, lowHz, 1.2, 9.0);
      }
      if (k.highType) {
        reference.band[c][1].highShelf(48000.0, 10000.0, highQ, 10.0);
      } else {
        reference.band[c][1].peaking(48000.0, 10000.0, highQ, 10.0);
      }
      reference.band[c][2].peaking(48000.0, 2000.0, 1.0, midDb);
    }
    reference.on[0] = k.low;
    reference.on[1] = k.high;
    reference.on[2] = k.mid;
    bool untouched = false;
    EXPECT_LT(suFxLargestDeviation(eq, reference, &untouched), 1e-9) << k.low << k.high << k.mid;
  }
}

TEST(suFx3BandEq, ABandSwitchedOffKeepsItsStateForLater) {
  suFx3BandEq eq;
  eq.setFormat(44100.0, 64);
  Eq3Reference reference;
  reference.defaults(44100.0);
  bool untouched = false;
  ASSERT_LT(suFxLargestDeviation(eq, reference, &untouched), 1e-9);
  // Off: out of the chain at once; its history waits.
  eq.setControl(suFx3BandEq::kIdMid, 0);
  reference.on[2] = false;
  ASSERT_LT(suFxLargestDeviation(eq, reference, &untouched), 1e-9);
  // On again: it continues from the old history, as the reference does.
  eq.setControl(suFx3BandEq::kIdMid, 1);
  reference.on[2] = true;
  EXPECT_LT(suFxLargestDeviation(eq, reference, &untouched), 1e-9);
}

TEST(suFx3BandEq, ValuesFromAFileBeyondTheRangesProcessLikeTheBounds) {
  suFx3BandEq eq;
  suParamValue v;
  const double read[][2] = {{4, 1e9}, {7, NAN}, {12, -1e300}, {18, NAN}, {19, 1e9}};
  for (const auto& r : read) {
    v.resetWithId((int)r[0]);
    v.setDouble(r[1]);
    eq.setStored((int)r[0], v);
  }
  eq.upgrade(2);
  eq.setFormat(44100.0, 1024);
  EXPECT_EQ(0.0, eq.inputGain);
  EXPECT_EQ(12.0, eq.outputGain);
  Eq3Reference reference;
  reference.defaults(44100.0);
  reference.band[0][0].lowShelf(44100.0, 1000.0, 1.2, 9.0);
  reference.band[0][2].peaking(44100.0, 2000.0, 1.0, -12.0);
  bool untouched = false;
  EXPECT_LT(suFxLargestDeviation(eq, reference, &untouched), 1e-9);
  EXPECT_TRUE(untouched);
}
