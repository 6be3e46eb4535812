#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// Envelopes take their curves in runs: over whole segments (attack, decay,
// release; straight and bent; 5 ms to 2 s at 22050, 44100 and 96000 Hz, run
// in pieces of 64 as a voice renders them, from before the start to past the
// end) every value lies within 1e-4 of the span of the formula's value at
// the same place t0 + k dt (curvature 1 jumps within the last bit below 1).
TEST(qoCurve, CurveValueRunFollowsTheFormula) {
  struct Segment {
    double a, b;
  } segments[] = {{0.0, 1.0}, {1.0, 0.3}, {1.0, 0.0}};
  const double curvatures[] = {-1.0, -0.9, -0.5, -0.1, 0.0, 0.3, 0.5, 0.9, 0.99, 1.0};
  const double rates[] = {22050.0, 44100.0, 96000.0};
  const double seconds[] = {0.005, 0.05, 0.5, 2.0};
  std::vector<double> out(64);
  for (const Segment& g : segments)
    for (double c : curvatures)
      for (double rate : rates)
        for (double s : seconds) {
          const double dt = 1.0 / (s * rate);
          const int total = static_cast<int>(s * rate) + 100;
          double worst = 0.0;
          int at = 0;
          for (int start = -30; start < total; start += 64) {
            const int n = 64;
            curveValueRun(g.a, g.b, c, 0.0, 1.0, start * dt, dt, out.data(), n);
            for (int k = 0; k < n; ++k) {
              const double want = curveValue(g.a, g.b, c, 0.0, 1.0, start * dt + k * dt);
              const double err = std::fabs(out[k] - want);
              if (err > worst) worst = err, at = start + k;
            }
          }
          EXPECT_LE(worst, 1e-4 * std::fabs(g.b - g.a))
              << g.a << " -> " << g.b << " curvature " << c << " at " << rate << " Hz over " << s << " s, sample " << at;
        }
  // Short runs and single values are exact where they end.
  double one = -1.0;
  curveValueRun(1.0, 0.0, 0.5, 0.0, 1.0, 0.25, 0.01, &one, 1);
  EXPECT_EQ(one, curveValue(1.0, 0.0, 0.5, 0.0, 1.0, 0.25));
  double two[2];
  curveValueRun(1.0, 0.0, 0.5, 0.0, 1.0, 0.25, 0.5, two, 2);
  EXPECT_EQ(two[0], curveValue(1.0, 0.0, 0.5, 0.0, 1.0, 0.25));
  EXPECT_EQ(two[1], curveValue(1.0, 0.0, 0.5, 0.0, 1.0, 0.75));
}
