/*
 * Checks a unit that runs a low-pass and then a high-pass per channel, each with its own switch
 * and cut-off. Values arrive as controls or as stored values that upgrade converts, and takeParams
 * carries them to the filter sections. The signal tests build a plain chain of reference filters
 * with the same cut-offs and switches and compare it with the unit block by block. Resonance has
 * ids and fields but is held at zero throughout.
 */
#include "suFxFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "suBiquadReference.h"
#include "suFxTestKit.h"
#include "suParamValue.h"

namespace {

// Low-pass, then high-pass on its output: the low-pass on, the high-pass off.
std::shared_ptr<suBiquadChain> filterChain(double rate, double lowHz, double highHz) {
  auto chain = std::make_shared<suBiquadChain>();
  for (int c = 0; c < 2; ++c) {
    // Sections are indexed by channel and then by stage, so each channel has its own filter
    // history. The on flags are per stage and apply to both channels.
    chain->section[c][0].lowPass(rate, lowHz);
    chain->section[c][1].highPass(rate, highHz);
  }
  chain->on[0] = true;
  return chain;
}

}  // namespace

TEST(suFxFilter, DescriptorAndConstruction) {
  suFxFilter f;
  EXPECT_EQ(12, f.descriptor.typeCode);
  EXPECT_EQ(10, f.descriptor.catalogCode);
  EXPECT_STREQ("Filter", f.descriptor.longName.text());
  EXPECT_STREQ("Filter", f.descriptor.shortName.text());
  EXPECT_STREQ("default", f.descriptor.source.text());
  EXPECT_EQ(3, f.paramVersion());
  EXPECT_TRUE(f.capabilityFlag());
  // The low-pass on at 2640 Hz, the high-pass off.
  EXPECT_EQ(1, f.switchValue(suFxFilter::kIdLowPass));
  EXPECT_EQ(0, f.switchValue(suFxFilter::kIdHighPass));
  EXPECT_DOUBLE_EQ(2640.0, f.lowPassCutoff);
  EXPECT_DOUBLE_EQ(3520.0, f.highPassCutoff);
  const int roles[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 0}};
  for (const auto& r : roles) EXPECT_EQ(r[1], f.paramForRole(r[0])) << r[0];
}

TEST(suFxFilter, ParameterTable) {
  // The cut-offs run from 200 to 8000 Hz over 127 steps, and the defaults lie between steps: (2640
  // - 200) / 7800 x 127 is 39.7 and reads 40, while 3520 Hz gives 54.06 and reads 54.
  const suFxProbe rows[] = {
      {1, "Power", 6, 0, 1, 1, 1.0, "", "OFF", "ON"},
      {2, "入力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, "+0.00 dB", nullptr, nullptr},
      {3, "出力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, "+0.00 dB", nullptr, nullptr},
      {4, "LPF", 6, 0, 1, 1, 1.0, "", "OFF", "ON"},
      {5, "ｶｯﾄｵﾌ", 3, 0, 127, 40, 2640.0, "2640.00 Hz", nullptr, nullptr},
      {6, "ﾚｿﾞﾅﾝｽ", 3, -63, 63, 0, 0.0, "0.00 %", nullptr, nullptr},
      {7, "HPF", 6, 0, 1, 0, 0.0, "", "OFF", "ON"},
      {8, "ｶｯﾄｵﾌ", 3, 0, 127, 54, 3520.0, "3520.00 Hz", nullptr, nullptr},
      {9, "ﾚｿﾞﾅﾝｽ", 3, -63, 63, 0, 0.0, "0.00 %", nullptr, nullptr},
      {0, "", 0, 0, 0, 0, 0.0, "", nullptr, nullptr},
      {10, "", 0, 0, 0, 0, 0.0, "", nullptr, nullptr},
  };
  suFxFilter f;
  suFxCheckProbes(f, rows, sizeof rows / sizeof rows[0]);
}

TEST(suFxFilter, ListsAreTheSameWhateverTheFlags) {
  // Both resonances are left out, display ids 6 and 9 and stored ids 8 and 11, although the unit
  // still answers for them when asked directly.
  const std::vector<int> display = {1, 2, 3, 4, 5, 7, 8};
  const std::vector<int> stored = {1, 12, 13, 6, 7, 9, 10};
  for (int flags = 0; flags < 4; ++flags) {
    suFxFilter f;
    f.setWetOnly(flags & 1);
    f.reverbControlEnabled = (flags & 2) ? 1 : 0;
    EXPECT_EQ(display, fxkit::listedIds(f, false)) << flags;
    EXPECT_EQ(stored, fxkit::listedIds(f, true)) << flags;
  }
}

TEST(suFxFilter, ResonanceStaysZeroWhateverIsWritten) {
  suFxFilter f;
  f.setControl(suFxFilter::kIdLowPassResonance, 63);
  EXPECT_EQ(0.0, f.lowPassResonance);
  EXPECT_EQ(0, f.control(suFxFilter::kIdLowPassResonance));
  EXPECT_STREQ("0.00 %", f.valueText(suFxFilter::kIdLowPassResonance).text());
  fxkit::storeDouble(f, 8, 55.0);
  fxkit::storeDouble(f, 11, -55.0);
  f.upgrade(3);
  EXPECT_EQ(0.0, f.lowPassResonance);
  EXPECT_EQ(0.0, f.highPassResonance);
  suParamValue v(11);
  // Id 11 is not in the stored list, yet asking for it still yields a double, and that double is
  // zero despite the -55 written above.
  f.getStored(11, v);
  EXPECT_EQ(suParamValue::kDouble, v.typeCode);
  EXPECT_EQ(0.0, v.getDouble());
}

TEST(suFxFilter, SwitchesAreStoredWithoutApplyingKnobsApplyAtOnce) {
  suFxFilter f;
  f.setChannels(2);
  f.setFormat(44100.0, 64);
  // A switch does not re-apply: a cut-off written into the field behind
  // the unit's back stays out of the sections.
  f.lowPassCutoff = 441.0;
  // Any control other than 0 turns a switch on, so 7 reads back as 1.
  f.setControl(suFxFilter::kIdHighPass, 7);
  EXPECT_EQ(1, f.switchValue(suFxFilter::kIdHighPass));
  f.takeParams();
  EXPECT_DOUBLE_EQ(2640.0 / 44100.0, f.lowPass[0].normalisedCutoff);
  // An unknown id does.
  f.setControl(55, 1);
  f.takeParams();
  // The unknown id pushed the 441 Hz from the field to both channels: 441 / 44100 = 0.01.
  EXPECT_DOUBLE_EQ(0.01, f.lowPass[1].normalisedCutoff);
  f.setControl(suFxFilter::kIdHighPassCutoff, 127);
  EXPECT_DOUBLE_EQ(8000.0, f.highPassCutoff);
  EXPECT_STREQ("8000.00 Hz", f.valueText(suFxFilter::kIdHighPassCutoff).text());
  f.takeParams();
  EXPECT_DOUBLE_EQ(8000.0 / 44100.0, f.highPass[0].normalisedCutoff);
  EXPECT_DOUBLE_EQ(8000.0 / 44100.0, f.highPass[1].normalisedCutoff);
  f.setControl(suFxFilter::kIdLowPassCutoff, -9);
  EXPECT_DOUBLE_EQ(200.0, f.lowPassCutoff);
  EXPECT_EQ(0, f.control(suFxFilter::kIdLowPassCutoff));
}

TEST(suFxFilter, ReadValuesAreLimitedToTheRangesAndKeptInside) {
  struct Case {
    int stored;
    double in;
    // A pointer to a member of the base class converts to one of the derived class, so the gains
    // from suFx fit in the same table as the filter's own cut-offs.
    double suFxFilter::*field;
    double out;
  } cases[] = {
      {7, 1e9, &suFxFilter::lowPassCutoff, 8000.0},
      {7, 0.0, &suFxFilter::lowPassCutoff, 200.0},
      {7, NAN, &suFxFilter::lowPassCutoff, 2640.0},
      {7, 1234.5678, &suFxFilter::lowPassCutoff, 1234.5678},
      {10, -INFINITY, &suFxFilter::highPassCutoff, 200.0},
      {10, NAN, &suFxFilter::highPassCutoff, 3520.0},
      {12, NAN, &suFx::inputGain, 0.0},
      {13, 99.0, &suFx::outputGain, 12.0},
      {13, -0.125, &suFx::outputGain, -0.125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    suFxFilter f;
    fxkit::storeDouble(f, c.stored, c.in);
    f.upgrade(3);
    EXPECT_EQ(c.out, f.*c.field);
  }
  suFxFilter f;
  fxkit::storeByte(f, 9, 3);
  f.upgrade(3);
  EXPECT_EQ(1, f.switchValue(suFxFilter::kIdHighPass));
  EXPECT_TRUE(fxkit::storeDouble(f, 5, 1.0));  // an id of no layout
  EXPECT_DOUBLE_EQ(2640.0, f.lowPassCutoff);
}

TEST(suFxFilter, UpgradeFromOlderLayouts) {
  struct Case {
    // The layout 0 rows fit 2640 + 10^(c / 21) Hz: control 63 adds 1000, 0 adds 1 and -63 adds
    // 0.001. Control 127 would add over a million and is limited to 8000 Hz.
    int version, cutoffControl;
    double cutoff, in, out;
  } cases[] = {
      // Layout 0: the cut-off from its control; gains from the controls, halved.
      {0, 63, 3640.0, 5.0, -10.0 * 21 / 63 / 2},
      {0, 0, 2641.0, 5.0, -10.0 * 21 / 63 / 2},
      {0, 127, 8000.0, 5.0, -10.0 * 21 / 63 / 2},
      {0, -63, 2640.001, 5.0, -10.0 * 21 / 63 / 2},
      // Layout 1: the cut-off as read; gains from the controls, halved.
      {1, 63, 1500.0, 5.0, -10.0 * 21 / 63 / 2},
      // Layout 2: the doubles, halved.
      {2, 63, 1500.0, 4.0, -12.0},
      // Layout 3: as read, limited.
      {3, 63, 1500.0, 8.0, -12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.cutoffControl);
    suFxFilter f;
    fxkit::storeByte(f, 4, c.cutoffControl);
    fxkit::storeByte(f, 2, 63);
    fxkit::storeByte(f, 3, -21);
    fxkit::storeDouble(f, 7, 1500.0);
    fxkit::storeDouble(f, 12, 8.0);
    // Beyond the range on purpose: layout 2 halves it to -15 dB and layout 3 leaves it at -30, and
    // both must end at the -12 dB limit.
    fxkit::storeDouble(f, 13, -30.0);
    f.upgrade(c.version);
    EXPECT_NEAR(c.cutoff, f.lowPassCutoff, 1e-9);
    EXPECT_NEAR(c.in, f.inputGain, 1e-12);
    EXPECT_NEAR(c.out, f.outputGain, 1e-12);
  }
}

TEST(suFxFilter, ProcessFollowsThePlainReference) {
  struct Switches {
    bool low, high;
  } switches[] = {{true, false}, {true, true}, {false, true}, {false, false}};
  for (const Switches& s : switches) {
    SCOPED_TRACE(testing::Message() << s.low << s.high);
    fxkit::expectReference(
        [&s](int) {
          auto f = std::make_unique<suFxFilter>();
          f->setControl(suFxFilter::kIdLowPass, s.low);
          f->setControl(suFxFilter::kIdHighPass, s.high);
          f->setControl(suFxFilter::kIdHighPassCutoff, 10);
          // Passes ownership on as a base class pointer, which fixes the return type that the
          // lambda deduces.
          return std::unique_ptr<suFx>(f.release());
        },
        [&s](const fxkit::Format& f) {
          // The high-pass cut-off is worked out here independently of the unit: control 10 is 200
          // + 7800 x 10 / 127, about 814 Hz.
          auto chain = filterChain(f.rate, 2640.0, 200.0 + 7800.0 * 10 / 127);
          // Overrides both flags, because filterChain returns with the low-pass on.
          chain->on[0] = s.low;
          chain->on[1] = s.high;
          return suChainReference(chain);
        },
        // Both off copies the input sample for sample.
        1, (!s.low && !s.high) ? 0.0 : 1e-9);
  }
}

TEST(suFxFilter, ValuesReadBeyondTheRangesProcessLikeTheBounds) {
  // A cut-off of 1e9 Hz and no number at all, read from a file: the unit
  // processes as with 8000 Hz and the default high-pass cut-off.
  suFxFilter f;
  f.setChannels(2);
  fxkit::storeDouble(f, 7, 1e9);
  fxkit::storeByte(f, 9, 1);
  fxkit::storeDouble(f, 10, NAN);
  fxkit::storeDouble(f, 12, NAN);
  f.upgrade(3);
  f.setFormat(48000.0, 64);
  EXPECT_EQ(0.0, f.inputGain);
  auto chain = filterChain(48000.0, 8000.0, 3520.0);
  chain->on[1] = true;
  fxkit::Reference reference = suChainReference(chain);
  // Four blocks are just enough: three of noise, then the one whose first frame, 192, holds the
  // impulse.
  EXPECT_TRUE(fxkit::runAgainst(f, fxkit::noiseThenImpulse(4, 3 * 64), reference, 4));
}

TEST(suFxFilter, SharesTheProcessingShape) {
  suFxFilter f;
  fxkit::expectShape(f);
}

TEST(suFxFilter, AFormatAgainKeepsTheSectionsHistory) {
  // release and prepare resize the blocks only: the sections go on from
  // where they stood, as one long signal would.
  suFxFilter f;
  f.setChannels(2);
  f.setControl(suFxFilter::kIdHighPass, 1);
  f.setFormat(44100.0, 64);
  auto chain = filterChain(44100.0, 2640.0, 3520.0);
  chain->on[1] = true;
  fxkit::Reference reference = suChainReference(chain);
  fxkit::Source noise = fxkit::noiseSource(11);
  // The last argument is the frame at which the noise starts. This run uses frames 0 to 127, so
  // the next one begins at 2 x 64.
  ASSERT_TRUE(fxkit::runAgainst(f, noise, reference, 2, 1e-9, 0));
  f.setFormat(44100.0, 256);
  // The same reference goes on with the history of the first run. Had the unit cleared its
  // sections at the new block size, the two would part from the first frames on.
  EXPECT_TRUE(fxkit::runAgainst(f, noise, reference, 2, 1e-9, 2 * 64));
}
