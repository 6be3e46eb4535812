/*
 * Checks the low-pass section from its stored cut-off through its coefficients to the signal it
 * puts out. The cut-off is held as a fraction of the sample rate, and the setters change that
 * fraction alone. updateCoefficients then derives a0 to b2, which processSample combines with the
 * history of past samples. Tests of the output therefore set, update and then process.
 */
#include "suLowPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const double kPi = 3.14159265358979323846;
}

TEST(suLowPass, DefaultsAreTheLimitedCutoffAndQOne) {
  suLowPass f;
  // 0.8 is beyond the Nyquist frequency; the section keeps 0.49.
  EXPECT_EQ(f.normalisedCutoff, 0.49);
  EXPECT_EQ(f.q, 1.0);
  EXPECT_GT(f.a0, 0.0);  // the constructor computed coefficients
  EXPECT_EQ(f.x1, 0.0);
}

TEST(suLowPass, SetCutoffLimitsToTenHertzAndFortyNinePercentOfTheRate) {
  struct Case {
    double rate, hz, fraction;
  } cases[] = {
      {44100.0, 5.0, 10.0 / 44100.0},
      {44100.0, -100.0, 10.0 / 44100.0},
      {44100.0, 30000.0, 0.49},
      {44100.0, 21609.0, 21609.0 / 44100.0},
      {44100.0, 1000.0, 1000.0 / 44100.0},
      {48000.0, 11025.0, 11025.0 / 48000.0},
      {44100.0, std::numeric_limits<double>::quiet_NaN(), 10.0 / 44100.0},
      // Below 10 / 0.49 Hz the upper limit wins.
      {10.0, 5.0, 0.49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    suLowPass f;
    EXPECT_TRUE(f.setCutoff(c.rate, c.hz));
    EXPECT_DOUBLE_EQ(f.normalisedCutoff, c.fraction);
  }
}

TEST(suLowPass, SetCutoffRefusesARateWithoutAValue) {
  for (double rate : {0.0, -44100.0, std::numeric_limits<double>::quiet_NaN()}) {
    suLowPass f;
    // Moves the cut-off off its default of 0.49, which is also the upper limit, so a refused call
    // that clamped instead would show.
    f.setNormalisedCutoff(0.2);
    EXPECT_FALSE(f.setCutoff(rate, 1000.0));
    EXPECT_EQ(f.normalisedCutoff, 0.2);
  }
}

TEST(suLowPass, SetNormalisedCutoffLimitsToZeroAndFortyNine) {
  struct Case {
    double in, stored;
  } cases[] = {{1.5, 0.49}, {0.5, 0.49}, {0.49, 0.49}, {0.3, 0.3}, {0.0001, 0.0001},
               {0.0, 0.0},  {-0.2, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    suLowPass f;
    EXPECT_TRUE(f.setNormalisedCutoff(c.in));
    EXPECT_EQ(f.normalisedCutoff, c.stored);
  }
}

TEST(suLowPass, SettersOnlyStoreUntilTheUpdate) {
  suLowPass f;
  const double b0 = f.b0;
  f.setCutoff(44100.0, 1000.0);
  EXPECT_EQ(f.b0, b0);
  f.updateCoefficients();
  EXPECT_NE(f.b0, b0);
}

TEST(suLowPass, CoefficientsFollowTheCookbookUnnormalised) {
  for (double fraction : {0.01, 0.125, 0.25, 0.49}) {
    SCOPED_TRACE(fraction);
    suLowPass f;
    f.setNormalisedCutoff(fraction);
    EXPECT_TRUE(f.updateCoefficients());
    // With Q at 1, alpha is sin(w) / 2. A fraction of 0.25 gives w = pi / 2, so a0 is 1.5 and b0
    // is 0.5.
    const double w = 2.0 * kPi * fraction, c = std::cos(w), alpha = std::sin(w) / 2.0;
    EXPECT_DOUBLE_EQ(f.a0, 1.0 + alpha);
    EXPECT_DOUBLE_EQ(f.a1, -2.0 * c);
    EXPECT_DOUBLE_EQ(f.a2, 1.0 - alpha);
    EXPECT_DOUBLE_EQ(f.b0, (1.0 - c) / 2.0);
    EXPECT_DOUBLE_EQ(f.b1, 1.0 - c);
    EXPECT_DOUBLE_EQ(f.b2, (1.0 - c) / 2.0);
  }
}

// Behaviour, not formula: unit gain at DC, a stop far above the cut-off,
// and the changed coefficients leave the history alone.
TEST(suLowPass, PassesDcAndStopsNyquist) {
  suLowPass f;
  f.setCutoff(44100.0, 1000.0);
  f.updateCoefficients();
  double dc = 0.0;
  // The many samples let the start-up transient die away before the last output is compared.
  for (int i = 0; i < 5000; ++i) dc = f.processSample(1.0);
  EXPECT_NEAR(dc, 1.0, 1e-9);

  const double y1 = f.y1;
  f.setCutoff(44100.0, 2000.0);
  f.updateCoefficients();
  EXPECT_EQ(f.y1, y1);

  f.reset();
  double peak = 0.0;
  // Alternating signs make a tone at half the sample rate; the peak is taken after sample 4000,
  // once the filter has settled.
  for (int i = 0; i < 5000; ++i) {
    double y = f.processSample(i % 2 ? 1.0 : -1.0);
    if (i > 4000) peak = std::fmax(peak, std::fabs(y));
  }
  EXPECT_LT(peak, 0.01);
}
