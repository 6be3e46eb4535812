/*
 * Checks an equaliser section that turns a stored frequency, Q and gain into filter coefficients.
 * The setters limit and store their values; an update call for the peaking, low-shelf or
 * high-shelf shape then computes the coefficients that processSample uses. The tests therefore set
 * first, update next and filter last.
 */
#include "suEqBand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST(suEqBand, DefaultsAreALimitedFlatPeakingBand) {
  suEqBand f;
  EXPECT_EQ(f.normalisedFrequency, 0.49);
  EXPECT_EQ(f.q, 1.0);
  EXPECT_EQ(f.gainDb, 0.0);
  EXPECT_EQ(f.b0, f.a0);  // peaking at 0 dB
  EXPECT_EQ(f.b2, f.a2);
}

TEST(suEqBand, SettersLimitTheirValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each input goes to both setters, whose ranges differ: Q is held to 0.1..9 and gain to -12..12
  // dB, so 12.5 gives 9 and 12. NaN lands on the lower limit of each.
  struct Case {
    double in, q, gain;
  } cases[] = {{0.05, 0.1, 0.05}, {20.0, 9.0, 12.0}, {-30.0, 0.1, -12.0}, {3.0, 3.0, 3.0},
               {0.1, 0.1, 0.1},   {9.0, 9.0, 9.0},   {12.5, 9.0, 12.0},   {nan, 0.1, -12.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    suEqBand f;
    EXPECT_TRUE(f.setQ(c.in));
    EXPECT_TRUE(f.setGainDb(c.in));
    EXPECT_EQ(f.q, c.q);
    EXPECT_EQ(f.gainDb, c.gain);
  }
  suEqBand f;
  EXPECT_TRUE(f.setFrequency(44100.0, 5.0));
  EXPECT_EQ(f.normalisedFrequency, 10.0 / 44100.0);
  EXPECT_TRUE(f.setFrequency(44100.0, 30000.0));
  EXPECT_EQ(f.normalisedFrequency, 0.49);
  // A zero rate is refused and the fraction from the previous call stays.
  EXPECT_FALSE(f.setFrequency(0.0, 1000.0));
  EXPECT_EQ(f.normalisedFrequency, 0.49);
}

// At 0 dB every shape has b = a and passes any signal unchanged.
TEST(suEqBand, ZeroDecibelsPassesTheSignalForEveryShape) {
  std::vector<double> in(300);
  for (size_t i = 0; i < in.size(); ++i) in[i] = std::sin(i * 0.7) + (i % 5 == 0 ? 0.5 : -0.1);
  for (int shape = 0; shape < 3; ++shape) {
    for (double q : {0.1, 1.0, 9.0}) {
      SCOPED_TRACE(testing::Message() << shape << " " << q);
      suEqBand f;
      f.setFrequency(44100.0, 2500.0);
      f.setQ(q);
      f.setGainDb(0.0);
      if (shape == 0) f.updatePeaking();
      if (shape == 1) f.updateLowShelf();
      if (shape == 2) f.updateHighShelf();
      EXPECT_EQ(f.b0, f.a0);
      EXPECT_EQ(f.b1, f.a1);
      EXPECT_EQ(f.b2, f.a2);
      // The history terms cancel only up to rounding, hence a tolerance.
      for (double x : in) EXPECT_NEAR(f.processSample(x), x, 1e-12);
    }
  }
}

TEST(suEqBand, SettersOnlyStoreUntilAnUpdate) {
  suEqBand f;
  const double b0 = f.b0;
  f.setFrequency(44100.0, 1000.0);
  f.setQ(2.0);
  f.setGainDb(6.0);
  EXPECT_EQ(f.b0, b0);
  f.updatePeaking();
  EXPECT_NE(f.b0, b0);
}

TEST(suEqBand, CopyFromTakesFrequencyQAndGain) {
  suEqBand a;
  a.setFrequency(44100.0, 300.0);
  a.setQ(4.0);
  a.setGainDb(-7.5);
  a.updateLowShelf();
  // Leaves a non-zero history in a, so the silent samples below agree only if the copy carries the
  // state too.
  a.processSample(1.0);
  suEqBand b;
  EXPECT_TRUE(b.copyFrom(a));
  EXPECT_EQ(b.normalisedFrequency, 300.0 / 44100.0);
  EXPECT_EQ(b.q, 4.0);
  EXPECT_EQ(b.gainDb, -7.5);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(b.processSample(0.0), a.processSample(0.0));
}
