/*
 * Checks a partial series' starting settings, its value formula for each kind, the limits on count
 * and percent, and copying; each test builds its own objects, so none depends on another.
 */
#include "suPartialSeries.h"

#include <gtest/gtest.h>

TEST(suPartialSeries, StartsWithItsInitialSettings) {
  suPartialSeries s;
  EXPECT_EQ(0, s.kind);
  EXPECT_EQ(2.0, s.base);
  EXPECT_EQ(64, s.count);
  EXPECT_EQ(60, s.percent);
  EXPECT_EQ(1, s.enabled);
}

TEST(suPartialSeries, ValueFollowsTheKindsFormula) {
  // base goes into the series, a and b into value(): kind 1 with base 1.5 gives 220 + 220 x 0.5 x
  // 2 = 440.
  struct {
    int kind;
    double base, a, b, want;
  } cases[] = {
      {1, 2.0, 100.0, 3.0, 400.0},   // harmonic: a + a (base - 1) b
      {2, 2.0, 100.0, 3.0, 800.0},   // octave: a base^b
      {3, 2.0, 100.0, 3.0, 3200.0},  // exponential: a base^b (b + 1)
      {0, 2.0, 100.0, 3.0, 100.0},   // none
      {7, 2.0, 100.0, 3.0, 100.0},   // a damaged kind gives a too
      {-1, 2.0, 100.0, 3.0, 100.0},
      {1, 1.5, 220.0, 2.0, 440.0},
      {2, 3.0, 50.0, 0.0, 50.0},     // the first member is the base value
      {3, 3.0, 50.0, 0.0, 50.0},
      {1, 2.0, 100.0, 0.0, 100.0},
      {2, 2.0, 100.0, 0.5, 141.42135623730951},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " base " << c.base << " b " << c.b);
    suPartialSeries s;
    s.kind = c.kind;
    s.base = c.base;
    EXPECT_DOUBLE_EQ(c.want, s.value(c.a, c.b));
  }
}

TEST(suPartialSeries, SettersKeepCountAndPercentInRange) {
  // Each input goes to both setters, which hold count to 1 .. 64 and percent to 0 .. 100, so 65
  // becomes 64 and 65.
  struct {
    int in, count, percent;
  } cases[] = {{0, 1, 0}, {-5, 1, 0}, {1, 1, 1}, {64, 64, 64}, {65, 64, 65},
               {100, 64, 100}, {250, 64, 100}, {-2147483647 - 1, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    suPartialSeries s;
    EXPECT_TRUE(s.setCount(c.in));
    EXPECT_TRUE(s.setPercent(c.in));
    EXPECT_EQ(c.count, s.count);
    EXPECT_EQ(c.percent, s.percent);
  }
}

TEST(suPartialSeries, CopyFromTakesAllFiveFields) {
  suPartialSeries a, b;
  // Every value here differs from the initial one b starts with, so a field that copyFrom skipped
  // would show.
  a.kind = 3;
  a.base = 1.25;
  a.count = 7;
  a.percent = 33;
  a.enabled = 0;
  ASSERT_TRUE(b.copyFrom(a));
  EXPECT_EQ(3, b.kind);
  EXPECT_EQ(1.25, b.base);
  EXPECT_EQ(7, b.count);
  EXPECT_EQ(33, b.percent);
  EXPECT_EQ(0, b.enabled);
  // Both sides give 10 x 1.25^2 x 3 = 46.875.
  EXPECT_DOUBLE_EQ(a.value(10.0, 2.0), b.value(10.0, 2.0));
}
