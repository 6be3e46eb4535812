/*
 * Checks the chorus unit from its knobs and stored values down to the sound it makes. Integer
 * controls and stored doubles both end in the unit's fields, and takeParams brings those values to
 * the per-channel processors, where percentages have become fractions. Control ids and stored ids
 * are separate numberings, so the tests go through both. Older layouts are converted by upgrade
 * after their values have been stored. The sound itself is compared with a plain model run beside
 * the unit.
 */
#include "suFxChorus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "suFxModulationReference.h"
#include "suFxModulationCheck.h"


TEST(suFxChorus, ProbeTableOfEveryParameter) {
  // The default control is the knob step nearest to the default value, so the two need not match
  // exactly: a depth of 80 % lies at 80 * 127 / 100 = 101.6 and shows as 102.
  modcheck::checkProbeTable<suFxChorus>(modcheck::withSharedRows({
      {5, "ﾃﾞｨﾚｲ", 3, 0, 127, 0, 10.0, "10.00 ms", true},
      {6, "速度", 3, 0, 127, 1, 0.2, "0.20 Hz", true},
      {7, "深さ", 3, 0, 127, 102, 80.0, "80.00 %", true},
      {8, "ﾘﾊﾞｰﾌﾞ", 3, 0, 127, 64, 64.0, "", false},
  }));
}

TEST(suFxChorus, DescriptorIsTheCatalogueEntry) {
  modcheck::checkDescriptor<suFxChorus>(8, 6, "Chorus");
}

TEST(suFxChorus, UnknownIdsAnswerNeutrallyAndChangeNothing) {
  modcheck::checkUnknownIds<suFxChorus>({0, -1, 9, 13, 10001}, {0, 15, 16, 99});
}

TEST(suFxChorus, ListsStoredIdsAndVersion) {
  modcheck::checkListed<suFxChorus>({1, 2, 3, 4, 5, 6, 7, 8}, 8);
  suFxChorus fx;
  // The stored ids follow their own numbering: 13 and 14 are the gains, 9 dry/wet, 10 delay, 11
  // speed and 12 depth. The reverb knob has no stored id in this list.
  EXPECT_EQ(fxkit::listedIds(fx, true), (std::vector<int>{1, 13, 14, 9, 10, 11, 12}));
  EXPECT_EQ(fx.paramVersion(), 3);
}

TEST(suFxChorus, ReverbKnobKeepsItsControlInTheBaseByte) {
  suFxChorus fx;
  fx.reverbControlEnabled = 1;
  for (int c : {0, 1, 100, 127}) {
    fx.setControl(suFxChorus::kIdReverb, c);
    EXPECT_EQ(fx.reverbControl, c);
    EXPECT_EQ(fx.control(suFxChorus::kIdReverb), c);
  }
  fx.setControl(suFxChorus::kIdReverb, 500);
  EXPECT_EQ(fx.reverbControl, 127);
  fx.setControl(suFxChorus::kIdReverb, -3);
  EXPECT_EQ(fx.reverbControl, 0);
  EXPECT_TRUE(fx.resetToDefaults());
  EXPECT_EQ(fx.reverbControl, 64);
}

TEST(suFxChorus, ControlsReachTheProcessors) {
  suFxChorus fx;
  fx.setChannels(2);
  fx.setControl(suFxChorus::kIdDelay, 127);
  fx.setControl(suFxChorus::kIdSpeed, 127);
  fx.setControl(suFxChorus::kIdDepth, 0);
  // Dry/wet is a two-sided knob whose end, 63, means 100 % wet and arrives in the processor as
  // 1.0.
  fx.setControl(4, 63);
  EXPECT_STREQ(fx.valueText(suFxChorus::kIdDelay).text(), "30.00 ms");
  EXPECT_STREQ(fx.valueText(suFxChorus::kIdSpeed).text(), "10.00 Hz");
  EXPECT_STREQ(fx.valueText(4).text(), "W:100.00 %");
  // The processors are read only after takeParams, which picks up what the setters handed over.
  fx.takeParams();
  for (int c = 0; c < 2; ++c) {
    EXPECT_DOUBLE_EQ(fx.dsp[c].delayMs, 30.0);
    EXPECT_DOUBLE_EQ(fx.dsp[c].rate, 10.0);
    EXPECT_DOUBLE_EQ(fx.dsp[c].depth, 0.0);
    EXPECT_DOUBLE_EQ(fx.dsp[c].feedback, 0.0);
    EXPECT_DOUBLE_EQ(fx.dsp[c].wet, 1.0);
  }
}

TEST(suFxChorus, StoredValuesAreLimitedToTheirRanges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Finite values outside a range go to the nearer limit, but NaN has no nearer limit and gives
  // the default: a speed of 0.05 becomes 0.1, a NaN speed becomes 0.2.
  modcheck::checkStoredLimits<suFxChorus>({
      {1, true, 1, 1.0},
      {1, true, -1, 0.0},
      {13, false, -11.75, -11.75},
      {13, false, 13.0, 12.0},
      {14, false, nan, 0.0},
      {9, false, 99.5, 99.5},
      {9, false, -101.0, -100.0},
      {10, false, 29.99, 29.99},
      {10, false, 9.0, 10.0},
      {10, false, 1e9, 30.0},
      {10, false, nan, 10.0},
      {11, false, 0.05, 0.1},
      {11, false, nan, 0.2},
      {12, false, 12.5, 12.5},
      {12, false, 1000.0, 100.0},
      {12, false, nan, 80.0},
  });
}

TEST(suFxChorus, StoredFormsAndCopy) {
  suFxChorus fx;
  fx.setControl(2, -17);
  fx.setControl(3, 40);
  fx.setControl(4, -22);
  for (int id = 5; id <= 7; ++id) fx.setControl(id, 13 * id);
  modcheck::checkStoredForms(fx, {{1, suParamValue::kByte},
                                  {13, suParamValue::kDouble},
                                  {14, suParamValue::kDouble},
                                  {9, suParamValue::kDouble},
                                  {10, suParamValue::kDouble},
                                  {11, suParamValue::kDouble},
                                  {12, suParamValue::kDouble}});
}

// The controls of the old layouts, each stored as a signed byte.
static void storeOldControls(suFxChorus& fx, const int (&controls)[9]) {
  // The array is indexed by stored id, so elements 0 and 1 are mere padding.
  for (int id = 2; id <= 8; ++id) {
    suParamValue v(id);
    // Keeps the low eight bits, so a negative control is stored in two's complement: -63 becomes
    // 0xC1.
    v.setByte(static_cast<unsigned int>(controls[id]) & 0xFFu);
    fx.setStored(id, v);
  }
}

TEST(suFxChorus, UpgradeFromVersionZeroConvertsEveryOldControl) {
  struct Case {
    int controls[9];  // by old stored id 2 .. 8
    double input, output, dryWet, delay, speed, depth;
  } cases[] = {
      // gains, dry/wet, delay 12 ms + 50 hundredths, speed 63, depth 127
      {{0, 0, 63, -63, 63, 12, 50, 63, 127}, 5.0, -5.0, 100.0, 12.5, 10.0, 100.0},
      {{0, 0, 0, 0, -63, 20, 0, -63, 0}, 0.0, 0.0, -100.0, 20.0, 0.1, 0.0},
      {{0, 0, 0, 0, 0, 15, 99, 0, 64}, 0.0, 0.0, 0.0, 15.99, 1.0, 6400.0 / 127},
      // beyond the ranges: limited after the conversion
      {{0, 0, 127, -128, 127, 5, 0, 127, -1}, 10.0 * 127 / 63 / 2, -10.0 * 128 / 63 / 2, 100.0,
       10.0, 10.0, 0.0},
      {{0, 0, 0, 0, 0, 100, 0, -128, 0}, 0.0, 0.0, 0.0, 30.0, 0.1, 0.0},
  };
  // In the first case, input control 63 means 10 dB and is then halved to 5. Delay joins two old
  // controls, 12 + 50 / 100 = 12.5 ms. Speed fits a power of ten, with -63, 0 and 63 giving 0.1, 1
  // and 10 Hz. Depth is control * 100 / 127, so 64 gives about 50.39 %.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    suFxChorus fx;
    storeOldControls(fx, c.controls);
    EXPECT_TRUE(fx.upgrade(0));
    EXPECT_NEAR(fx.inputGain, c.input, 1e-12);
    EXPECT_NEAR(fx.outputGain, c.output, 1e-12);
    EXPECT_NEAR(fx.dryWet, c.dryWet, 1e-12);
    EXPECT_NEAR(fx.delay, c.delay, 1e-12);
    EXPECT_NEAR(fx.speed, c.speed, 1e-12);
    EXPECT_NEAR(fx.depth, c.depth, 1e-12);
  }
}

TEST(suFxChorus, UpgradeFromLaterVersionsTouchesOnlyTheGains) {
  struct Case {
    int version;
    double input, output;
  } cases[] = {
      {1, 5.0, -5.0},  // from the old controls, halved
      {2, 4.0, -3.0},  // the stored decibels, halved
      {3, 8.0, -6.0},  // today's layout: as stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    suFxChorus fx;
    // Old controls and newer doubles are stored side by side, so the result tells which of them
    // the version number selected. Version 1 must take control 63 (10 dB, halved to 5) and ignore
    // the stored 8.0.
    storeOldControls(fx, {0, 0, 63, -63, 0, 0, 0, 0, 0});
    suParamValue v(13);
    v.setDouble(8.0);
    fx.setStored(13, v);
    v.setDouble(-6.0);
    fx.setStored(14, v);
    v.setDouble(21.5);
    fx.setStored(10, v);
    EXPECT_TRUE(fx.upgrade(c.version));
    EXPECT_NEAR(fx.inputGain, c.input, 1e-12);
    EXPECT_NEAR(fx.outputGain, c.output, 1e-12);
    // The old delay controls are stored as 0, so a conversion run by mistake would replace 21.5.
    EXPECT_EQ(fx.delay, 21.5);
    EXPECT_EQ(fx.dryWet, 0.0);
  }
}

static fxkit::Reference chorusModel(const fxkit::Format& f, double delayMs, double rate, double depth,
                                    double mix) {
  return modcheck::perChannel([=] {
    // Each channel gets a model of its own. The shared pointer makes copies of the returned
    // callable work on one state rather than each starting afresh.
    auto m = std::make_shared<modref::SweepTaps>(f.rate, delayMs, rate, depth, 0.0, mix);
    return [m](double x) { return m->run(x); };
  });
}

TEST(suFxChorus, ProcessesLikeThePlainModel) {
  fxkit::expectReference(
      [](int) {
        auto fx = std::make_unique<suFxChorus>();
        // Stored values are in percent while the model takes fractions: -25 becomes a mix of
        // -0.25, and a depth of 100 becomes 1.0.
        fxkit::storeDouble(*fx, 9, -25.0);
        fxkit::storeDouble(*fx, 10, 17.5);
        fxkit::storeDouble(*fx, 11, 6.3);
        fxkit::storeDouble(*fx, 12, 100.0);
        fx->reverbControlEnabled = 1;
        fx->setControl(suFxChorus::kIdReverb, 127);  // the send's level, not the chorus's
        return fx;
      },
      [](const fxkit::Format& f) { return chorusModel(f, 17.5, 6.3, 1.0, -0.25); });
  fxkit::expectReference([](int) { return std::make_unique<suFxChorus>(); },
                         [](const fxkit::Format& f) { return chorusModel(f, 10.0, 0.2, 0.8, 0.0); });
}

TEST(suFxChorus, SharedBlockShape) {
  suFxChorus fx;
  EXPECT_FALSE(fx.process());  // not prepared: nothing to read or write
  fxkit::expectShape(fx);
  EXPECT_FALSE(fx.process());
}

TEST(suFxChorus, SetFormatEmptiesTheDelayAndRestartsTheOscillator) {
  suFxChorus used;
  suFxChorus fresh;
  used.setFormat(48000.0, 128);
  for (unsigned seed = 1; seed <= 9; ++seed) modcheck::processNoise(used, seed);
  // The format is the same as before, yet setting it again must clear what the noise left behind;
  // otherwise the used unit could not match the fresh one exactly.
  used.setFormat(48000.0, 128);
  fresh.setFormat(48000.0, 128);
  EXPECT_EQ(modcheck::processNoise(used, 5), modcheck::processNoise(fresh, 5));
}

TEST(suFxChorus, CopyParamsFromTakesTheStoredValuesButNotTheReverbSend) {
  suFxChorus from;
  suFxChorus to;
  // Both units get the same type code and source, so the copy is between units of one kind. The
  // compressor's tests show a source of another kind leading to defaults instead.
  for (suFxChorus* fx : {&from, &to}) {
    fx->descriptor.typeCode = 8;
    fx->descriptor.source = qoStr("default");
    fx->setChannels(2);
  }
  from.setControl(1, 0);
  from.setControl(2, 20);
  from.setControl(4, -10);
  from.setControl(suFxChorus::kIdDelay, 100);
  from.setControl(suFxChorus::kIdSpeed, 30);
  from.setControl(suFxChorus::kIdDepth, 5);
  from.setControl(suFxChorus::kIdReverb, 3);
  to.setControl(suFxChorus::kIdReverb, 90);
  EXPECT_TRUE(to.copyParamsFrom(&from));
  EXPECT_EQ(to.power, 0);
  for (int id = 2; id <= 7; ++id) EXPECT_EQ(to.control(id), from.control(id)) << id;
  // The send keeps its own 90 rather than taking the 3, in line with its absence from the stored
  // ids.
  EXPECT_EQ(to.reverbControl, 90);
  // The copy reaches the processors at once.
  to.takeParams();
  EXPECT_DOUBLE_EQ(to.dsp[1].delayMs, from.delay);
  EXPECT_DOUBLE_EQ(to.dsp[1].rate, from.speed);
  EXPECT_DOUBLE_EQ(to.dsp[1].depth, from.depth / 100.0);
}
