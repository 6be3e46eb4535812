#include "suBandPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

TEST(suBandPass, DefaultsAreTheLimitedCentreAndFiniteCoefficients) {
  suBandPass f;
  // 0.5 would give sin w = 0 and a bandwidth term 0 / 0.
  EXPECT_EQ(f.normalisedCentre, 0.49);
  EXPECT_EQ(f.relativeBandwidth, 1.0);
  for (double v : {f.a0, f.a1, f.a2, f.b0, f.b1, f.b2}) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(f.b1, 0.0);
  EXPECT_EQ(f.b2, -f.b0);
}

TEST(suBandPass, SetBandLimitsTheCentreAndDividesTheWidthByIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double rate, centre, width, fraction, relative;
  } cases[] = {
      {44100.0, 1000.0, 100.0, 1000.0 / 44100.0, 0.1},
      {44100.0, 5.0, 20.0, 10.0 / 44100.0, 2.0},            // the width over the limited centre
      {44100.0, 30000.0, 21609.0, 0.49, 1.0},
      {8000.0, 440.0, 0.0, 440.0 / 8000.0, 1e-9},          // a zero width is held at the floor
      {8000.0, 440.0, -50.0, 440.0 / 8000.0, 1e-9},        // a negative one too
      {8000.0, 440.0, nan, 440.0 / 8000.0, 1e-9},
      {8000.0, 10.0, 1e9, 10.0 / 8000.0, 1e6},
      // The filter stage's narrowest band is kept as it is.
      {44100.0, 20000.0, 0.01, 20000.0 / 44100.0, 0.01 / 20000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centre << " " << c.width);
    suBandPass f;
    EXPECT_TRUE(f.setBand(c.rate, c.centre, c.width));
    EXPECT_EQ(f.normalisedCentre, c.fraction);
    EXPECT_DOUBLE_EQ(f.relativeBandwidth, c.relative);
    EXPECT_TRUE(f.updateCoefficients());
    for (double v : {f.a0, f.a1, f.a2, f.b0}) EXPECT_TRUE(std::isfinite(v));
    // Both poles inside the unit circle: |a2 / a0| < 1 with a0 > 0.
    EXPECT_GT(f.a0, 0.0);
    EXPECT_LT(std::fabs(f.a2 / f.a0), 1.0);
  }
  for (double rate : {0.0, -1.0, nan}) {
    suBandPass f;
    EXPECT_FALSE(f.setBand(rate, 1000.0, 100.0));
    EXPECT_EQ(f.normalisedCentre, 0.49);
    EXPECT_EQ(f.relativeBandwidth, 1.0);
  }
}

TEST(suBandPass, SetBandOnlyStoresUntilTheUpdate) {
  suBandPass f;
  const double b0 = f.b0;
  f.setBand(44100.0, 1000.0, 200.0);
  EXPECT_EQ(f.b0, b0);
  f.updateCoefficients();
  EXPECT_NE(f.b0, b0);
}

TEST(suBandPass, CopyFromTakesCentreAndWidth) {
  suBandPass a;
  a.setBand(48000.0, 2000.0, 500.0);
  a.updateCoefficients();
  a.processSample(1.0);
  suBandPass b;
  EXPECT_TRUE(b.copyFrom(a));
  EXPECT_EQ(b.normalisedCentre, a.normalisedCentre);
  EXPECT_EQ(b.relativeBandwidth, 0.25);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(b.processSample(0.0), a.processSample(0.0));
}

// The narrowest and widest bands at both ends of the centre range stay
// finite and bounded on noise (a fifth of a second at each rate).
TEST(suBandPass, ExtremeWidthsStayStable) {
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  for (double rate : {8000.0, 44100.0, 96000.0, 192000.0}) {
    for (double centre : {10.0, 0.49 * rate}) {
      for (double relative : {1e-9, 1e-3, 1.0, 50.0, 1e6}) {
        SCOPED_TRACE(testing::Message() << rate << " " << centre << " " << relative);
        suBandPass f;
        f.setBand(rate, centre, relative * centre);
        f.updateCoefficients();
        EXPECT_LT(std::fabs(f.a2 / f.a0), 1.0);
        double peak = 0.0;
        for (int i = 0; i < (int)rate / 5; ++i) {
          const double y = f.processSample(d(gen));
          ASSERT_TRUE(std::isfinite(y));
          peak = std::fmax(peak, std::fabs(y));
        }
        EXPECT_LT(peak, 10.0);
      }
    }
  }
}
