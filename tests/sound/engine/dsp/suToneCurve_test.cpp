/*
 * Checks a tone curve's clamped scale and the factor made from it, the independence of its copies,
 * and the zeroing of a small record of integers. The copy test changes the source after copying,
 * so a curve shared between objects would show up.
 */
#include "suToneCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "suRangeRecord.h"

TEST(suToneCurve, ScaleIsClampedAndGivesTheFactor) {
  suToneCurve fresh;
  EXPECT_EQ(fresh.name.length(), 0);
  EXPECT_EQ(fresh.scale, 0.0);
  EXPECT_EQ(fresh.flag, 1);
  EXPECT_DOUBLE_EQ(fresh.scaleFactor(), 1.0);

  // The factor is 20 to the power of the scale, so 0.5 gives the root of 20, about 4.47, and the
  // limits -1 and 1 give 0.05 and 20.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in, scale, factor;
  } cases[] = {{1.0, 1.0, 20.0},   {-1.0, -1.0, 0.05}, {2.0, 1.0, 20.0},   {-7.0, -1.0, 0.05},
               {0.5, 0.5, 4.47213595499958}, {0.0, 0.0, 1.0},
               // Not finite: the scale stays at its earlier 0.25.
               {nan, 0.25, 2.114742526881128}, {inf, 0.25, 2.114742526881128},
               {-inf, 0.25, 2.114742526881128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    suToneCurve k;
    // A known earlier value tells a refused input from a clamped one: infinity leaves 0.25 in
    // place where 2.0 becomes 1.0. The setter answers true in both cases.
    ASSERT_TRUE(k.setScale(0.25));
    EXPECT_TRUE(k.setScale(c.in));
    EXPECT_EQ(k.scale, c.scale);
    EXPECT_NEAR(k.scaleFactor(), c.factor, 1e-12);
  }
}

// The curve is an owned member: copies take its state and stay apart.
TEST(suToneCurve, CopiesHoldTheirOwnCurve) {
  suToneCurve a;
  a.name = qoStr("swell");
  ASSERT_TRUE(a.setScale(-0.5));
  a.flag = 0;
  a.curve.controller = 2;
  a.curve.shape = 1;
  ASSERT_TRUE(a.curve.setBreakPoint(0.3));
  ASSERT_TRUE(a.curve.setCurvature1(-0.4));

  suToneCurve b;
  ASSERT_TRUE(b.copyFrom(a));
  // clone() hands over ownership, which the unique_ptr takes.
  std::unique_ptr<suToneCurve> c(a.clone());
  ASSERT_TRUE(c);
  // From here on only the source changes; both copies must still hold the values from before.
  a.curve.reset();
  a.curve.setBreakPoint(0.9);
  a.setScale(1.0);
  const suToneCurve* copies[] = {&b, c.get()};
  for (const suToneCurve* copy : copies) {
    EXPECT_TRUE(copy->name == "swell");
    EXPECT_EQ(copy->scale, -0.5);
    EXPECT_EQ(copy->flag, 0);
    EXPECT_EQ(copy->curve.controller, 2);
    EXPECT_EQ(copy->curve.shape, 1);
    EXPECT_EQ(copy->curve.breakPoint, 0.3);
    EXPECT_EQ(copy->curve.curvature1, -0.4);
  }
  // Copying an object onto itself must not lose its curve.
  EXPECT_TRUE(b.copyFrom(b));
  EXPECT_EQ(b.curve.breakPoint, 0.3);
}

TEST(suRangeRecord, StartsAndResetsToZero) {
  suRangeRecord r;
  for (int32_t v : r.values) EXPECT_EQ(v, 0);
  // Every entry gets a different nonzero value, up to the int32 maximum, so one that reset misses
  // is seen.
  r.values[0] = 5;
  r.values[1] = -7;
  r.values[2] = 100;
  r.values[3] = 2147483647;
  EXPECT_TRUE(r.reset());
  for (int32_t v : r.values) EXPECT_EQ(v, 0);
}
