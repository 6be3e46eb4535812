/*
 * Checks how the analysis settings clamp what they are given, derive two factors from it and fit a
 * frequency window under the limit a sample rate sets. The setters read levelBase when they run,
 * so a test that changes the base does so before calling them. The helper that moves fields away
 * from their reset values serves both the reset test and the copy test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "suAnalysisSettings.h"

namespace {

const double kSettingsNaN = std::numeric_limits<double>::quiet_NaN();

// The order matters: levelBase comes before the two setters because they compute the factors from
// it, and changed is cleared last because fitRange sets it to 1. Width code 3 gives a width of 400
// and a rate of 8000 a limit of 4000, so the start of 700 is kept.
void settingsMakeDistinct(suAnalysisSettings& s) {
  s.levelBase = 10.0;
  s.setGain(0.5);
  s.setSensitivity(0.5);
  s.setBits(12);
  s.widthCode = 3;
  s.setRangeStart(700.0);
  s.referenceHz = 415.0;
  s.fitRange(8000.0);
  s.changed = 0;
}

// The values of new settings and of settings just reset.
void settingsExpectResetValues(const suAnalysisSettings& s) {
  EXPECT_EQ(0.0, s.gain);
  EXPECT_EQ(0.0, s.sensitivity);
  EXPECT_EQ(100.0, s.levelBase);
  EXPECT_EQ(10, s.bits);
  EXPECT_EQ(8, s.widthCode);
  EXPECT_EQ(0.0, s.rangeStart);
  EXPECT_EQ(440.0, s.referenceHz);
  EXPECT_EQ(1.0, s.gainFactor);
  EXPECT_EQ(-1.0, s.sensitivityFactor);
  EXPECT_EQ(1, s.changed);
}

}  // namespace

TEST(suAnalysisSettings, newSettingsHoldTheResetValues) {
  suAnalysisSettings s;
  settingsExpectResetValues(s);
}

TEST(suAnalysisSettings, resetRestoresValuesAndFactors) {
  suAnalysisSettings s;
  settingsMakeDistinct(s);
  EXPECT_TRUE(s.reset());
  settingsExpectResetValues(s);
}

// Gain is held to -1..1, sensitivity to 0..1 and the start to 0..20000; a NaN becomes 0 in all
// three. gainFactor is levelBase to the power of gain, sensitivityFactor is minus levelBase to the
// power of minus sensitivity: with base 100, 0.5 gives 10 and -0.1.
TEST(suAnalysisSettings, settersHoldTheirRangesAndDeriveTheFactors) {
  const struct {
    double given;
    double gain;
    double gainFactor;
    double sensitivity;
    double sensitivityFactor;
    double start;
  } cases[] = {
      {0.5, 0.5, 10.0, 0.5, -0.1, 0.5},
      {-1.0, -1.0, 0.01, 0.0, -1.0, 0.0},
      {2.0, 1.0, 100.0, 1.0, -0.01, 2.0},
      {-7.0, -1.0, 0.01, 0.0, -1.0, 0.0},
      {25000.0, 1.0, 100.0, 1.0, -0.01, 20000.0},
      {kSettingsNaN, 0.0, 1.0, 0.0, -1.0, 0.0},
  };
  for (const auto& c : cases) {
    suAnalysisSettings s;
    // Starting from values other than 0 shows that a NaN writes 0 and does not merely leave the
    // old value.
    s.setGain(0.25);
    s.setSensitivity(0.25);
    s.setRangeStart(99.0);
    EXPECT_TRUE(s.setGain(c.given)) << c.given;
    EXPECT_TRUE(s.setSensitivity(c.given)) << c.given;
    EXPECT_TRUE(s.setRangeStart(c.given)) << c.given;
    EXPECT_EQ(c.gain, s.gain) << c.given;
    EXPECT_DOUBLE_EQ(c.gainFactor, s.gainFactor) << c.given;
    EXPECT_EQ(c.sensitivity, s.sensitivity) << c.given;
    EXPECT_DOUBLE_EQ(c.sensitivityFactor, s.sensitivityFactor) << c.given;
    EXPECT_EQ(c.start, s.rangeStart) << c.given;
  }
  const struct {
    int given;
    int bits;
  } bitCases[] = {{7, 8}, {8, 8}, {10, 10}, {12, 12}, {13, 12}};
  for (const auto& c : bitCases) {
    suAnalysisSettings s;
    EXPECT_TRUE(s.setBits(c.given));
    EXPECT_EQ(c.bits, s.bits) << c.given;
  }
}

// The factors follow the stored level base, not a fixed 100.
TEST(suAnalysisSettings, factorsUseTheLevelBase) {
  suAnalysisSettings s;
  s.levelBase = 10.0;
  s.setGain(-1.0);
  s.setSensitivity(1.0);
  EXPECT_DOUBLE_EQ(0.1, s.gainFactor);
  EXPECT_DOUBLE_EQ(-0.1, s.sensitivityFactor);
}

// The start is lowered to the limit minus the width, with 0 as the floor. At 22050 with code 7
// that is 11025 - 10000 = 1025; at 8000 the limit of 4000 is below the width, so the start becomes
// 0 while the width stays 10000.
TEST(suAnalysisSettings, fitRangeKeepsTheWindowBelowHalfTheRate) {
  const struct {
    double rate;
    int widthCode;
    double start;
    double fitted;
    double width;
  } cases[] = {
      {22050.0, 7, 5000.0, 1025.0, 10000.0},  // limit 11025
      {44100.0, 7, 5000.0, 5000.0, 10000.0},  // fits below 20000
      {44100.0, 7, 15000.0, 10000.0, 10000.0},
      {96000.0, 7, 15000.0, 10000.0, 10000.0},  // limit capped at 20000
      {8000.0, 7, 0.0, 0.0, 10000.0},           // wider than the limit
      {48000.0, 8, 300.0, 0.0, 20000.0},
      {8000.0, 1, 3950.0, 3900.0, 100.0},
      {0.0, 1, 50.0, 0.0, 100.0},
      {-44100.0, 2, 50.0, 0.0, 200.0},
      {22050.0, 0, 5000.0, 0.0, 20000.0},  // unknown codes are the top point
  };
  for (const auto& c : cases) {
    suAnalysisSettings s;
    s.widthCode = c.widthCode;
    s.setRangeStart(c.start);
    s.changed = 0;
    EXPECT_TRUE(s.fitRange(c.rate)) << c.rate << " " << c.widthCode;
    EXPECT_EQ(c.fitted, s.fittedStart) << c.rate << " " << c.widthCode;
    EXPECT_EQ(c.fitted, s.rangeStart) << c.rate << " " << c.widthCode;
    EXPECT_EQ(c.width, s.rangeWidth) << c.rate << " " << c.widthCode;
    EXPECT_EQ(1, s.changed);
  }
}

// A refused rate leaves the start and the changed flag as they were.
TEST(suAnalysisSettings, fitRangeRefusesARateThatIsNoNumber) {
  const double rates[] = {kSettingsNaN, std::numeric_limits<double>::infinity()};
  for (double rate : rates) {
    suAnalysisSettings s;
    s.widthCode = 7;
    s.setRangeStart(5000.0);
    s.changed = 0;
    EXPECT_FALSE(s.fitRange(rate));
    EXPECT_EQ(5000.0, s.rangeStart);
    EXPECT_EQ(0, s.changed);
  }
}

TEST(suAnalysisSettings, copyFromTakesEveryField) {
  suAnalysisSettings a;
  settingsMakeDistinct(a);
  suAnalysisSettings b;
  EXPECT_TRUE(b.copyFrom(a));
  EXPECT_EQ(0.5, b.gain);
  EXPECT_EQ(0.5, b.sensitivity);
  EXPECT_EQ(10.0, b.levelBase);
  EXPECT_EQ(12, b.bits);
  EXPECT_EQ(3, b.widthCode);
  EXPECT_EQ(a.rangeStart, b.rangeStart);
  EXPECT_EQ(415.0, b.referenceHz);
  EXPECT_DOUBLE_EQ(std::sqrt(10.0), b.gainFactor);
  EXPECT_EQ(a.sensitivityFactor, b.sensitivityFactor);
  EXPECT_EQ(700.0, b.fittedStart);
  EXPECT_EQ(400.0, b.rangeWidth);
  EXPECT_EQ(0, b.changed);
  EXPECT_TRUE(a.copyFrom(a));
  EXPECT_EQ(12, a.bits);
}
