/*
 * Checks the maximizer's parameters, stored values and output level. Settings made by control, by
 * field or from storage are followed to the fields, to the core after takeParams, and to the
 * processed sound, which is held against a dynref reference, a fixed ceiling or a second unit. The
 * peak hold time, id 7, stands apart throughout: it can be set by id and affects the reference
 * settings, yet it is neither stored nor copied.
 */
#include "suFxMaximizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "suDynamicsRef.h"
#include "suFxTestKit.h"
#include "suParamValue.h"

namespace {

// Type code and channel count are in place before a test sets controls or a format, and two units
// made here count as the same kind when one is copied to the other.
std::unique_ptr<suFxMaximizer> makeMaximizer(int channels = 1) {
  auto unit = std::make_unique<suFxMaximizer>();
  unit->descriptor.typeCode = 3;
  unit->descriptor.source = "default";
  unit->setChannels(channels);
  return unit;
}

}  // namespace

TEST(suFxMaximizer, ParameterTable) {
  auto unit = makeMaximizer();
  // Positions are rounded to the nearest one: a peak time of 1 ms in a range of 0.1 to 10 ms lies
  // at 0.9 / 9.9 x 127 = 11.5, which gives 12. Attack starts at the top of its range, so its
  // default is position 127.
  dynref::expectProbes(*unit, {
                                  {1, "Power", suFx::kKindSwitch, 0, 1, 1.0, 1, ""},
                                  {2, "入力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, 0.0, 0, "+0.00 dB"},
                                  {3, "出力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, 0.0, 0, "+0.00 dB"},
                                  {4, "ｹﾞｲﾝ", suFx::kKindKnob, 0, 127, 0.0, 0, "+0.00 dB"},
                                  {5, "ｱﾀｯｸ", suFx::kKindKnob, 0, 127, 500.0, 127, "500.00 ms"},
                                  {6, "ﾘﾘｰｽ", suFx::kKindKnob, 0, 127, 200.0, 3, "200.00 ms"},
                                  {7, "ﾋﾟｰｸ", suFx::kKindKnob, 0, 127, 1.0, 12, "1.00 ms"},
                                  {8, "ｼｰﾘﾝｸﾞ", suFx::kKindKnob, 0, 127, 0.0, 127, "+0.00 dB"},
                              });
  // Id 7 is missing from both lists although the table above answers for it. The displayed order
  // puts the ceiling, 8, ahead of the two times, while the stored ids run in ascending order.
  dynref::expectListParams(*unit, {1, 2, 3, 4, 8, 5, 6});
  EXPECT_EQ(std::vector<int>({1, 2, 3, 4, 5, 6, 8}), fxkit::listedIds(*unit, true));
  EXPECT_EQ(1, unit->paramVersion());
  EXPECT_FALSE(unit->capabilityFlag());
}

TEST(suFxMaximizer, PeakIsSetByIdOnlyAndNeverCopied) {
  auto source = makeMaximizer();
  // Puts the hold time at 10 ms, away from its default, so that the 1 ms found in the copy shows
  // it was not carried over.
  source->setControl(7, 127);
  EXPECT_EQ(10.0, source->peakMs);
  source->inputGain = 2.0;
  source->outputGain = -1.0;
  source->gainDb = 12.5;
  source->attackMs = 7.0;
  source->releaseMs = 650.0;
  source->ceilingDb = -1.25;
  // A new value has type code 0, and getStored must leave it so for an id with no stored form.
  suParamValue none(7);
  source->getStored(7, none);
  EXPECT_EQ(0, none.typeCode) << "the hold time has no stored form";

  auto copy = makeMaximizer();
  EXPECT_TRUE(copy->copyParamsFrom(source.get()));
  EXPECT_EQ(1.0, copy->peakMs);
  EXPECT_EQ(2.0, copy->inputGain);
  EXPECT_EQ(-1.0, copy->outputGain);
  EXPECT_EQ(12.5, copy->gainDb);
  EXPECT_EQ(7.0, copy->attackMs);
  EXPECT_EQ(650.0, copy->releaseMs);
  EXPECT_EQ(-1.25, copy->ceilingDb);
  // The copy reached the core.
  copy->takeParams();
  // Gain becomes a factor by 10^(dB / 10), not dB / 20: 12.5 dB gives 10^1.25, about 17.8.
  EXPECT_DOUBLE_EQ(std::pow(10.0, 1.25), copy->core.makeupLin);
}

TEST(suFxMaximizer, UpgradeAndLimits) {
  auto v0 = makeMaximizer();
  fxkit::storeDouble(*v0, 2, -8.0);
  fxkit::storeDouble(*v0, 3, 24.0);
  fxkit::storeDouble(*v0, 4, 60.0);
  fxkit::storeDouble(*v0, 8, -4.0);
  fxkit::storeDouble(*v0, 5, 300.0);
  // Halving comes before limiting here too: a ceiling of -4 dB becomes -2, where limiting to -3
  // first would give -1.5, and a gain of 60 becomes 30 rather than 20. The attack time keeps its
  // value.
  EXPECT_TRUE(v0->upgrade(0));
  EXPECT_EQ(-4.0, v0->inputGain);
  EXPECT_EQ(12.0, v0->outputGain);
  EXPECT_EQ(30.0, v0->gainDb);
  EXPECT_EQ(-2.0, v0->ceilingDb);
  EXPECT_EQ(300.0, v0->attackMs);

  auto v1 = makeMaximizer();
  fxkit::storeDouble(*v1, 4, std::numeric_limits<double>::quiet_NaN());
  fxkit::storeDouble(*v1, 8, -4.0);
  fxkit::storeDouble(*v1, 5, 0.0);
  fxkit::storeDouble(*v1, 6, 1e12);
  fxkit::storeDouble(*v1, 3, -11.5);
  // Nothing is halved from version 1 on. The ceiling of -4 dB stops at -3, the attack of 0 rises
  // to 0.1 ms, the release falls to 8000 ms, and the NaN gain takes its default of 0 dB.
  EXPECT_TRUE(v1->upgrade(1));
  EXPECT_EQ(0.0, v1->gainDb);
  EXPECT_EQ(-3.0, v1->ceilingDb);
  EXPECT_EQ(0.1, v1->attackMs);
  EXPECT_EQ(8000.0, v1->releaseMs);
  EXPECT_EQ(-11.5, v1->outputGain);
}

TEST(suFxMaximizer, FollowsTheReferenceAtItsDefaults) {
  fxkit::expectReference([](int channels) -> std::unique_ptr<suFx> { return makeMaximizer(channels); },
                         [](const fxkit::Format& f) { return dynref::maximizer(f, dynref::MaximizerSettings()); });
}

TEST(suFxMaximizer, FollowsTheReferenceWithEveryKnobMoved) {
  // Used only for its scaling, so that the reference settings come from the same positions that
  // the unit is given below. The hold time has to be among them, since setControl(7) changes the
  // sound.
  suFx conv;
  dynref::MaximizerSettings s;
  s.gainDb = conv.fromControl(20, 0.0, 40.0);
  s.attackMs = conv.fromControl(1, 0.1, 500.0);
  s.releaseMs = conv.fromControl(2, 10.0, 8000.0);
  s.peakMs = conv.fromControl(30, 0.1, 10.0);
  s.ceilingDb = conv.fromControl(80, -3.0, 0.0);
  fxkit::expectReference(
      [](int channels) -> std::unique_ptr<suFx> {
        auto unit = makeMaximizer(channels);
        unit->setControl(4, 20);
        unit->setControl(5, 1);
        unit->setControl(6, 2);
        unit->setControl(7, 30);
        unit->setControl(8, 80);
        return unit;
      },
      [s](const fxkit::Format& f) { return dynref::maximizer(f, s); }, 21);
}

TEST(suFxMaximizer, SharesTheProcessingShape) {
  auto unit = makeMaximizer();
  fxkit::expectShape(*unit);
}

// Uses the largest gain and the lowest ceiling. Three blocks of 1024 frames last about 70 ms, well
// short of the default attack of 500 ms, so the bound has to hold while the gain is still
// settling, from the first sample on.
TEST(suFxMaximizer, OutputStaysWithinTheCeiling) {
  auto unit = makeMaximizer(2);
  unit->setControl(4, 127);  // +40 dB
  unit->setControl(8, 0);    // -3 dB
  unit->setFormat(44100.0, 1024);
  fxkit::Source noise = fxkit::noiseSource(4, 1.0);
  // -3 dB by the 10^(dB / 10) rule, an amplitude of about 0.501. The 1e-15 added below allows only
  // for rounding.
  const double ceiling = std::pow(10.0, -0.3);
  for (int b = 0; b < 3; ++b) {
    for (int c = 0; c < 2; ++c) {
      // The index runs on across blocks, so the unit sees one continuous signal instead of the
      // same block three times.
      for (int i = 0; i < 1024; ++i) unit->inputs[c][i] = noise(c, b * 1024L + i);
    }
    unit->process();
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < 1024; ++i) ASSERT_LE(std::fabs(unit->outputs[c][i]), ceiling + 1e-15);
    }
  }
}

// The reset has to reach the hold time separately from the listed ids, because id 7 is in neither
// list.
TEST(suFxMaximizer, ResetToDefaultsAlsoResetsTheHoldTime) {
  auto unit = makeMaximizer();
  unit->setControl(7, 127);
  unit->setControl(4, 60);
  EXPECT_TRUE(unit->resetToDefaults());
  EXPECT_EQ(1.0, unit->peakMs);
  EXPECT_EQ(0.0, unit->gainDb);
}

TEST(suFxMaximizer, OtherChannelCountsWriteNothing) {
  auto unit = makeMaximizer();
  dynref::expectNoOutputForOtherChannelCounts(*unit);
}

TEST(suFxMaximizer, OutOfRangeStoredValuesProcessLikeTheirLimits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    auto wide = makeMaximizer(channels);
    fxkit::storeDouble(*wide, 4, nan);
    fxkit::storeDouble(*wide, 5, 1e9);
    fxkit::storeDouble(*wide, 6, -1.0);
    fxkit::storeDouble(*wide, 8, 6.0);
    // Brings the stored values into range before the format is set: the attack ends at 500 ms, the
    // release at 10 ms and the ceiling at 0 dB, matching positions 127, 0 and 127 on the other
    // unit. The NaN gain becomes the default, so control 4 is left untouched there.
    wide->upgrade(1);
    wide->setFormat(44100.0, 64);
    auto limit = makeMaximizer(channels);
    limit->setControl(5, 127);
    limit->setControl(6, 0);
    limit->setControl(8, 127);
    limit->setFormat(44100.0, 64);
    dynref::expectSameSound(*wide, *limit);
  }
}
