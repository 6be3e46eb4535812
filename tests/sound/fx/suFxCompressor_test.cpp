/*
 * Tests the compressor from knob positions and stored values to the level of its output. Values
 * set by control or read from storage land in fields in dB, ratio or milliseconds, and takeParams
 * moves them into the core as linear factors. Stored ids differ from control ids, and older
 * layouts need upgrade with their version number once the values are stored. A hidden gain,
 * control 8, has no place in the normal parameter list but is stored, copied, reset and heard.
 * Sound is compared with a reference compressor given the same settings.
 */
#include "suFxCompressor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "suDynamicsRef.h"
#include "suFxLimiter.h"
#include "suFxTestKit.h"
#include "suParamValue.h"

namespace {

// Type code and source identify the unit as a built-in compressor, which matters to
// copyParamsFrom. No format is set here, so a test that calls process itself must call setFormat
// first.
std::unique_ptr<suFxCompressor> makeCompressor(int channels = 1) {
  auto unit = std::make_unique<suFxCompressor>();
  unit->descriptor.typeCode = 1;
  unit->descriptor.source = "default";
  unit->setChannels(channels);
  return unit;
}

}  // namespace

TEST(suFxCompressor, ParameterTable) {
  auto unit = makeCompressor();
  dynref::expectProbes(*unit, {
                                  {1, "Power", suFx::kKindSwitch, 0, 1, 1.0, 1, ""},
                                  {2, "入力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, 0.0, 0, "+0.00 dB"},
                                  {3, "出力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, 0.0, 0, "+0.00 dB"},
                                  {4, "ｽﾚｯｼｮﾙﾄﾞ", suFx::kKindKnob, 0, 127, -40.0, 64, "-40.00 dB"},
                                  {5, "圧縮率", suFx::kKindKnob, 0, 127, 2.0, 14, "2.00 : 1"},
                                  {6, "ｱﾀｯｸ", suFx::kKindKnob, 0, 127, 20.0, 5, "20.00 ms"},
                                  {7, "ﾘﾘｰｽ", suFx::kKindKnob, 0, 127, 200.0, 25, "200.00 ms"},
                                  {8, "ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, 0.0, 0, "+0.00 dB"},
                                  {9, "ﾒｲｸｱｯﾌﾟ", suFx::kKindKnob, 0, 127, 0.0, 0, "+0.00 dB"},
                                  {10, "RMS", suFx::kKindKnob, 0, 127, 1.0, 0, "1.00 ms"},
                                  {11, "ｸﾘｯﾌﾟ", suFx::kKindKnob, 0, 127, 0.0, 127, "+0.00 dB"},
                              });
  // Control 8, the hidden gain, answers probes but is left out of this list. The stored list below
  // does hold it, as id 10. There, 8 and 9 are the input and output gains, 11 is the make-up, 13
  // the clip level and 12 the RMS window.
  dynref::expectListParams(*unit, {1, 2, 3, 4, 5, 6, 7, 9, 11, 10});
  EXPECT_EQ(std::vector<int>({1, 8, 9, 4, 5, 6, 7, 11, 10, 13, 12}), fxkit::listedIds(*unit, true));
  EXPECT_EQ(2, unit->paramVersion());
  EXPECT_TRUE(unit->capabilityFlag());
}

TEST(suFxCompressor, SetControlLimitsThenConvertsAndReachesTheCore) {
  struct Case {
    int id, control;
    double value;
  } cases[] = {
      {4, 200, 0.0},   {4, -5, -80.0},  {4, 127, 0.0},  {5, 127, 10.0},  {5, 0, 1.0},
      {6, 0, 0.1},     {7, 127, 1000.0}, {8, 63, 40.0},  {8, -99, -40.0}, {9, 127, 40.0},
      {10, 127, 100.0}, {11, 0, -40.0},  {2, -63, -12.0}, {3, 31, 12.0 * 31 / 63},
  };
  // Controls are limited before they are converted: threshold control 200 counts as 127 and gives
  // 0 dB, and gain control -99 counts as -63 and gives -40 dB. Two-sided knobs scale by 63, so
  // output control 31 gives 12 * 31 / 63, about 5.9 dB.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " control " << c.control);
    auto unit = makeCompressor();
    EXPECT_TRUE(unit->setControl(c.id, c.control));
    double got = 0.0;
    switch (c.id) {
      case 2: got = unit->inputGain; break;
      case 3: got = unit->outputGain; break;
      case 4: got = unit->thresholdDb; break;
      case 5: got = unit->ratio; break;
      case 6: got = unit->attackMs; break;
      case 7: got = unit->releaseMs; break;
      case 8: got = unit->gainDb; break;
      case 9: got = unit->makeupDb; break;
      case 10: got = unit->rmsMs; break;
      case 11: got = unit->clipDb; break;
    }
    EXPECT_DOUBLE_EQ(c.value, got);
  }
  // setControl pushes into the core at once: the hidden gain adds to the make-up.
  auto unit = makeCompressor();
  // Make-up at +40 dB and hidden gain at -40 dB add up to 0 dB, a linear factor of 1.0. A core
  // that used just one of them would give 100 or 0.01.
  unit->setControl(9, 127);
  unit->setControl(8, -63);
  unit->takeParams();
  EXPECT_DOUBLE_EQ(1.0, unit->core.makeupLin);
  unit->setControl(4, 127);
  unit->takeParams();
  EXPECT_DOUBLE_EQ(1.0, unit->core.thresholdLin);
}

TEST(suFxCompressor, StoredFormsRoundTripExactly) {
  auto source = makeCompressor();
  // The fields are set directly to values that knob steps would mostly miss, such as
  // -37.123456789. A copy that went through the integer controls would round them and fail the
  // exact comparisons below.
  source->power = 0;
  source->inputGain = -3.25;
  source->outputGain = 7.125;
  source->thresholdDb = -37.123456789;
  source->ratio = 3.3;
  source->attackMs = 0.25;
  source->releaseMs = 999.5;
  source->gainDb = -12.5;
  source->makeupDb = 6.75;
  source->rmsMs = 42.0;
  source->clipDb = -0.5;
  suParamValue power;
  source->getStored(1, power);
  EXPECT_EQ(suParamValue::kByte, power.typeCode);
  suParamValue threshold;
  source->getStored(4, threshold);
  EXPECT_EQ(suParamValue::kDouble, threshold.typeCode);

  // copyParamsFrom goes through the stored forms and carries the hidden gain.
  auto copy = makeCompressor();
  EXPECT_TRUE(copy->copyParamsFrom(source.get()));
  EXPECT_EQ(0, copy->power);
  EXPECT_EQ(-3.25, copy->inputGain);
  EXPECT_EQ(7.125, copy->outputGain);
  EXPECT_EQ(-37.123456789, copy->thresholdDb);
  EXPECT_EQ(3.3, copy->ratio);
  EXPECT_EQ(0.25, copy->attackMs);
  EXPECT_EQ(999.5, copy->releaseMs);
  EXPECT_EQ(-12.5, copy->gainDb);
  EXPECT_EQ(6.75, copy->makeupDb);
  EXPECT_EQ(42.0, copy->rmsMs);
  EXPECT_EQ(-0.5, copy->clipDb);

  // A stored id the type does not know changes nothing.
  EXPECT_TRUE(fxkit::storeDouble(*copy, 14, 5.0));
  EXPECT_TRUE(fxkit::storeDouble(*copy, 0, 5.0));
  EXPECT_EQ(-37.123456789, copy->thresholdDb);
}

TEST(suFxCompressor, UpgradeFromOlderLayouts) {
  // Version 0: gains from the old controls (63 -> 10 dB), then every level halved.
  auto v0 = makeCompressor();
  fxkit::storeByte(*v0, 2, 63);
  fxkit::storeByte(*v0, 3, 0xC1);  // -63 as a signed byte
  fxkit::storeDouble(*v0, 4, -60.0);
  fxkit::storeDouble(*v0, 10, 20.0);
  fxkit::storeDouble(*v0, 11, 12.0);
  fxkit::storeDouble(*v0, 13, -30.0);
  fxkit::storeDouble(*v0, 5, 4.0);
  fxkit::storeDouble(*v0, 6, 30.0);
  // By stored id, threshold -60 becomes -30, hidden gain 20 becomes 10, make-up 12 becomes 6 and
  // clip -30 becomes -15. The input control 63 is first turned into 10 dB and then halved like the
  // rest.
  EXPECT_TRUE(v0->upgrade(0));
  EXPECT_DOUBLE_EQ(5.0, v0->inputGain);
  EXPECT_DOUBLE_EQ(-5.0, v0->outputGain);
  EXPECT_EQ(-30.0, v0->thresholdDb);
  EXPECT_EQ(10.0, v0->gainDb);
  EXPECT_EQ(6.0, v0->makeupDb);
  EXPECT_EQ(-15.0, v0->clipDb);
  EXPECT_EQ(4.0, v0->ratio) << "ratios and times are not levels";
  EXPECT_EQ(30.0, v0->attackMs);

  // Version 1: the stored gains are halved; values beyond today's ranges
  // before halving come back inside them.
  auto v1 = makeCompressor();
  fxkit::storeDouble(*v1, 8, 20.0);
  fxkit::storeDouble(*v1, 9, -24.0);
  fxkit::storeDouble(*v1, 4, -160.0);
  fxkit::storeDouble(*v1, 10, -80.0);
  // Halving has to come before limiting. An input gain of 20 dB gives 10 this way, but limiting it
  // to 12 first would give 6; likewise a threshold of -160 would end at -40 instead of -80.
  EXPECT_TRUE(v1->upgrade(1));
  EXPECT_EQ(10.0, v1->inputGain);
  EXPECT_EQ(-12.0, v1->outputGain);
  EXPECT_EQ(-80.0, v1->thresholdDb);
  EXPECT_EQ(-40.0, v1->gainDb);

  // The current layout is used as read.
  auto v2 = makeCompressor();
  fxkit::storeByte(*v2, 2, 63);
  fxkit::storeDouble(*v2, 8, 3.5);
  fxkit::storeDouble(*v2, 4, -61.0);
  // The byte under id 2 belongs to the old layout and must be ignored here: the gain comes from id
  // 8 and is not halved.
  EXPECT_TRUE(v2->upgrade(2));
  EXPECT_EQ(3.5, v2->inputGain);
  EXPECT_EQ(-61.0, v2->thresholdDb);
}

TEST(suFxCompressor, ValuesFromFilesAreLimitedToTheirRanges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each row names the field it checks through a member pointer, because stored ids do not match
  // control ids. NaN gives the default and not a limit: a NaN threshold becomes -40, while -1e9
  // becomes -80.
  struct Case {
    int storedId;
    double stored;
    double suFxCompressor::*field;
    double expected;
  } cases[] = {
      {12, 1e9, &suFxCompressor::rmsMs, 100.0},        {12, 0.0, &suFxCompressor::rmsMs, 1.0},
      {12, nan, &suFxCompressor::rmsMs, 1.0},          {10, nan, &suFxCompressor::gainDb, 0.0},
      {10, 1e300, &suFxCompressor::gainDb, 40.0},      {4, -1e9, &suFxCompressor::thresholdDb, -80.0},
      {4, nan, &suFxCompressor::thresholdDb, -40.0},   {5, 0.0, &suFxCompressor::ratio, 1.0},
      {6, -5.0, &suFxCompressor::attackMs, 0.1},       {7, 65535.0, &suFxCompressor::releaseMs, 1000.0},
      {11, -1.0, &suFxCompressor::makeupDb, 0.0},      {13, 3.0, &suFxCompressor::clipDb, 0.0},
      {4, -79.999999, &suFxCompressor::thresholdDb, -79.999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored id " << c.storedId << " value " << c.stored);
    auto unit = makeCompressor();
    fxkit::storeDouble(*unit, c.storedId, c.stored);
    unit->upgrade(2);
    EXPECT_EQ(c.expected, (*unit).*c.field);
  }
  auto unit = makeCompressor();
  fxkit::storeDouble(*unit, 8, nan);
  fxkit::storeDouble(*unit, 9, 1e6);
  // A power byte other than 0 or 1 is limited as well, so 7 reads as on.
  fxkit::storeByte(*unit, 1, 7);
  unit->upgrade(2);
  EXPECT_EQ(0.0, unit->inputGain);
  EXPECT_EQ(12.0, unit->outputGain);
  EXPECT_EQ(1, unit->power);
}

// What reaches the sound: an RMS window of 1e9 ms sounds like 100 ms, a NaN
// gain like 0 dB.
TEST(suFxCompressor, OutOfRangeStoredValuesProcessLikeTheirLimits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    auto wide = makeCompressor(channels);
    fxkit::storeDouble(*wide, 12, 1e9);
    fxkit::storeDouble(*wide, 10, nan);
    fxkit::storeDouble(*wide, 8, nan);
    wide->upgrade(2);
    wide->setFormat(44100.0, 256);
    auto limit = makeCompressor(channels);
    limit->setControl(10, 127);
    limit->setFormat(44100.0, 256);
    // Both windows stand for 100 ms, which at 44100 Hz is 4410 samples. Comparing the lengths
    // first separates a wrong window from a difference elsewhere in the sound.
    EXPECT_EQ(limit->core.detector.windowLength, wide->core.detector.windowLength);
    dynref::expectSameSound(*wide, *limit);
  }
}

TEST(suFxCompressor, FollowsTheReferenceAtItsDefaults) {
  fxkit::expectReference([](int channels) -> std::unique_ptr<suFx> { return makeCompressor(channels); },
                         [](const fxkit::Format& f) { return dynref::compressor(f, dynref::CompressorSettings()); });
}

TEST(suFxCompressor, FollowsTheReferenceWithEveryKnobMoved) {
  // Controls chosen so that the noise and the impulse both attack and release.
  auto settings = [] {
    // A plain suFx does the conversions, so the reference gets its values from the same knob
    // positions as the unit below. The two lists of controls must be changed together. For
    // example, hidden gain control -10 means -40 * 10 / 63, about -6.35 dB.
    suFx conv;
    dynref::CompressorSettings s;
    s.thresholdDb = conv.fromControl(110, -80.0, 0.0);
    s.ratio = conv.fromControl(60, 1.0, 10.0);
    s.attackMs = conv.fromControl(1, 0.1, 500.0);
    s.releaseMs = conv.fromControl(3, 5.0, 1000.0);
    s.gainDb = conv.fromBipolarControl(-10, -40.0, 40.0);
    s.makeupDb = conv.fromControl(20, 0.0, 40.0);
    s.rmsMs = conv.fromControl(30, 1.0, 100.0);
    s.clipDb = conv.fromControl(120, -40.0, 0.0);
    return s;
  }();
  fxkit::expectReference(
      [](int channels) -> std::unique_ptr<suFx> {
        auto unit = makeCompressor(channels);
        unit->setControl(4, 110);
        unit->setControl(5, 60);
        unit->setControl(6, 1);
        unit->setControl(7, 3);
        unit->setControl(8, -10);
        unit->setControl(9, 20);
        unit->setControl(10, 30);
        unit->setControl(11, 120);
        return unit;
      },
      [settings](const fxkit::Format& f) { return dynref::compressor(f, settings); }, 3);
}

TEST(suFxCompressor, SharesTheProcessingShape) {
  auto unit = makeCompressor();
  fxkit::expectShape(*unit);
}

TEST(suFxCompressor, StereoGivesBothChannelsOneGain) {
  auto unit = makeCompressor(2);
  unit->setFormat(48000.0, 512);
  fxkit::Source loud = fxkit::noiseSource(3, 0.9);
  for (int i = 0; i < 512; ++i) {
    unit->inputs[0][i] = loud(0, i);
    // The second channel is held at a tiny constant level. If each channel were measured
    // separately, this one would get a different gain from the loud one, and the ratios below
    // would part.
    unit->inputs[1][i] = 0.001;
  }
  unit->process();
  // Makes sure that gain reduction took place; without it, equal gains on both channels would
  // prove little.
  EXPECT_GT(unit->core.reduction, 0.0);
  for (int i = 0; i < 512; ++i) {
    // A zero input sample has no output-to-input ratio.
    if (unit->inputs[0][i] == 0.0) continue;
    ASSERT_NEAR(unit->outputs[0][i] / unit->inputs[0][i], unit->outputs[1][i] / 0.001, 1e-9) << i;
  }
}

TEST(suFxCompressor, EnvelopeOutlivesAFormatChangeButTheDetectorIsEmptied) {
  auto unit = makeCompressor();
  unit->setFormat(44100.0, 1024);
  // A steady 0.5 is about -6 dB, well above the default threshold of -40 dB, so the envelope has
  // something to hold when the format changes.
  for (int i = 0; i < 1024; ++i) unit->inputs[0][i] = 0.5;
  unit->process();
  const double reduction = unit->core.reduction;
  EXPECT_GT(reduction, 0.0);
  unit->setFormat(48000.0, 64);
  // The reduction must carry over exactly, while the detector starts with an empty sum and a
  // window for the new rate: 1 ms at 48000 Hz is 48 samples.
  EXPECT_EQ(reduction, unit->core.reduction);
  EXPECT_EQ(0.0, unit->core.detector.sumSquares);
  EXPECT_EQ(48.0, unit->core.detector.windowLength);
}

TEST(suFxCompressor, ResetToDefaultsAlsoResetsTheHiddenGain) {
  auto unit = makeCompressor();
  // The reset covers the descriptor's name too, not just the parameters.
  unit->descriptor.name = "loud";
  fxkit::storeDouble(*unit, 10, 12.0);
  fxkit::storeDouble(*unit, 4, -70.0);
  unit->setControl(2, 40);
  EXPECT_TRUE(unit->resetToDefaults());
  EXPECT_EQ(0.0, unit->gainDb);
  EXPECT_EQ(-40.0, unit->thresholdDb);
  EXPECT_EQ(0.0, unit->inputGain);
  EXPECT_STREQ("", unit->descriptor.name.text());
}

// Units of another kind share stored ids but not their meaning: the limiter's
// stored id 4 is a threshold of another default, its id 8 a make-up.
TEST(suFxCompressor, CopyFromAnotherTypeResetsInsteadOfCopying) {
  auto unit = makeCompressor();
  // Start away from the defaults, so that a call which did nothing would be noticed.
  fxkit::storeDouble(*unit, 4, -70.0);
  fxkit::storeDouble(*unit, 10, 6.0);
  suFxLimiter limiter;
  limiter.descriptor.typeCode = 2;
  limiter.descriptor.source = "default";
  limiter.thresholdDb = -5.0;
  limiter.makeupDb = 9.0;
  // The call succeeds although nothing is copied. Had the values been taken over by stored id, the
  // threshold would be -5, and the limiter's make-up of 9 under id 8 would have turned up as this
  // unit's input gain.
  EXPECT_TRUE(unit->copyParamsFrom(&limiter));
  EXPECT_EQ(-40.0, unit->thresholdDb);
  EXPECT_EQ(0.0, unit->inputGain);
  EXPECT_EQ(0.0, unit->gainDb);
}

TEST(suFxCompressor, OtherChannelCountsWriteNothing) {
  auto unit = makeCompressor();
  dynref::expectNoOutputForOtherChannelCounts(*unit);
}
