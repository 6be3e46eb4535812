/*
 * Checks small arithmetic helpers for note lengths, rounding, integer division, layout offsets and
 * random values. Most cases sit on an edge: a zero divisor or tempo, swapped bounds, negative
 * operands or an exact half. The helpers are plain functions, and only the random one needs
 * repeated calls, since its single results cannot be predicted.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "qoNumeric.h"

TEST(qoNumeric, NoteTypeBeats) {
  // Even types double from 0.25 to 4 beats, and each odd type is 4/3 of the one before it, for
  // example 0.5 * 4/3 = 2/3. A type outside 0 to 8 counts as one beat.
  const double want[] = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 1, 4.0 / 3, 2, 8.0 / 3, 4};
  for (int type = 0; type <= 8; ++type) EXPECT_DOUBLE_EQ(noteTypeBeats(type), want[type]) << type;
  EXPECT_EQ(noteTypeBeats(-1), 1);
  EXPECT_EQ(noteTypeBeats(9), 1);
}

TEST(qoNumeric, NoteTypeSeconds) {
  EXPECT_DOUBLE_EQ(noteTypeSeconds(4, 120), 0.5);
  EXPECT_DOUBLE_EQ(noteTypeSeconds(1, 60), 1.0 / 3);
  // Type 6 is 2 beats, which at tempo 120 last one second, so the scale comes back unchanged.
  EXPECT_DOUBLE_EQ(noteTypeScaled(44100, 6, 120), 44100);
  // An unset tempo must not divide by zero.
  EXPECT_EQ(noteTypeSeconds(8, 0), 0);
  EXPECT_EQ(noteTypeScaled(44100, 8, 0), 0);
}

TEST(qoNumeric, LerpAndClamp) {
  EXPECT_EQ(lerp(0, 0, 10, 100, 5), 50);
  // x beyond x2 is extrapolated, not held at y2.
  EXPECT_EQ(lerp(0, 0, 10, 100, 20), 200);
  EXPECT_EQ(lerp(3, 7, 3, 9, 100), 7);  // x1 = x2: y1
  EXPECT_EQ(clampDouble(5, 0, 10), 5);
  EXPECT_EQ(clampDouble(-1, 0, 10), 0);
  EXPECT_EQ(clampDouble(11, 0, 10), 10);
  EXPECT_EQ(clampDouble(5, 10, 0), 10);  // lo is tested first
}

// Rounds to the nearest step of 1/resolution: 1.74 * 2 = 3.48 goes to 3, which is 1.5.
TEST(qoNumeric, FloorToResolution) {
  EXPECT_EQ(floorToResolution(0.25, 2), 0.5);  // an exact quarter rounds up
  EXPECT_EQ(floorToResolution(0.2, 2), 0);
  EXPECT_EQ(floorToResolution(0.3, 2), 0.5);
  EXPECT_EQ(floorToResolution(1.74, 2), 1.5);
  EXPECT_EQ(floorToResolution(1.74, 0), 1.74);  // no resolution, no division
}

TEST(qoNumeric, IntegerDivisions) {
  struct Case {
    int a, b, ceil, multiple;
  } cases[] = {
      {7, 2, 4, 6}, {-7, 2, -2, -6}, {6, 2, 3, 6}, {0, 5, 0, 0}, {7, -2, -2, 6}, {7, 0, 0, 0},
  };
  // The quotient is truncated toward zero and raised by one if a remainder is left, so -7 / 2
  // gives -3 and then -2. The multiple is the truncated quotient times b, here -6.
  for (const Case& c : cases) {
    EXPECT_EQ(divCeil(c.a, c.b), c.ceil) << c.a << "/" << c.b;
    EXPECT_EQ(floorToMultiple(c.a, c.b), c.multiple) << c.a << "/" << c.b;
  }
  // The step is twice the second argument: 7 falls to 4 and 9 to 8.
  EXPECT_EQ(floorToDoubleMultiple(7, 2), 4);
  EXPECT_EQ(floorToDoubleMultiple(9, 2), 8);
  EXPECT_EQ(floorToDoubleMultiple(9, 0), 0);
  // The one quotient that overflows an int must not trap.
  EXPECT_EQ(floorToMultiple(INT_MIN, -1), INT_MIN);
  divCeil(INT_MIN, -1);
}

TEST(qoNumeric, Offsets) {
  // Half of the unused part is added: 10 + 20 * (1 - 0.5) / 2 = 15. scaledOffset adds all of it:
  // 10 + 20 * 0.75 = 25.
  EXPECT_EQ(scaledOffsetHalf(10, 20, 0.5), 15);
  EXPECT_EQ(scaledOffsetHalf(10, 20, 1), 10);
  EXPECT_EQ(scaledOffset(10, 20, 0.25), 25);
  EXPECT_EQ(scaledOffset(10, 20, 1), 10);
}

TEST(qoNumeric, OrderedSpan) {
  int start = -1, length = -1;
  EXPECT_TRUE(orderedSpan(&start, &length, 3, 10));
  EXPECT_EQ(start, 3);
  EXPECT_EQ(length, 7);
  EXPECT_TRUE(orderedSpan(&start, &length, 10, 3));
  EXPECT_EQ(start, 3);
  EXPECT_EQ(length, 7);
  EXPECT_TRUE(orderedSpan(&start, &length, 4, 4));
  EXPECT_EQ(start, 4);
  EXPECT_EQ(length, 0);
}

TEST(qoNumeric, RandomSignedStaysInRange) {
  for (int k = 0; k < 2000; ++k) {
    const double v = randomSigned(10000);
    EXPECT_GE(v, -1.0);
    EXPECT_LT(v, 1.0);
  }
  EXPECT_EQ(randomSigned(1), -1.0);
  for (int k = 0; k < 50; ++k) EXPECT_LT(randomSigned(3), 1.0);  // odd n stays below 1
  EXPECT_EQ(randomSigned(0), 0.0);                               // no division by zero
}

TEST(qoNumeric, PowersOfTwo) {
  struct Case {
    int n;
    long long log2;
    int pow2;
  } cases[] = {{1, 0, 1}, {2, 1, 2}, {3, 2, 4}, {5, 2, 4}, {6, 3, 8}, {1024, 10, 1024},
               {1500, 11, 2048}, {0, 0, 1}, {-5, 0, 1}};
  // The logarithm is rounded, not the distance: 1500 lies closer to 1024, but log2 is about 10.55,
  // so 2048 is chosen.
  for (const Case& c : cases) {
    EXPECT_EQ(log2Rounded(c.n), c.log2) << c.n;
    EXPECT_EQ(nearestPow2(c.n), c.pow2) << c.n;
  }
}

TEST(qoNumeric, RoundScaled) {
  struct Case {
    int v;
    double factor;
    int want;
  } cases[] = {
      {10, 0.04, 0},   // 0.4: truncated
      {-10, 0.07, 0},  // -0.7: truncated toward zero
      {-5, 0.5, -2},   // -2.5: truncated toward zero
      {10, 0.05, 1},   // 0.5 rounds up
      {5, 0.5, 3},     // 2.5 rounds up
      {10, 0.24, 2},   // 2.4
      {10, 0.27, 3},   // 2.7
      {7, 1.0, 7},
  };
  // The wanted values fit adding 0.5 and then cutting toward zero: -0.7 becomes -0.2 and gives 0,
  // and -2.5 becomes -2.
  for (const Case& c : cases) EXPECT_EQ(roundScaled(c.v, c.factor), c.want) << c.v << " x " << c.factor;
}
