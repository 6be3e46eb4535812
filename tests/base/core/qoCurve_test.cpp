#include <gtest/gtest.h>

#include <cmath>

#include "qoCurve.h"

static const double kPi = 3.14159265358979323846;

TEST(qoCurve, CurveValueStraightAndBent) {
  EXPECT_NEAR(curveValue(0, 10, 0, 0, 10, 0.5), 5.0, 1e-9);
  // A positive curvature bends the curve below the line, a negative above.
  const double k = std::tan(3 * kPi / 8);
  EXPECT_NEAR(curveValue(0, 10, 0.5, 0, 10, 0.5), 10 * std::pow(0.5, k), 1e-9);
  EXPECT_NEAR(curveValue(0, 10, 0.5, 0, 10, 0.5), 1.876, 1e-3);
  EXPECT_NEAR(curveValue(0, 10, -0.5, 0, 10, 0.5), 10 - 10 * std::pow(0.5, k), 1e-9);
}

TEST(qoCurve, CurveValueEndsAndClamp) {
  EXPECT_EQ(curveValue(3, 7, 0.3, 0, 10, 0), 3);
  EXPECT_EQ(curveValue(3, 7, 0.3, 0, 10, -1), 3);
  EXPECT_EQ(curveValue(3, 7, 0.3, 0, 10, 1), 7);
  EXPECT_EQ(curveValue(3, 7, 0.3, 0, 10, 2), 7);
  // Values between the ends are kept to lo..hi.
  EXPECT_EQ(curveValue(0, 10, 0, 2, 8, 0.1), 2);
  EXPECT_EQ(curveValue(0, 10, 0, 2, 8, 0.9), 8);
}

TEST(qoCurve, CurveStepTable) {
  struct Case {
    double a, b, curv, lo, hi;
    int n, i;
    double want;
  } cases[] = {
      {0, 100, 0, 0, 100, 4, 1, 25},
      {0, 100, 0, 0, 100, 4, 4, 100},  // i = n: the end value
      {0, 100, 0, 0, 100, 4, 9, 100},  // i > n as well
      {0, 100, 0, 0, 100, -1, 2, 0},   // n < 0: the start value
      {0, 100, 0, 0, 100, 4, -1, 0},   // i < 0: the start value
      {0, 100, 0, 0, 100, 0, 0, 100},  // n = 0 never divides
      {100, 0, 0, 0, 100, 4, 1, 75},   // falling
      {0, 100, 50, 0, 100, 4, 1, 100 * std::pow(0.25, 1 / std::tan(3 * kPi / 8))},
      {100, 0, 50, 0, 100, 4, 1, 100 * std::pow(0.75, 1 / std::tan(3 * kPi / 8))},
      {0, 100, 0, 30, 60, 4, 1, 30},  // clamped
      {0, 100, 0, 30, 60, 4, 3, 60},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(curveStep(c.a, c.b, c.curv, c.lo, c.hi, c.n, c.i), c.want, 1e-9)
        << "n " << c.n << " i " << c.i << " curv " << c.curv;
}

TEST(qoCurve, CurveStepSteepestCurvatureIsAStepNotANumberFault) {
  // curv -100 makes the exponent infinite: the curve holds its start value.
  for (int i = 0; i < 4; ++i) {
    const double v = curveStep(0, 100, -100, 0, 100, 4, i);
    EXPECT_FALSE(std::isnan(v));
    EXPECT_EQ(v, 0);
  }
}

TEST(qoCurve, CurveUnitBendsTheSameWayBothDirections) {
  EXPECT_NEAR(curveUnit(0, 1, 0, 0.25), 0.25, 1e-12);
  EXPECT_NEAR(curveUnit(1, 0, 0, 0.25), 0.75, 1e-12);
  const double bent = std::pow(0.5, std::tan(3 * kPi / 8));
  EXPECT_NEAR(curveUnit(0, 1, 0.5, 0.5), bent, 1e-12);
  EXPECT_NEAR(curveUnit(1, 0, 0.5, 0.5), bent, 1e-12);
  EXPECT_EQ(curveUnit(0.2, 0.9, 0, 0), 0.2);
  EXPECT_EQ(curveUnit(0.2, 0.9, 0, 1), 0.9);
  EXPECT_EQ(curveUnit(0, 2, 0, 0.9), 1.0);  // kept to 0..1
}

TEST(qoCurve, RiseAndFall) {
  EXPECT_NEAR(curveRise(0, 0.3), 0.3, 1e-12);
  EXPECT_NEAR(curveFall(0, 0.3), 0.7, 1e-12);
  EXPECT_NEAR(curveRise(0.5, 0.5), std::pow(0.5, std::tan(kPi / 8)), 1e-12);
  EXPECT_NEAR(curveFall(0.5, 0.5), std::pow(0.5, std::tan(3 * kPi / 8)), 1e-12);
}

TEST(qoCurve, CurveSigned) {
  EXPECT_NEAR(curveSigned(0.2, 0.8, 0, 0.5), 0.5, 1e-12);
  // curv <= 0 takes the falling form: t >= 1 gives b unclamped.
  EXPECT_EQ(curveSigned(0.2, 3, -0.5, 1), 3);
  // curv > 0 takes the rising form: t <= 0 gives a.
  EXPECT_EQ(curveSigned(-2, 0.8, 0.5, 0), -2);
  EXPECT_NEAR(curveSigned(0, 1, 0.5, 0.5), std::pow(0.5, std::tan(3 * kPi / 8)), 1e-12);
  EXPECT_NEAR(curveSigned(0, 1, -0.5, 0.5), 1 - std::pow(0.5, std::tan(3 * kPi / 8)), 1e-12);
  EXPECT_EQ(curveSigned(0, 2, 0, 0.75), 1.0);  // computed values kept to 0..1
}
