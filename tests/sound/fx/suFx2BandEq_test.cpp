/*
 * Checks the two-band equalizer in two ways: its parameters through fixed tables, and its sound
 * against a separately written filter chain. The table tests cover the editor ids, the differently
 * numbered stored ids, and the conversion that upgrade applies to values from older layouts. The
 * sound tests feed the unit and a suBiquadChain the same signal and compare the outputs. That
 * chain is built from the unit's default band settings, so a change of defaults must be made in
 * both the parameter table and eq2Chain.
 */
#include "suFx2BandEq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "suBiquadReference.h"
#include "suFx3BandEq.h"
#include "suFxTestKit.h"
#include "suParamValue.h"

namespace {

// The unit's bands, low then high, both on: shelves or peaking bands.
std::shared_ptr<suBiquadChain> eq2Chain(double rate, bool shelves) {
  // The caller may keep this pointer while the reference lambda holds another, so switches and
  // filter history stay common to both.
  auto chain = std::make_shared<suBiquadChain>();
  for (int c = 0; c < 2; ++c) {
    // Frequencies, Qs and gains repeat the unit's defaults (ids 8 to 13 in the parameter table),
    // so a test has to set only the two type switches. Both channels get equal coefficients but
    // separate sections, which keeps their histories apart.
    if (shelves) {
      chain->section[c][0].lowShelf(rate, 220.0, 0.4, 5.0);
      chain->section[c][1].highShelf(rate, 10000.0, 0.2, 10.0);
    } else {
      chain->section[c][0].peaking(rate, 220.0, 0.4, 5.0);
      chain->section[c][1].peaking(rate, 10000.0, 0.2, 10.0);
    }
  }
  // on[2] stays false, so the chain skips its third section, whose coefficients are never set
  // here.
  chain->on[0] = chain->on[1] = true;
  return chain;
}

}  // namespace

TEST(suFx2BandEq, DescriptorAndConstruction) {
  suFx2BandEq eq;
  EXPECT_EQ(4, eq.descriptor.typeCode);
  EXPECT_EQ(4, eq.descriptor.catalogCode);
  EXPECT_STREQ("2 Band Equalizer", eq.descriptor.longName.text());
  EXPECT_STREQ("2BandEQ", eq.descriptor.shortName.text());
  EXPECT_STREQ("default", eq.descriptor.source.text());
  // Version 2 is the layout whose values upgrade leaves as read; 0 and 1 are converted.
  EXPECT_EQ(2, eq.paramVersion());
  EXPECT_TRUE(eq.capabilityFlag());
  // Both bands on, both peaking.
  EXPECT_EQ(1, eq.switchValue(suFx2BandEq::kIdLow));
  EXPECT_EQ(1, eq.switchValue(suFx2BandEq::kIdHigh));
  EXPECT_EQ(0, eq.switchValue(suFx2BandEq::kIdLowType));
  EXPECT_EQ(0, eq.switchValue(suFx2BandEq::kIdHighType));
  // The last pair expects 0, the answer for a role that this unit has no parameter for.
  const int roles[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 0}};
  for (const auto& r : roles) EXPECT_EQ(r[1], eq.paramForRole(r[0])) << r[0];
}

TEST(suFx2BandEq, ParameterTable) {
  // Value and control are checked separately because a default need not fall on a control step: 5
  // dB of 12 is 26.25 of 63 steps, listed as 26. The last three rows expect empty answers; 14 is a
  // stored id but not an editor id.
  const suFxProbe rows[] = {
      {1, "Power", 6, 0, 1, 1, 1.0, "", "OFF", "ON"},
      {2, "入力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, "+0.00 dB", nullptr, nullptr},
      {3, "出力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, "+0.00 dB", nullptr, nullptr},
      {4, "Low", 6, 0, 1, 1, 1.0, "", "OFF", "ON"},
      {5, "High", 6, 0, 1, 1, 1.0, "", "OFF", "ON"},
      {6, "Low Type", 5, 0, 1, 0, 0.0, "", "Peaking", "Shelf"},
      {7, "High Type", 5, 0, 1, 0, 0.0, "", "Peaking", "Shelf"},
      {8, "周波数(L)", 3, 0, 127, 26, 220.0, "220.00 Hz", nullptr, nullptr},
      {9, "周波数(H)", 3, 0, 127, 104, 10000.0, "10.00 K Hz", nullptr, nullptr},
      {10, "Q", 3, 0, 127, 5, 0.4, "0.40", nullptr, nullptr},
      {11, "Q", 3, 0, 127, 2, 0.2, "0.20", nullptr, nullptr},
      {12, "ｹﾞｲﾝ", 3, -63, 63, 26, 5.0, "+5.00 dB", nullptr, nullptr},
      {13, "ｹﾞｲﾝ", 3, -63, 63, 52, 10.0, "+10.00 dB", nullptr, nullptr},
      {0, "", 0, 0, 0, 0, 0.0, "", nullptr, nullptr},
      {14, "", 0, 0, 0, 0, 0.0, "", nullptr, nullptr},
      {10002, "", 0, 0, 0, 0, 0.0, "", nullptr, nullptr},
  };
  suFx2BandEq eq;
  suFxCheckProbes(eq, rows, sizeof rows / sizeof rows[0]);
}

TEST(suFx2BandEq, ListsAreTheSameWhateverTheFlags) {
  const std::vector<int> display = {1, 2, 3, 4, 5, 6, 7, 10001, 10002, 8, 10, 12, 9, 11, 13};
  // Stored numbers are not editor numbers: 4 is the low frequency here but the Low switch in the
  // display list.
  const std::vector<int> stored = {1, 14, 15, 10, 11, 12, 13, 4, 5, 6, 7, 8, 9};
  // Bit 0 drives wetOnly and bit 1 the reverb control, so 0 to 3 covers each combination, on a
  // fresh unit every time.
  for (int flags = 0; flags < 4; ++flags) {
    suFx2BandEq eq;
    eq.setWetOnly(flags & 1);
    eq.reverbControlEnabled = (flags & 2) ? 1 : 0;
    EXPECT_EQ(display, fxkit::listedIds(eq, false)) << flags;
    EXPECT_EQ(stored, fxkit::listedIds(eq, true)) << flags;
  }
}

TEST(suFx2BandEq, StoredIdsReachTheirParameters) {
  // Each stored id with a value inside its range comes back exactly.
  struct Case {
    int stored;
    // A member pointer lets one table reach every field; the two gains declared in suFx convert to
    // the derived class's pointer type.
    double suFxEqualizer::*field;
    double value;
  } cases[] = {
      {14, &suFx::inputGain, -3.25},          {15, &suFx::outputGain, 7.5},
      {4, &suFxEqualizer::lowFrequency, 33.3}, {5, &suFxEqualizer::highFrequency, 4321.0},
      {6, &suFxEqualizer::lowQ, 7.99},         {7, &suFxEqualizer::highQ, 0.1},
      {8, &suFxEqualizer::lowGain, -11.0},     {9, &suFxEqualizer::highGain, 1.0},
  };
  suFx2BandEq eq;
  suParamValue v;
  for (const Case& c : cases) {
    v.resetWithId(c.stored);
    v.setDouble(c.value);
    eq.setStored(c.stored, v);
  }
  // Low and high get opposite values in each pair (10 and 11, 12 and 13), so swapped ids would
  // show.
  const int switches[][2] = {{1, 0}, {10, 0}, {11, 1}, {12, 1}, {13, 0}};
  for (const auto& s : switches) {
    v.resetWithId(s[0]);
    v.setByte(s[1]);
    eq.setStored(s[0], v);
  }
  eq.upgrade(2);
  // Exact comparison is right because layout 2 involves no scaling.
  for (const Case& c : cases) EXPECT_EQ(c.value, eq.*c.field) << c.stored;
  EXPECT_EQ(0, eq.power);
  EXPECT_EQ(0, eq.switchValue(suFx2BandEq::kIdLow));
  EXPECT_EQ(1, eq.switchValue(suFx2BandEq::kIdHigh));
  EXPECT_EQ(1, eq.switchValue(suFx2BandEq::kIdLowType));
  EXPECT_EQ(0, eq.switchValue(suFx2BandEq::kIdHighType));
  // And getStored writes them back in their forms.
  for (const Case& c : cases) {
    v.resetWithId(c.stored);
    eq.getStored(c.stored, v);
    EXPECT_EQ(suParamValue::kDouble, v.typeCode);
    EXPECT_EQ(c.value, v.getDouble());
  }
  v.resetWithId(12);
  eq.getStored(12, v);
  EXPECT_EQ(suParamValue::kByte, v.typeCode);
  EXPECT_EQ(1u, v.getByte());
}

TEST(suFx2BandEq, UpgradeFromOlderLayouts) {
  struct Case {
    int version;
    double in, out, low, high;  // expected
  } cases[] = {
      // Layout 0: gains from the controls 63 and -21, all gains halved.
      {0, 5.0, -10.0 * 21 / 63 / 2, 2.0, -6.0},
      // Layout 1: the doubles halved; the old controls are ignored.
      {1, 4.5, -1.0, 2.0, -6.0},
      // Layout 2: as read.
      {2, 9.0, -2.0, 4.0, -12.0},
  };
  // Every case stores the same bytes and doubles; only the version given to upgrade differs, so it
  // alone decides which of them count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    suFx2BandEq eq;
    suParamValue v(2);
    v.setByte(63);
    eq.setStored(2, v);
    v.resetWithId(3);
    // Stored as byte 235, which layout 0 must read back as signed: -21 / 63 * 10 is -3.33 dB,
    // halved to -1.67.
    v.setByte((uint8_t)-21);
    eq.setStored(3, v);
    const double doubles[][2] = {{14, 9.0}, {15, -2.0}, {8, 4.0}, {9, -12.0}};
    for (const auto& d : doubles) {
      v.resetWithId((int)d[0]);
      v.setDouble(d[1]);
      eq.setStored((int)d[0], v);
    }
    // Conversion comes after all values are stored, since it works on what was read.
    eq.upgrade(c.version);
    // The input and output gains get a tolerance because layout 0 derives them by a division by
    // 63.
    EXPECT_NEAR(c.in, eq.inputGain, 1e-12);
    EXPECT_NEAR(c.out, eq.outputGain, 1e-12);
    EXPECT_DOUBLE_EQ(c.low, eq.lowGain);
    EXPECT_DOUBLE_EQ(c.high, eq.highGain);
  }
}

TEST(suFx2BandEq, ProcessFollowsThePlainReference) {
  for (bool shelves : {false, true}) {
    SCOPED_TRACE(shelves);
    // The first lambda makes the unit and the second its reference for the format's rate, as the
    // coefficients depend on the rate.
    fxkit::expectReference(
        [shelves](int) {
          auto eq = std::make_unique<suFx2BandEq>();
          eq->setControl(suFx2BandEq::kIdLowType, shelves);
          eq->setControl(suFx2BandEq::kIdHighType, shelves);
          return std::unique_ptr<suFx>(eq.release());
        },
        [shelves](const fxkit::Format& f) { return suChainReference(eq2Chain(f.rate, shelves)); });
  }
}

TEST(suFx2BandEq, BothBandsOffCopiesTheInput) {
  suFx2BandEq eq;
  eq.setChannels(2);
  eq.setControl(suFx2BandEq::kIdLow, 0);
  eq.setControl(suFx2BandEq::kIdHigh, 0);
  eq.setFormat(44100.0, 64);
  auto chain = eq2Chain(44100.0, false);
  chain->on[0] = chain->on[1] = false;
  // With all sections off the chain returns its input unchanged, so the comparison can use 0.0
  // where the filtering test below uses 1e-9.
  fxkit::Reference reference = suChainReference(chain);
  EXPECT_TRUE(fxkit::runAgainst(eq, fxkit::noiseThenImpulse(9, 3 * 64), reference, 4, 0.0));
}

TEST(suFx2BandEq, CopyFromTheOtherEqualiserResetsToDefaults) {
  suFx3BandEq three;
  three.setControl(2, 30);
  suFx2BandEq two;
  // These settings are moved off their defaults first, so that a copy that did nothing would fail
  // the checks.
  two.setControl(suFx2BandEq::kIdLowGain, -50);
  two.setControl(suFx2BandEq::kIdLow, 0);
  two.setControl(2, -10);
  two.copyParamsFrom(&three);
  EXPECT_DOUBLE_EQ(5.0, two.lowGain);
  EXPECT_EQ(1, two.switchValue(suFx2BandEq::kIdLow));
  // Zero is neither the -10 set here nor the 30 set on the source, so the gain was reset and not
  // copied, though both units have it.
  EXPECT_EQ(0.0, two.inputGain);
}

TEST(suFx2BandEq, SharesTheProcessingShape) {
  suFx2BandEq eq;
  fxkit::expectShape(eq);
}

TEST(suFx2BandEq, AFormatAgainKeepsTheBandsHistory) {
  suFx2BandEq eq;
  eq.setChannels(2);
  eq.setFormat(48000.0, 1024);
  auto chain = eq2Chain(48000.0, false);
  fxkit::Reference reference = suChainReference(chain);
  fxkit::Source noise = fxkit::noiseSource(12);
  ASSERT_TRUE(fxkit::runAgainst(eq, noise, reference, 1, 1e-9, 0));
  // Only the block size changes. The reference chain is not rebuilt and keeps its history, so a
  // unit that cleared its own here would drift from it in the next run.
  eq.setFormat(48000.0, 64);
  // Starts at frame 1024, just after the first block, so the noise continues without a jump.
  EXPECT_TRUE(fxkit::runAgainst(eq, noise, reference, 3, 1e-9, 1024));
}
