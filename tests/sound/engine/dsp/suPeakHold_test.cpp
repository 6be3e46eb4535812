#include "suPeakHold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "suDspTestSignals.h"

namespace {

// The hold window scanned explicitly: windows of w samples start at sample
// 0, w, 2w ...; the output at n is the peak of the window before n's (0 in
// the first) or the peak of n's window so far, whichever is larger.
std::vector<double> holdScan(const std::vector<double>& x, size_t w) {
  std::vector<double> y(x.size());
  for (size_t n = 0; n < x.size(); ++n) {
    const size_t start = n / w * w;
    double v = 0.0;
    for (size_t k = start >= w ? start - w : start; k <= n; ++k) v = std::max(v, std::fabs(x[k]));
    y[n] = v;
  }
  return y;
}

}  // namespace

TEST(suPeakHold, StepFollowsTheHoldTime) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double rate, holdMs, step;
  } cases[] = {{1000.0, 4.0, 0.25}, {44100.0, 10.0, 1.0 / 441.0}, {8000.0, 0.0, 1.0},
               {8000.0, -5.0, 1.0}, {8000.0, nan, 1.0}};
  for (const Case& k : cases) {
    suPeakHold p;
    p.counter = 0.5;
    EXPECT_TRUE(p.init(k.rate, k.holdMs));
    EXPECT_DOUBLE_EQ(p.step, k.step) << k.rate << " " << k.holdMs;
    EXPECT_EQ(p.counter, 0.0);
  }
  suPeakHold p;
  ASSERT_TRUE(p.init(1000.0, 4.0));
  for (double bad : {0.0, -44100.0, nan, std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(p.init(bad, 10.0)) << bad;
    EXPECT_EQ(p.step, 0.25);
  }
}

// Windows of 4 samples (step 0.25 is exact) against the explicit scan.
TEST(suPeakHold, MatchesAWindowScan) {
  suPeakHold p;
  ASSERT_TRUE(p.init(1000.0, 4.0));
  const std::vector<double> x = dspNoise(400, 1);
  // The counter reaches 1 on the 4th sample, so the first window is 3 long;
  // the scan runs on the input shifted by one leading silent sample.
  std::vector<double> shifted(1, 0.0);
  shifted.insert(shifted.end(), x.begin(), x.end());
  const std::vector<double> ref = holdScan(shifted, 4);
  for (size_t n = 0; n < x.size(); ++n) ASSERT_EQ(p.process(x[n]), ref[n + 1]) << n;
}

TEST(suPeakHold, HoldsAndDropsAtWindowEnds) {
  suPeakHold p;
  ASSERT_TRUE(p.init(1000.0, 4.0));
  // The counter reaches 1 at samples 3, 7 and 11: windows 0..2, 3..6, 7..10.
  const double in[] = {0.1, -0.9, 0.2, 0.3, 0.1, 0.1, 0.1, 0.05, 0.05, 0.0, 0.0, 0.0};
  const double out[] = {0.1, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.3, 0.3, 0.3, 0.3, 0.05};
  for (size_t i = 0; i < sizeof in / sizeof in[0]; ++i) EXPECT_EQ(p.process(in[i]), out[i]) << i;
}

// A hold of 0 starts a new window every sample, so the output is the larger
// of the window just ended (the previous sample) and the current one.
TEST(suPeakHold, ZeroHoldStartsAWindowEverySample) {
  suPeakHold p;
  ASSERT_TRUE(p.init(44100.0, 0.0));
  const std::vector<double> x = dspNoise(200, 2);
  double previous = 0.0;
  for (double v : x) {
    ASSERT_EQ(p.process(v), std::max(previous, std::fabs(v)));
    previous = std::fabs(v);
  }
}

TEST(suPeakHold, ResetAndCopy) {
  suPeakHold p;
  ASSERT_TRUE(p.init(1000.0, 4.0));
  p.process(0.7);
  p.process(0.2);
  suPeakHold q;
  EXPECT_TRUE(q.copyFrom(p));
  EXPECT_EQ(q.held, p.held);
  EXPECT_EQ(q.counter, p.counter);
  EXPECT_EQ(q.step, p.step);
  EXPECT_EQ(q.runningMax, p.runningMax);
  for (int i = 0; i < 9; ++i) ASSERT_EQ(q.process(0.1 * i), p.process(0.1 * i));
  EXPECT_TRUE(p.reset());
  EXPECT_EQ(p.held, 0.0);
  EXPECT_EQ(p.counter, 0.0);
  EXPECT_EQ(p.runningMax, 0.0);
  EXPECT_EQ(p.step, 0.25);
  EXPECT_EQ(p.process(0.0), 0.0);
}
