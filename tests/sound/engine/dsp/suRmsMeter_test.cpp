#include "suRmsMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "suDspTestSignals.h"

namespace {

// The RMS of the w samples ending at n, samples before 0 counting as 0.
double rmsScan(const std::vector<double>& x, size_t n, size_t w) {
  long double s = 0.0L;
  for (size_t k = 0; k < w && k <= n; ++k) s += (long double)x[n - k] * x[n - k];
  return double(std::sqrt(s / w));
}

}  // namespace

TEST(suRmsMeter, AWindowOfFourOnes) {
  suRmsMeter m;
  ASSERT_TRUE(m.init(1000.0, 0.01));
  ASSERT_TRUE(m.setWindow(1000.0, 4.0));
  EXPECT_EQ(m.windowLength, 4.0);
  const double expected[] = {0.5, std::sqrt(0.5), std::sqrt(0.75), 1.0, 1.0};
  for (double e : expected) EXPECT_DOUBLE_EQ(m.process(1.0), e);
  EXPECT_EQ(m.rms, 1.0);
}

// Windows of 0 samples or beyond the 10-sample ring are kept to 1 .. 10.
TEST(suRmsMeter, WindowIsKeptToTheRing) {
  const double inf = std::numeric_limits<double>::infinity();
  const double cases[][2] = {{0.0, 1.0},  {-5.0, 1.0},  {0.5, 1.0},   {1.0, 1.0},
                             {4.0, 4.0},  {4.9, 4.0},   {10.0, 10.0}, {50.0, 10.0},
                             {inf, 10.0}, {-inf, 1.0},  {std::numeric_limits<double>::quiet_NaN(), 1.0}};
  for (const auto& k : cases) {
    suRmsMeter m;
    ASSERT_TRUE(m.init(1000.0, 0.01));
    EXPECT_TRUE(m.setWindow(1000.0, k[0]));
    EXPECT_EQ(m.windowLength, k[1]) << k[0];
  }
  suRmsMeter m;
  ASSERT_TRUE(m.init(1000.0, 0.01));
  EXPECT_EQ(m.windowLength, 10.0);  // the whole ring until setWindow
  // A new ring keeps the window as far as it fits.
  ASSERT_TRUE(m.setWindow(1000.0, 6.0));
  ASSERT_TRUE(m.init(1000.0, 0.02));
  EXPECT_EQ(m.windowLength, 6.0);
  ASSERT_TRUE(m.init(1000.0, 0.004));
  EXPECT_EQ(m.windowLength, 4.0);
  const double expected[] = {0.5, std::sqrt(0.5), std::sqrt(0.75), 1.0, 1.0};
  for (double e : expected) EXPECT_DOUBLE_EQ(m.process(1.0), e);
}

// The running sum against a scan of the window, for windows from one
// sample to the whole ring and asked-for windows beyond it.
TEST(suRmsMeter, MatchesAWindowScan) {
  const std::vector<double> x = dspNoise(20000, 1);
  struct Case {
    double ms;
    size_t w;
  } cases[] = {{0.0, 1}, {0.02, 1}, {0.16, 7}, {10.0, 441}, {100.0, 4410}, {500.0, 4410}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ms);
    suRmsMeter m;
    ASSERT_TRUE(m.init(44100.0, 0.1));
    ASSERT_TRUE(m.setWindow(44100.0, k.ms));
    ASSERT_EQ(m.windowLength, double(k.w));
    for (size_t n = 0; n < x.size(); ++n) {
      const double ref = rmsScan(x, n, k.w);
      ASSERT_NEAR(m.process(x[n]), ref, 1e-12 * (1.0 + ref)) << n;
    }
  }
}

// A window changed in mid-stream takes the squares already in the ring.
TEST(suRmsMeter, AChangedWindowStartsRight) {
  const std::vector<double> x = dspNoise(3000, 2);
  suRmsMeter m;
  ASSERT_TRUE(m.init(1000.0, 1.0));
  ASSERT_TRUE(m.setWindow(1000.0, 500.0));
  size_t n = 0;
  for (; n < 1500; ++n) m.process(x[n]);
  ASSERT_TRUE(m.setWindow(1000.0, 20.0));
  for (; n < 2000; ++n) ASSERT_NEAR(m.process(x[n]), rmsScan(x, n, 20), 1e-12) << n;
  ASSERT_TRUE(m.setWindow(1000.0, 700.0));
  for (; n < 3000; ++n) ASSERT_NEAR(m.process(x[n]), rmsScan(x, n, 700), 1e-12) << n;
}

// Loud samples leaving the window never drive the sum below 0.
TEST(suRmsMeter, SilenceAfterLoudnessIsNeverNaN) {
  suRmsMeter m;
  ASSERT_TRUE(m.init(44100.0, 0.01));
  ASSERT_TRUE(m.setWindow(44100.0, 3.0));
  const std::vector<double> x = dspNoise(1000, 3);
  for (double v : x) m.process(v * 1e6);
  for (int i = 0; i < 1000; ++i) {
    const double r = m.process(0.0);
    ASSERT_FALSE(std::isnan(r)) << i;
    ASSERT_GE(m.sumSquares, 0.0);
  }
  EXPECT_LT(m.rms, 1e-2);
}

TEST(suRmsMeter, WithoutARingNothingHappens) {
  suRmsMeter m;
  EXPECT_FALSE(m.setWindow(44100.0, 10.0));
  EXPECT_EQ(m.process(0.8), 0.0);
  EXPECT_EQ(m.windowLength, 0.0);
  ASSERT_TRUE(m.init(44100.0, 0.01));
  m.release();
  EXPECT_EQ(m.process(0.8), 0.0);
}

TEST(suRmsMeter, ResetClearAndCopy) {
  const std::vector<double> x = dspNoise(300, 4);
  suRmsMeter m;
  ASSERT_TRUE(m.init(1000.0, 0.1));
  ASSERT_TRUE(m.setWindow(1000.0, 30.0));
  for (size_t n = 0; n < 200; ++n) m.process(x[n]);
  suRmsMeter c;
  ASSERT_TRUE(c.init(1000.0, 0.1));
  EXPECT_TRUE(c.copyFrom(m));
  EXPECT_EQ(c.windowLength, 30.0);
  EXPECT_EQ(c.sumSquares, m.sumSquares);
  EXPECT_EQ(c.rms, m.rms);
  for (size_t n = 200; n < 300; ++n) ASSERT_EQ(c.process(x[n]), m.process(x[n])) << n;

  EXPECT_TRUE(m.reset());
  EXPECT_EQ(m.sumSquares, 0.0);
  EXPECT_EQ(m.rms, 0.0);
  EXPECT_EQ(m.windowLength, 30.0);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(m.process(0.0), 0.0);
  EXPECT_TRUE(c.clear());
  EXPECT_EQ(c.sumSquares, 0.0);
  EXPECT_EQ(c.process(2.0), std::sqrt(4.0 / 30.0));
}
