/*
 * Checks that the limiter's control positions, stored values and sound agree. Settings reach a
 * unit through setControl, field writes, a copy, or stored values that upgrade converts and
 * limits; takeParams then hands them to the core, whose state some tests read directly. Sound is
 * compared with a reference from dynref, or with a second unit set to the limits that the first
 * should have been brought to. Each test builds its own units, so no state passes between tests.
 */
#include "suFxLimiter.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "suDynamicsRef.h"
#include "suFxTestKit.h"
#include "suParamValue.h"

namespace {

// Units made here share one type code, so the copy test works between two units of the same kind.
// The channel count is set before a test calls setFormat.
std::unique_ptr<suFxLimiter> makeLimiter(int channels = 1) {
  auto unit = std::make_unique<suFxLimiter>();
  unit->descriptor.typeCode = 2;
  unit->descriptor.source = "default";
  unit->setChannels(channels);
  return unit;
}

}  // namespace

TEST(suFxLimiter, ParameterTable) {
  auto unit = makeLimiter();
  // The number before the text is the control position nearest the default value. Release runs
  // from 10 to 8000 ms, so 200 ms lies at 190 / 7990 x 127 = 3.02, position 3. Attack and RMS both
  // show 1 ms at position 0, so a position alone does not give the exact value back.
  dynref::expectProbes(*unit, {
                                  {1, "Power", suFx::kKindSwitch, 0, 1, 1.0, 1, ""},
                                  {2, "入力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, 0.0, 0, "+0.00 dB"},
                                  {3, "出力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, 0.0, 0, "+0.00 dB"},
                                  {4, "ｽﾚｯｼｮﾙﾄﾞ", suFx::kKindKnob, 0, 127, 0.0, 127, "0.00 dB"},
                                  {5, "圧縮率", suFx::kKindKnob, 0, 2, 0.0, 2, "∞ : 1"},
                                  {6, "ｱﾀｯｸ", suFx::kKindKnob, 0, 127, 1.0, 0, "1.00 ms"},
                                  {7, "ﾘﾘｰｽ", suFx::kKindKnob, 0, 127, 200.0, 3, "200.00 ms"},
                                  {8, "ﾒｲｸｱｯﾌﾟ", suFx::kKindKnob, 0, 127, 0.0, 0, "+0.00 dB"},
                                  {9, "RMS", suFx::kKindKnob, 0, 127, 1.0, 0, "1.00 ms"},
                                  {10, "ｸﾘｯﾌﾟ", suFx::kKindKnob, 0, 127, 0.0, 127, "+0.00 dB"},
                              });
  dynref::expectListParams(*unit, {1, 2, 3, 4, 5, 6, 7, 8, 10, 9});
  // With true the helper lists the stored ids. They come in the same order as the displayed ones,
  // with 10 ahead of 9, and the comparison is sensitive to that order.
  EXPECT_EQ(std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 10, 9}), fxkit::listedIds(*unit, true));
  EXPECT_EQ(1, unit->paramVersion());
  EXPECT_FALSE(unit->capabilityFlag());
  // A new limiter: infinite ratio, threshold 0 dB, attack 1 ms, release 200 ms.
  EXPECT_EQ(0, unit->ratio);
  EXPECT_EQ(0.0, unit->thresholdDb);
  EXPECT_EQ(1.0, unit->attackMs);
  EXPECT_EQ(200.0, unit->releaseMs);
}

// The ratio is a choice of three rather than a scale: positions 0, 1 and 2 give 10, 100 and 0,
// where 0 stands for infinity. Positions outside 0 to 2 go to the nearer end, so -4 acts as 0 and
// 9 as 2.
TEST(suFxLimiter, RatioSteps) {
  struct Case {
    int control, ratio, back;
    const char* text;
  } cases[] = {
      {0, 10, 0, "10 : 1"}, {1, 100, 1, "100 : 1"}, {2, 0, 2, "∞ : 1"},
      {-4, 10, 0, "10 : 1"}, {9, 0, 2, "∞ : 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    auto unit = makeLimiter();
    unit->setControl(5, c.control);
    EXPECT_EQ(c.ratio, unit->ratio);
    EXPECT_EQ(c.back, unit->control(5));
    EXPECT_STREQ(c.text, unit->valueText(5).text());
    // No applyParams is needed before this: setControl has already published the ratio, and
    // takeParams picks it up for the core.
    unit->takeParams();
    EXPECT_EQ(c.ratio, unit->core.ratio) << "pushed into the core at once";
    suParamValue stored;
    unit->getStored(5, stored);
    EXPECT_EQ(suParamValue::kByte, stored.typeCode);
    // The stored byte is the ratio itself (10, 100 or 0), not the control position.
    EXPECT_EQ(unsigned(c.ratio), stored.getByte());
  }
  // A stored ratio other than 10 or 100 reads back as control 2 and acts as
  // the infinite ratio.
  for (unsigned stored : {0u, 1u, 50u, 101u, 255u}) {
    SCOPED_TRACE(stored);
    auto unit = makeLimiter();
    // Moves the ratio off its default first. A new unit already answers control 2, so without this
    // step a stored value that was ignored would pass unnoticed.
    unit->setControl(5, 0);
    fxkit::storeByte(*unit, 5, stored);
    unit->upgrade(1);
    EXPECT_EQ(2, unit->control(5));
    // Values that came in through storage are published by this call before takeParams, unlike
    // those set with setControl.
    unit->applyParams();
    unit->takeParams();
    // Infinity is held as an inverse of 0. A stored 50 taken literally would give 1 / 50 = 0.02
    // here and fail.
    EXPECT_EQ(0.0, unit->core.inverseRatio);
  }
  auto unit = makeLimiter();
  fxkit::storeByte(*unit, 5, 100);
  EXPECT_EQ(100, unit->ratio);
  unit->resetParam(5);
  EXPECT_EQ(0, unit->ratio);
}

TEST(suFxLimiter, SetControlLimitsAndCopiesCarryEveryStoredValue) {
  auto unit = makeLimiter();
  // Positions beyond the scale stop at its ends: 300 acts as 127, the top of the threshold range,
  // and -1 as 0, its bottom.
  unit->setControl(4, 300);
  EXPECT_EQ(0.0, unit->thresholdDb);
  unit->setControl(4, -1);
  EXPECT_EQ(-80.0, unit->thresholdDb);
  unit->setControl(7, 127);
  EXPECT_EQ(8000.0, unit->releaseMs);
  unit->setControl(10, 0);
  EXPECT_EQ(-12.0, unit->clipDb);

  auto source = makeLimiter();
  // Every value differs from its default, so a field left out of the copy shows. Exact comparison
  // also rules out a copy by way of control positions, since release has only 128 of them for 10
  // to 8000 ms.
  source->power = 0;
  source->inputGain = 1.5;
  source->outputGain = -2.5;
  source->thresholdDb = -13.3;
  source->ratio = 100;
  source->attackMs = 3.7;
  source->releaseMs = 4321.0;
  source->makeupDb = 2.2;
  source->rmsMs = 55.5;
  source->clipDb = -6.6;
  auto copy = makeLimiter();
  EXPECT_TRUE(copy->copyParamsFrom(source.get()));
  EXPECT_EQ(0, copy->power);
  EXPECT_EQ(1.5, copy->inputGain);
  EXPECT_EQ(-2.5, copy->outputGain);
  EXPECT_EQ(-13.3, copy->thresholdDb);
  EXPECT_EQ(100, copy->ratio);
  EXPECT_EQ(3.7, copy->attackMs);
  EXPECT_EQ(4321.0, copy->releaseMs);
  EXPECT_EQ(2.2, copy->makeupDb);
  EXPECT_EQ(55.5, copy->rmsMs);
  EXPECT_EQ(-6.6, copy->clipDb);
  copy->takeParams();
  EXPECT_EQ(100, copy->core.ratio);
}

TEST(suFxLimiter, UpgradeAndLimits) {
  auto v0 = makeLimiter();
  fxkit::storeDouble(*v0, 2, 20.0);
  fxkit::storeDouble(*v0, 3, -4.0);
  fxkit::storeDouble(*v0, 4, -100.0);
  fxkit::storeDouble(*v0, 8, 30.0);
  fxkit::storeDouble(*v0, 10, -20.0);
  fxkit::storeDouble(*v0, 6, 40.0);
  // Version 0 decibels are halved, and halving comes before limiting: -100 dB becomes -50, whereas
  // limiting to -80 first would give -40. The clip level likewise goes from -20 to -10, not from
  // -12 to -6. Times are not halved, so attack stays at 40 ms.
  EXPECT_TRUE(v0->upgrade(0));
  EXPECT_EQ(10.0, v0->inputGain);
  EXPECT_EQ(-2.0, v0->outputGain);
  EXPECT_EQ(-50.0, v0->thresholdDb);
  EXPECT_EQ(15.0, v0->makeupDb);
  EXPECT_EQ(-10.0, v0->clipDb);
  EXPECT_EQ(40.0, v0->attackMs);

  auto v1 = makeLimiter();
  fxkit::storeDouble(*v1, 4, -100.0);
  fxkit::storeDouble(*v1, 2, 7.0);
  fxkit::storeDouble(*v1, 9, 1e9);
  fxkit::storeDouble(*v1, 7, std::numeric_limits<double>::quiet_NaN());
  fxkit::storeDouble(*v1, 8, std::numeric_limits<double>::infinity());
  // Version 1 values are only limited: 7 dB stays as it is and -100 dB stops at -80. NaN has no
  // nearer end and takes the default of 200 ms, while infinity stops at the upper limit of 40 dB.
  EXPECT_TRUE(v1->upgrade(1));
  EXPECT_EQ(-80.0, v1->thresholdDb);
  EXPECT_EQ(7.0, v1->inputGain);
  EXPECT_EQ(100.0, v1->rmsMs);
  EXPECT_EQ(200.0, v1->releaseMs);
  EXPECT_EQ(40.0, v1->makeupDb);
}

TEST(suFxLimiter, FollowsTheReferenceAtItsDefaults) {
  fxkit::expectReference([](int channels) -> std::unique_ptr<suFx> { return makeLimiter(channels); },
                         [](const fxkit::Format& f) { return dynref::limiter(f, dynref::LimiterSettings()); });
}

TEST(suFxLimiter, FollowsTheReferenceWithEveryKnobMoved) {
  for (int ratioControl : {0, 1, 2}) {
    SCOPED_TRACE(ratioControl);
    // A plain suFx lends its fromControl, so the reference gets its settings by the same scaling
    // as the unit. Each position and range here must match the setControl calls below, or the two
    // sides would process different settings.
    suFx conv;
    dynref::LimiterSettings s;
    s.thresholdDb = conv.fromControl(100, -80.0, 0.0);
    s.ratio = ratioControl == 0 ? 10 : (ratioControl == 1 ? 100 : 0);
    s.attackMs = conv.fromControl(2, 0.1, 500.0);
    s.releaseMs = conv.fromControl(1, 10.0, 8000.0);
    s.makeupDb = conv.fromControl(10, 0.0, 40.0);
    s.rmsMs = conv.fromControl(40, 1.0, 100.0);
    s.clipDb = conv.fromControl(90, -12.0, 0.0);
    fxkit::expectReference(
        [ratioControl](int channels) -> std::unique_ptr<suFx> {
          auto unit = makeLimiter(channels);
          unit->setControl(4, 100);
          unit->setControl(5, ratioControl);
          unit->setControl(6, 2);
          unit->setControl(7, 1);
          unit->setControl(8, 10);
          unit->setControl(9, 40);
          unit->setControl(10, 90);
          return unit;
        },
        [s](const fxkit::Format& f) { return dynref::limiter(f, s); }, 11);
  }
}

TEST(suFxLimiter, SharesTheProcessingShape) {
  auto unit = makeLimiter();
  fxkit::expectShape(*unit);
}

// The left channel is far too quiet to pass the threshold by itself, so a reduction there can come
// only from the loud right channel. Equal output to input ratios on both sides show that one gain
// serves the pair.
TEST(suFxLimiter, StereoGivesBothChannelsOneGain) {
  auto unit = makeLimiter(2);
  unit->setControl(4, 110);
  unit->setFormat(44100.0, 256);
  fxkit::Source loud = fxkit::noiseSource(9, 0.9);
  for (int i = 0; i < 256; ++i) {
    unit->inputs[0][i] = 0.002;
    unit->inputs[1][i] = loud(1, i);
  }
  unit->process();
  // Without any reduction both ratios could match trivially at unity gain, and the comparison
  // below would prove nothing.
  EXPECT_GT(unit->core.reduction, 0.0);
  for (int i = 0; i < 256; ++i) {
    // A zero input sample has no ratio; dividing by it would give NaN or infinity.
    if (unit->inputs[1][i] == 0.0) continue;
    ASSERT_NEAR(unit->outputs[1][i] / unit->inputs[1][i], unit->outputs[0][i] / 0.002, 1e-9) << i;
  }
}

TEST(suFxLimiter, OtherChannelCountsWriteNothing) {
  auto unit = makeLimiter();
  dynref::expectNoOutputForOtherChannelCounts(*unit);
}

// The limiter's detector ring is a second long, so an unlimited window of
// 1e9 ms would sound like one second, not like the longest window (100 ms).
TEST(suFxLimiter, OutOfRangeStoredValuesProcessLikeTheirLimits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    auto wide = makeLimiter(channels);
    fxkit::storeDouble(*wide, 4, -30.0);
    fxkit::storeDouble(*wide, 9, 1e9);
    fxkit::storeDouble(*wide, 8, nan);
    fxkit::storeDouble(*wide, 10, nan);
    // Limits the window to 100 ms and turns both NaN values into their defaults, which is why the
    // other unit leaves controls 8 and 10 alone. The -30 dB threshold is inside its range and goes
    // to both units unchanged.
    wide->upgrade(1);
    wide->setFormat(48000.0, 512);
    auto limit = makeLimiter(channels);
    fxkit::storeDouble(*limit, 4, -30.0);
    limit->setControl(9, 127);
    limit->setFormat(48000.0, 512);
    // 100 ms at 48000 Hz is 4800 samples.
    EXPECT_EQ(4800.0, wide->core.detector.windowLength);
    dynref::expectSameSound(*wide, *limit);
  }
}
