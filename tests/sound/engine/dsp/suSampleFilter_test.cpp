#include "suSampleFilter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The steady answer to a constant input after n samples.
double settle(suSampleFilter& f, double x, int n) {
  double y = 0.0;
  for (int i = 0; i < n; ++i) y = f.process(x);
  return y;
}

// A sine at hz through the filter: the peak after it settled.
double sinePeak(suSampleFilter& f, double rate, double hz) {
  const double pi = 3.14159265358979323846;
  double peak = 0.0;
  for (int i = 0; i < 20000; ++i) {
    const double y = f.process(std::sin(2.0 * pi * hz * i / rate));
    if (i > 10000) peak = std::max(peak, std::fabs(y));
  }
  return peak;
}

TEST(suSampleFilter, EachKindCutsOnItsSideOfTheCutoff) {
  struct Case {
    suSampleFilter::Kind kind;
    double cutoff;
    double dc;          // steady answer to 1.0
    double lowPeak;     // 50 Hz
    double highPeak;    // 8000 Hz
  } cases[] = {
      {suSampleFilter::kHighPass, 500.0, 0.0, 0.02, 1.0},
      {suSampleFilter::kLowPass, 1000.0, 1.0, 1.0, 0.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    suSampleFilter f(c.kind);
    ASSERT_TRUE(f.setRateAndCutoff(44100.0, c.cutoff));
    ASSERT_TRUE(f.recompute());
    EXPECT_NEAR(c.dc, settle(f, 1.0, 20000), 1e-6);
    suSampleFilter low(c.kind), high(c.kind);
    for (suSampleFilter* g : {&low, &high}) {
      g->setRateAndCutoff(44100.0, c.cutoff);
      g->recompute();
    }
    EXPECT_NEAR(c.lowPeak, sinePeak(low, 44100.0, 50.0), 0.02);
    EXPECT_NEAR(c.highPeak, sinePeak(high, 44100.0, 8000.0), 0.02);
  }
}

// A copy taken mid-stream carries the history: both go on alike.
TEST(suSampleFilter, CopyCarriesTheStateOfTheSameKindOnly) {
  suSampleFilter a(suSampleFilter::kLowPass);
  a.setRateAndCutoff(48000.0, 700.0);
  a.recompute();
  for (int i = 0; i < 37; ++i) a.process(i % 5 == 0 ? 1.0 : -0.3);
  suSampleFilter b(suSampleFilter::kLowPass);
  ASSERT_TRUE(b.copyFrom(a));
  EXPECT_EQ(48000.0, b.sampleRate);
  EXPECT_EQ(700.0, b.cutoff);
  for (int i = 0; i < 50; ++i) {
    const double x = i % 3 == 0 ? 0.7 : 0.0;
    ASSERT_EQ(a.process(x), b.process(x)) << i;
  }

  suSampleFilter other(suSampleFilter::kHighPass);
  EXPECT_FALSE(other.copyFrom(a));
  EXPECT_EQ(44100.0, other.sampleRate);
  EXPECT_EQ(1000.0, other.cutoff);
}

// A rate of 0 gives no coefficients: refused, and the filter still answers
// finite samples with the ones it had.
TEST(suSampleFilter, ZeroRateIsRefused) {
  suSampleFilter f(suSampleFilter::kHighPass);
  f.setRateAndCutoff(0.0, 500.0);
  EXPECT_FALSE(f.recompute());
  EXPECT_TRUE(std::isfinite(settle(f, 1.0, 100)));
}

}  // namespace
