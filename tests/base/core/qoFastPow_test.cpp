// The fast powers against the library's, over the ranges envelopes and
// pitch factors use and the edges where they hand over to it. The bound
// allows for the library's own error, some 1e-15 near a base of 1.
#include "qoFastPow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Relative distance, exact at 0.
double fastPowRelative(double got, double want) {
  if (got == want) return 0.0;
  if (want == 0.0) return std::fabs(got);
  return std::fabs(got - want) / std::fabs(want);
}

}  // namespace

TEST(qoFastPow, PowMatchesTheLibraryWithinItsBound) {
  // Curve positions 0 .. 1 (fine near both ends) under the exponents the
  // curvatures give, and bases and exponents well outside them.
  const double bases[] = {1e-300, 1e-9, 1e-5, 0.001, 0.0123, 0.1, 0.25, 0.5, 0.70710678, 0.7071068,
                          0.9, 0.999, 0.999999, 1.0 - 1e-12, 1.0 + 1e-12, 1.5, 2.0, 3.7, 1000.0, 1e20};
  const double exponents[] = {-40.0, -3.0, -1.0, -0.5, -1e-3, 1e-9, 0.013, 0.2, 0.5, 1.0,
                              1.7, 2.0, 3.3, 10.0, 57.0, 400.0};
  for (double x : bases)
    for (double y : exponents) {
      const double want = std::pow(x, y);
      const double bound = 1e-14 * (1.0 + std::fabs(y * std::log(x)));
      EXPECT_LE(fastPowRelative(fastPow(x, y), want), bound) << x << " ^ " << y;
    }
  // A sweep of positions, as an envelope walks them: the worst error as a
  // share of its bound.
  double worst = 0.0;
  for (int i = 1; i < 20000; ++i) {
    const double t = i / 20000.0;
    for (double e : {0.0787, 0.6, 1.0, 1.96, 12.7}) {
      const double bound = 1e-14 * (1.0 + std::fabs(e * std::log(t)));
      worst = std::fmax(worst, fastPowRelative(fastPow(t, e), std::pow(t, e)) / bound);
    }
  }
  EXPECT_LE(worst, 1.0);
}

TEST(qoFastPow, EdgesAnswerAsTheLibrary) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, y;
  } cases[] = {
      {0.0, 2.0},   {0.0, 0.5},  {-2.0, 3.0}, {-8.0, 1.0 / 3.0}, {inf, 2.0}, {2.0, inf},   {0.5, inf},
      {nan, 1.0},   {1.0, nan},  {2.0, 2000.0}, {2.0, -2000.0},  {0.5, 1100.0}, {1e-300, 3.0},
      {1e300, 2.0}, {1.0, 1e300}, {7.0, 0.0},
  };
  for (const Case& c : cases) {
    const double want = std::pow(c.x, c.y);
    const double got = fastPow(c.x, c.y);
    if (std::isnan(want))
      EXPECT_TRUE(std::isnan(got)) << c.x << " ^ " << c.y;
    else
      EXPECT_EQ(got, want) << c.x << " ^ " << c.y;
  }
}

TEST(qoFastPow, Exp2MatchesTheLibrary) {
  for (double x = -60.0; x <= 60.0; x += 0.0137)
    EXPECT_LE(fastPowRelative(fastExp2(x), std::pow(2.0, x)), 1e-15) << x;
  // Whole powers are exact; beyond 1000 and for no number, the library.
  for (int n = -1020; n <= 1020; n += 17) EXPECT_EQ(fastExp2(n), std::ldexp(1.0, n)) << n;
  EXPECT_EQ(fastExp2(1500.0), std::pow(2.0, 1500.0));
  EXPECT_EQ(fastExp2(-1500.0), 0.0);
  EXPECT_TRUE(std::isnan(fastExp2(std::numeric_limits<double>::quiet_NaN())));
}
