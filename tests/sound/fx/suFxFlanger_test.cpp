/*
 * Checks a flanger unit, from its parameter answers to its sound, mostly through checks shared
 * with other modulation effects. Controls and stored values land in the unit's fields, and from
 * there takeParams, applyParams or preparation carries them to a processor per channel. The sound
 * is compared with a swept-delay model that gets the same settings as plain numbers. Only active
 * channels receive values, so tests that look at both processors choose two channels first.
 */
#include "suFxFlanger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "suFxModulationReference.h"
#include "suFxModulationCheck.h"


TEST(suFxFlanger, ProbeTableOfEveryParameter) {
  // Defaults between two steps read as a nearby control: feedback 80 % is 101.6 of 127 and reads
  // 102, and a delay of 5 ms in the range 1.25 to 10 is 54.4 and reads 54.
  modcheck::checkProbeTable<suFxFlanger>(modcheck::withSharedRows({
      {5, "ﾃﾞｨﾚｲ", 3, 0, 127, 54, 5.0, "5.00 ms", true},
      {6, "速度", 3, 0, 127, 1, 0.2, "0.20 Hz", true},
      {7, "深さ", 3, 0, 127, 64, 50.0, "50.00 %", true},
      {8, "ﾌｨｰﾄﾞﾊﾞｯｸ", 3, 0, 127, 102, 80.0, "80.00 %", true},
  }));
}

TEST(suFxFlanger, DescriptorIsTheCatalogueEntry) {
  modcheck::checkDescriptor<suFxFlanger>(10, 8, "Flanger");
}

TEST(suFxFlanger, UnknownIdsAnswerNeutrallyAndChangeNothing) {
  // The first list holds display ids and the second stored ids. 9 and 10 appear only in the first,
  // because as stored ids they are the two gains.
  modcheck::checkUnknownIds<suFxFlanger>({0, -1, 9, 10, 10001, 10002}, {0, 11, 12, 13, 14, 99});
}

TEST(suFxFlanger, ListsStoredIdsAndVersion) {
  modcheck::checkListed<suFxFlanger>({1, 2, 3, 4, 5, 6, 7, 8}, 0);
  suFxFlanger fx;
  EXPECT_EQ(fxkit::listedIds(fx, true), (std::vector<int>{1, 9, 10, 4, 5, 6, 7, 8}));
  EXPECT_EQ(fx.paramVersion(), 2);
}

TEST(suFxFlanger, ControlsReachBothChannelsProcessors) {
  suFxFlanger fx;
  // Has to come before the values are taken, since a mono unit leaves the second processor
  // untouched.
  fx.setChannels(2);
  EXPECT_TRUE(fx.setControl(suFxFlanger::kIdDelay, 127));
  EXPECT_TRUE(fx.setControl(suFxFlanger::kIdSpeed, 0));
  EXPECT_TRUE(fx.setControl(suFxFlanger::kIdDepth, 200));  // clamped to 127
  EXPECT_TRUE(fx.setControl(suFxFlanger::kIdFeedback, -5));  // clamped to 0
  EXPECT_TRUE(fx.setControl(4, -63));
  EXPECT_STREQ(fx.valueText(suFxFlanger::kIdDelay).text(), "10.00 ms");
  EXPECT_STREQ(fx.valueText(suFxFlanger::kIdSpeed).text(), "0.10 Hz");
  EXPECT_STREQ(fx.valueText(suFxFlanger::kIdDepth).text(), "100.00 %");
  EXPECT_STREQ(fx.valueText(suFxFlanger::kIdFeedback).text(), "0.00 %");
  EXPECT_STREQ(fx.valueText(4).text(), "D:100.00 %");
  fx.takeParams();
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    EXPECT_DOUBLE_EQ(fx.dsp[c].delayMs, 10.0);
    EXPECT_DOUBLE_EQ(fx.dsp[c].rate, 0.1);
    EXPECT_DOUBLE_EQ(fx.dsp[c].depth, 1.0);
    EXPECT_DOUBLE_EQ(fx.dsp[c].feedback, 0.0);
    EXPECT_DOUBLE_EQ(fx.dsp[c].dry, 1.0);
    EXPECT_DOUBLE_EQ(fx.dsp[c].wet, 0.0);
  }
  fx.setControl(suFxFlanger::kIdFeedback, 127);
  fx.takeParams();
  // Full feedback reaches the processor as 0.49 and not as 1, unlike depth, whose 100 % arrives as
  // 1.
  EXPECT_DOUBLE_EQ(fx.dsp[0].feedback, 0.49);
  // setStored only stores; an id the flanger does not know still pushes the
  // values on.
  fxkit::storeDouble(fx, 5, 2.5);
  EXPECT_DOUBLE_EQ(fx.dsp[1].delayMs, 10.0);
  EXPECT_TRUE(fx.setControl(42, 1));
  fx.takeParams();
  EXPECT_DOUBLE_EQ(fx.dsp[1].delayMs, 2.5);
}

TEST(suFxFlanger, MonoUnitSetsOnlyTheFirstProcessor) {
  suFxFlanger fx;
  fx.setChannels(1);
  fx.setControl(suFxFlanger::kIdDelay, 127);
  fx.takeParams();
  EXPECT_DOUBLE_EQ(fx.dsp[0].delayMs, 10.0);
  // A processor built on its own supplies the expected value, so the test holds even if the
  // default delay changes.
  EXPECT_DOUBLE_EQ(fx.dsp[1].delayMs, suDspFlanger().delayMs);
}

TEST(suFxFlanger, UpgradeTurnsOldGainControlsIntoHalvedDecibels) {
  modcheck::checkGainUpgrade<suFxFlanger>(9, 10);
}

TEST(suFxFlanger, StoredValuesAreLimitedToTheirRanges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each row gives stored id, whether it is stored as a byte, the value and the expected result.
  // Values outside a range end at the nearer bound, but NaN takes the default: 5 ms for delay, 0.2
  // Hz for speed, 80 % for feedback.
  modcheck::checkStoredLimits<suFxFlanger>({
      {1, true, 0, 0.0},
      {1, true, 1, 1.0},
      {1, true, 5, 1.0},
      {1, true, -1, 0.0},  // a signed byte: 0xFF is -1
      {9, false, 3.1415926, 3.1415926},
      {9, false, 40.0, 12.0},
      {10, false, -1e9, -12.0},
      {10, false, nan, 0.0},
      {4, false, -33.3, -33.3},
      {4, false, 250.0, 100.0},
      {4, false, nan, 0.0},
      {5, false, 1.25, 1.25},
      {5, false, 0.0, 1.25},
      {5, false, 65535.0, 10.0},
      {5, false, nan, 5.0},
      {6, false, 9.99, 9.99},
      {6, false, 0.0, 0.1},
      {6, false, nan, 0.2},
      {7, false, 100.0, 100.0},
      {7, false, 101.0, 100.0},
      {8, false, -0.5, 0.0},
      {8, false, nan, 80.0},
  });
}

TEST(suFxFlanger, StoredFormsAndCopy) {
  suFxFlanger fx;
  fx.setControl(1, 0);
  fx.setControl(2, 17);
  fx.setControl(3, -40);
  fx.setControl(4, 22);
  // Controls 50, 60, 70 and 80: the four differ from one another, so values swapped between ids
  // would be noticed.
  for (int id = 5; id <= 8; ++id) fx.setControl(id, 10 * id);
  modcheck::checkStoredForms(fx, {{1, suParamValue::kByte},
                                  {9, suParamValue::kDouble},
                                  {10, suParamValue::kDouble},
                                  {4, suParamValue::kDouble},
                                  {5, suParamValue::kDouble},
                                  {6, suParamValue::kDouble},
                                  {7, suParamValue::kDouble},
                                  {8, suParamValue::kDouble}});
}

TEST(suFxFlanger, WetOnlyUnitStoresFullyWetOnceAddressed) {
  suFxFlanger fx;
  suParamValue v(4);
  v.setDouble(-40.0);
  fx.setStored(4, v);
  fx.setWetOnly(true);
  // Until a control addresses it the stored balance applies.
  fx.setChannels(1);
  fx.applyParams();
  // The stored -40 gives (-0.4 + 1) / 2 = 0.3, so the wet-only flag alone does not change the mix.
  EXPECT_DOUBLE_EQ(fx.dsp[0].wet, 0.3);
  // Reads fully wet although the mix in use is still 0.3; the setControl that follows brings the
  // two together.
  EXPECT_EQ(fx.control(4), 63);
  fx.setControl(4, -63);
  EXPECT_STREQ(fx.valueText(4).text(), "W:100.00 %");
  EXPECT_EQ(fx.control(4), 63);
  fx.takeParams();
  EXPECT_DOUBLE_EQ(fx.dsp[0].wet, 1.0);
  EXPECT_DOUBLE_EQ(fx.dsp[0].dry, 0.0);
}

static fxkit::Reference flangerModel(const fxkit::Format& f, double delayMs, double rate, double depth,
                                     double feedback, double mix) {
  // The outer lambda runs to make a model, so each channel gets its own delay and oscillator
  // state. The inner one holds the model by shared pointer and keeps it alive as long as the
  // reference is used.
  return modcheck::perChannel([=] {
    auto m = std::make_shared<modref::SweepTaps>(f.rate, delayMs, rate, depth, feedback, mix);
    return [m](double x) { return m->run(x); };
  });
}

TEST(suFxFlanger, ProcessesLikeThePlainModel) {
  // The unit takes percentages and the model fractions: 90 % depth is 0.9, and a balance of 40 is
  // a mix of 0.4, where 0 means equal parts.
  fxkit::expectReference(
      [](int) {
        auto fx = std::make_unique<suFxFlanger>();
        fxkit::storeDouble(*fx, 4, 40.0);
        fxkit::storeDouble(*fx, 5, 3.3);
        fxkit::storeDouble(*fx, 6, 4.7);
        fxkit::storeDouble(*fx, 7, 90.0);
        fxkit::storeDouble(*fx, 8, 70.0);
        return fx;
      },
      [](const fxkit::Format& f) { return flangerModel(f, 3.3, 4.7, 0.9, 0.7, 0.4); });
  // The defaults: 5 ms, 0.2 Hz, half depth, 80 % feedback, an even mix.
  fxkit::expectReference([](int) { return std::make_unique<suFxFlanger>(); },
                         [](const fxkit::Format& f) { return flangerModel(f, 5.0, 0.2, 0.5, 0.8, 0.0); });
}

TEST(suFxFlanger, ValuesReadBeyondTheirRangesProcessLikeTheLimits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Depth is not written, so the model uses the default 50 % for it, while the other four settings
  // take their limit or their default.
  fxkit::expectReference(
      [nan](int) {
        auto fx = std::make_unique<suFxFlanger>();
        fxkit::storeDouble(*fx, 4, nan);      // like an even mix
        fxkit::storeDouble(*fx, 5, 65535.0);  // like 10 ms
        fxkit::storeDouble(*fx, 6, -3.0);     // like 0.1 Hz
        fxkit::storeDouble(*fx, 8, 1e9);      // like 100 %
        return fx;
      },
      [](const fxkit::Format& f) { return flangerModel(f, 10.0, 0.1, 0.5, 1.0, 0.0); });
}

TEST(suFxFlanger, SharedBlockShape) {
  suFxFlanger fx;
  EXPECT_FALSE(fx.process());  // not prepared: nothing to read or write
  fxkit::expectShape(fx);
  // The shape check leaves the unit released, so processing must refuse again just as it did
  // before the first preparation.
  EXPECT_FALSE(fx.process());
}

TEST(suFxFlanger, SetFormatEmptiesTheDelayAndRestartsTheOscillator) {
  suFxFlanger used;
  suFxFlanger fresh;
  for (suFxFlanger* fx : {&used, &fresh}) fx->setChannels(2);
  used.setFormat(44100.0, 256);
  // Five blocks of different noise fill the delay and move the oscillator on, so anything kept
  // across the next setFormat would make the two units differ.
  for (unsigned seed = 1; seed <= 5; ++seed) modcheck::processNoise(used, seed);
  used.setFormat(44100.0, 256);
  fresh.setFormat(44100.0, 256);
  // Both units get the same noise, seed 77, and must agree exactly, which needs an empty delay and
  // the same oscillator phase.
  EXPECT_EQ(modcheck::processNoise(used, 77), modcheck::processNoise(fresh, 77));
}
