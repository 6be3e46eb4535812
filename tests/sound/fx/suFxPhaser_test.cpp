/*
 * Checks the phaser unit from two sides: its parameters, through the shared modcheck helpers and
 * some direct cases, and its sound, against modref::Phaser, a slow sample-by-sample model. A knob
 * or stored value lands in the unit first, and takeParams hands it on to the per-channel dsp
 * cores, so the tests that look into dsp call it beforehand. The sound tests give unit and model
 * the same settings, as percentages on the unit's side and as fractions on the model's.
 */
#include "suFxPhaser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "suFxModulationReference.h"
#include "suFxModulationCheck.h"


TEST(suFxPhaser, ProbeTableOfEveryParameter) {
  // A default knob position is counted from the low end of the range: cutoff (1000 - 10) / (12000
  // - 10) x 127 = 10.49 gives 10, and Q (1 - 0.1) / (8 - 0.1) x 127 = 14.47 gives 14.
  modcheck::checkProbeTable<suFxPhaser>(modcheck::withSharedRows({
      {5, "ｽﾃｰｼﾞ", 3, 1, 6, 6, 6.0, "12 st", true},
      {6, "ｶｯﾄｵﾌ", 3, 0, 127, 10, 1000.0, "1000.00 hz", true},
      {7, "Q", 3, 0, 127, 14, 1.0, "1.00", true},
      {8, "速度", 3, 0, 127, 24, 2.0, "2.00 Hz", true},
      {9, "深さ", 3, 0, 127, 76, 60.0, "60.00 %", true},
  }));
}

TEST(suFxPhaser, DescriptorIsTheCatalogueEntry) {
  modcheck::checkDescriptor<suFxPhaser>(11, 9, "Phaser");
}

// Ids 10 and 11 stand in the first list only, because they are real ids in the stored form, where
// they hold the two gains.
TEST(suFxPhaser, UnknownIdsAnswerNeutrallyAndChangeNothing) {
  modcheck::checkUnknownIds<suFxPhaser>({0, -1, 10, 11, 10002}, {0, 12, 13, 99});
}

TEST(suFxPhaser, ListsStoredIdsAndVersion) {
  modcheck::checkListed<suFxPhaser>({1, 2, 3, 4, 5, 6, 7, 8, 9}, 0);
  suFxPhaser fx;
  EXPECT_EQ(fxkit::listedIds(fx, true), (std::vector<int>{1, 10, 11, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(fx.paramVersion(), 2);
}

// The knob counts pairs of all-pass sections while the text counts sections, so 3 reads as 6 st.
// Positions outside 1 .. 6 are limited: 0 gives 1 and 9 gives 6.
TEST(suFxPhaser, StagesKnobIsItsOwnControl) {
  suFxPhaser fx;
  struct Case {
    int control, stages;
    const char* text;
  } cases[] = {{3, 3, "6 st"}, {0, 1, "2 st"}, {9, 6, "12 st"}, {1, 1, "2 st"}};
  for (const Case& c : cases) {
    fx.setControl(suFxPhaser::kIdStages, c.control);
    EXPECT_EQ(fx.control(suFxPhaser::kIdStages), c.stages);
    EXPECT_STREQ(fx.valueText(suFxPhaser::kIdStages).text(), c.text);
    fx.takeParams();
    EXPECT_EQ(fx.dsp[0].stages, c.stages);
  }
}

// The ratio is 2^depth, so full depth gives 2. Dry/wet 30 of 63 is 47.62 %, which makes wet
// (0.4762 + 1) / 2 = 0.738.
TEST(suFxPhaser, ControlsReachBothChannelsProcessors) {
  suFxPhaser fx;
  fx.setChannels(2);
  fx.setControl(suFxPhaser::kIdCutoff, 127);
  fx.setControl(suFxPhaser::kIdQ, 0);
  fx.setControl(suFxPhaser::kIdSpeed, 127);
  fx.setControl(suFxPhaser::kIdDepth, 127);
  fx.setControl(4, 30);
  EXPECT_STREQ(fx.valueText(suFxPhaser::kIdCutoff).text(), "12000.00 hz");
  EXPECT_STREQ(fx.valueText(suFxPhaser::kIdQ).text(), "0.10");
  fx.takeParams();
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    EXPECT_DOUBLE_EQ(fx.dsp[c].centreHz, 12000.0);
    EXPECT_DOUBLE_EQ(fx.dsp[c].q, 0.1);
    EXPECT_DOUBLE_EQ(fx.dsp[c].rate, 10.0);
    EXPECT_DOUBLE_EQ(fx.dsp[c].depth, 1.0);
    EXPECT_DOUBLE_EQ(fx.dsp[c].ratio, 2.0);
    EXPECT_DOUBLE_EQ(fx.dsp[c].wet, (30.0 * 100.0 / 63.0 / 100.0 + 1.0) / 2.0);
  }
}

// A number outside the range ends at the nearer limit. NaN compares false with both limits, so it
// needs a rule of its own and becomes the default, 1000 Hz for the cutoff. Values between knob
// positions, such as 33.25 %, are kept.
TEST(suFxPhaser, StoredValuesAreLimitedToTheirRanges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  modcheck::checkStoredLimits<suFxPhaser>({
      {1, true, 0, 0.0},
      {1, true, 2, 1.0},
      {10, false, 11.5, 11.5},
      {11, false, -12.5, -12.0},
      {10, false, nan, 0.0},
      {4, false, nan, 0.0},
      {5, true, 4, 4.0},
      {5, true, 0, 1.0},
      {5, true, 200, 6.0},
      {5, false, 3.0, 3.0},
      {6, false, 10.0, 10.0},
      {6, false, 5.0, 10.0},
      {6, false, 24000.0, 12000.0},
      {6, false, nan, 1000.0},
      {7, false, 0.0, 0.1},
      {7, false, 9.0, 8.0},
      {7, false, nan, 1.0},
      {8, false, 100.0, 10.0},
      {9, false, -1.0, 0.0},
      {9, false, 33.25, 33.25},
  });
}

TEST(suFxPhaser, StoredFormsAndCopy) {
  suFxPhaser fx;
  fx.setControl(1, 0);
  fx.setControl(2, 9);
  fx.setControl(3, -9);
  fx.setControl(4, 50);
  fx.setControl(5, 4);
  for (int id = 6; id <= 9; ++id) fx.setControl(id, 11 * id);
  modcheck::checkStoredForms(fx, {{1, suParamValue::kByte},
                                  {10, suParamValue::kDouble},
                                  {11, suParamValue::kDouble},
                                  {4, suParamValue::kDouble},
                                  {5, suParamValue::kByte},
                                  {6, suParamValue::kDouble},
                                  {7, suParamValue::kDouble},
                                  {8, suParamValue::kDouble},
                                  {9, suParamValue::kDouble}});
}

TEST(suFxPhaser, UpgradeTurnsOldGainControlsIntoHalvedDecibels) {
  modcheck::checkGainUpgrade<suFxPhaser>(10, 11);
}


// perChannel gets a factory, not a model, so that a channel can have filter state and phase of its
// own. The shared pointer lets copies of the inner function carry on with one state.
static fxkit::Reference phaserModel(const fxkit::Format& f, int stages, double cutoff, double q, double rate,
                                    double depth, double mix) {
  return modcheck::perChannel([=] {
    auto m = std::make_shared<modref::Phaser>(f.rate, stages, cutoff, q, rate, depth, mix);
    return [m](double x) { return m->run(x); };
  });
}

TEST(suFxPhaser, ProcessesLikeThePlainModel) {
  fxkit::expectReference(
      [](int) {
        auto fx = std::make_unique<suFxPhaser>();
        fx->setControl(suFxPhaser::kIdStages, 4);
        fxkit::storeDouble(*fx, 4, 55.0);
        fxkit::storeDouble(*fx, 6, 700.0);
        fxkit::storeDouble(*fx, 7, 2.5);
        fxkit::storeDouble(*fx, 8, 3.1);
        fxkit::storeDouble(*fx, 9, 75.0);
        return fx;
      },
      [](const fxkit::Format& f) { return phaserModel(f, 4, 700.0, 2.5, 3.1, 0.75, 0.55); });
  // Swept past 0.49 x the rate, where the sections hold the frequency.
  fxkit::expectReference(
      [](int) {
        // Stages stay at the default of 6, which the model is given outright. At full depth the
        // sweep asks for up to 12000 x 2 = 24000 Hz, while at a rate of 44100 Hz the hold is at
        // 21609 Hz.
        auto fx = std::make_unique<suFxPhaser>();
        fxkit::storeDouble(*fx, 4, 100.0);
        fxkit::storeDouble(*fx, 6, 12000.0);
        fxkit::storeDouble(*fx, 7, 8.0);
        fxkit::storeDouble(*fx, 8, 10.0);
        fxkit::storeDouble(*fx, 9, 100.0);
        return fx;
      },
      [](const fxkit::Format& f) { return phaserModel(f, 6, 12000.0, 8.0, 10.0, 1.0, 1.0); });
}

TEST(suFxPhaser, SharedBlockShape) {
  suFxPhaser fx;
  EXPECT_FALSE(fx.process());  // not prepared: nothing to read or write
  fxkit::expectShape(fx);
  EXPECT_FALSE(fx.process());
}

// The model runs through without a restart. The second setFormat comes before block 4; had it
// cleared the filters or the sine's phase, blocks 4 to 6 would part from the model.
TEST(suFxPhaser, SetFormatKeepsTheSectionsAndTheOscillator) {
  suFxPhaser fx;
  fx.setFormat(44100.0, 64);
  modref::Phaser model(44100.0, 6, 1000.0, 1.0, 2.0, 0.6, 0.0);
  for (unsigned seed = 1; seed <= 6; ++seed) {
    if (seed == 4) fx.setFormat(44100.0, 64);
    const std::vector<double> out = modcheck::processNoise(fx, seed);
    // The model reads the unit's input buffer after the block has run, so this also relies on
    // process leaving the inputs unchanged.
    for (int i = 0; i < 64; ++i) ASSERT_NEAR(out[i], model.run(fx.inputs[0][i]), 1e-9) << seed;
  }
}
