/*
 * Checks a feedback delay whose output is the input times dry plus the ring's output times wet,
 * while the ring takes the input plus its own output times feedback. init has to create the ring
 * before setDelay or process can succeed; the setters for mix and feedback work without one. Echo
 * times and levels are compared with exact values, then copies, block splits and long runs with
 * feedback are checked.
 */
#include "suDspDelay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "suDspTestSignals.h"

TEST(suDspDelay, HalfASecondAtFortyFourPointOneKilohertzIs22050Samples) {
  suDspDelay d;
  ASSERT_TRUE(d.init(44100.0, 2.0));
  EXPECT_EQ(d.line.length, 88200);
  ASSERT_TRUE(d.setDelay(0.5));
  // The dry part is 0 at this mix, so the first non-zero output is the echo and not the impulse
  // itself.
  d.setMix(1.0);
  std::vector<double> in(30000, 0.0);
  in[100] = 1.0;
  const std::vector<double> out = dspRun([&](double* o, const double* i, int n) { return d.process(o, i, n); }, in);
  size_t first = 0;
  while (first < out.size() && out[first] == 0.0) ++first;
  EXPECT_EQ(first, 100u + 22050u);
}

TEST(suDspDelay, ImpulseEchoesAtEveryDelayScaledByFeedback) {
  // 1000 Hz, ring 0.05 s = 50 samples; out[n] = x dry + ring wet, the ring
  // taking v x feedback + x: echoes at k x d with wet x feedback^(k - 1).
  struct Case {
    // Truncated to samples, at least 1, then wrapped by the 50-sample ring: 0.0505 s gives 50, the
    // whole ring, and 0.0575 s gives 57, which wraps to 7.
    double seconds;
    int delay;
  } cases[] = {{0.0075, 7}, {0.0, 1}, {-1.0, 1}, {0.0505, 50}, {0.0575, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    suDspDelay d;
    ASSERT_TRUE(d.init(1000.0, 0.05));
    ASSERT_TRUE(d.setDelay(c.seconds));
    d.setMix(0.5);  // dry 0.25, wet 0.75
    d.setFeedback(0.5);
    const int n = 400;
    std::vector<double> in = dspImpulse(n);
    std::vector<double> out(n);
    ASSERT_TRUE(d.process(out.data(), in.data(), n));
    for (int i = 0; i < n; ++i) {
      double expected = i == 0 ? 0.25 : 0.0;
      // With a delay of 7, sample 14 is the second echo: 0.75 x 0.5 = 0.375. Powers of one half
      // are exact in a double, which allows the comparison without a tolerance.
      if (i > 0 && i % c.delay == 0) expected = 0.75 * std::pow(0.5, i / c.delay - 1);
      ASSERT_EQ(out[i], expected) << "sample " << i;
    }
  }
}

TEST(suDspDelay, SettersClampAndMixPicksTheSignals) {
  struct Case {
    double feedback, stored;
  } cases[] = {{-0.5, 0.0}, {0.3, 0.3}, {1.0, 1.0}, {4.0, 1.0},
               {std::numeric_limits<double>::quiet_NaN(), 0.0}};
  for (const Case& c : cases) {
    suDspDelay d;
    EXPECT_TRUE(d.setFeedback(c.feedback));
    EXPECT_EQ(d.feedback, c.stored);
  }
  suDspDelay d;
  EXPECT_EQ(d.dry, 0.0);
  EXPECT_EQ(d.wet, 0.0);
  // No setDelay follows, so init's own delay holds: the whole ring of 10 samples.
  ASSERT_TRUE(d.init(1000.0, 0.01));
  std::vector<double> in = {0.5, -1.0, 0.25, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  d.setMix(-1.0);  // input only
  std::vector<double> out(in.size());
  d.process(out.data(), in.data(), static_cast<int>(in.size()));
  EXPECT_EQ(out, in);
  // Empties the ring but keeps the delay. Without it the 12 samples already run would leave 0.25,
  // the third input, as the next value read, and out[0] would not be 0.
  d.clear();
  d.setMix(1.0);  // the delayed signal only: 10 samples later
  d.process(out.data(), in.data(), static_cast<int>(in.size()));
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[10], 0.5);
  EXPECT_EQ(out[11], -1.0);
}

TEST(suDspDelay, ProcessBeforeInitPassesTheInputAndAnswersFalse) {
  suDspDelay d;
  // At this mix the dry part is 0, so getting the input back shows that process bypasses the mix
  // when there is no ring.
  d.setMix(1.0);
  std::vector<double> in = {0.1, 0.2, -0.3};
  std::vector<double> out(3, 5.0);
  EXPECT_FALSE(d.process(out.data(), in.data(), 3));
  EXPECT_EQ(out, in);
  EXPECT_FALSE(d.setDelay(0.1));  // no ring: no modulo by 0
  EXPECT_FALSE(d.init(0.0, 1.0));
  EXPECT_FALSE(d.process(out.data(), in.data(), 3));
  ASSERT_TRUE(d.init(1000.0, 1.0));
  EXPECT_TRUE(d.release());
  EXPECT_FALSE(d.process(out.data(), in.data(), 3));
  EXPECT_EQ(out, in);
}

TEST(suDspDelay, ARingBelowOneSampleIsOneSampleLong) {
  suDspDelay d;
  ASSERT_TRUE(d.init(44100.0, 0.00001));  // 0.441 samples
  EXPECT_EQ(d.line.length, 1);
  EXPECT_TRUE(d.setDelay(0.0));
  d.setMix(1.0);
  std::vector<double> in = {1.0, 2.0, 3.0};
  std::vector<double> out(3);
  EXPECT_TRUE(d.process(out.data(), in.data(), 3));
  // Feedback is at its default, which must be 0 for this result: otherwise the third output would
  // be 2 + 1 x feedback.
  EXPECT_EQ(out, (std::vector<double>{0.0, 1.0, 2.0}));
}

TEST(suDspDelay, CopyContinuesIdentically) {
  suDspDelay a;
  ASSERT_TRUE(a.init(1000.0, 0.05));
  a.setDelay(0.0135);
  a.setFeedback(0.8);
  a.setMix(0.2);
  std::vector<double> in = dspNoise(500, 3u);
  std::vector<double> out(in.size());
  // Fills the 50-sample ring and stops partway round it, so the copy must carry the stored echoes
  // and the position as well as the settings.
  a.process(out.data(), in.data(), 123);
  suDspDelay b;
  ASSERT_TRUE(b.copyFrom(a));
  std::vector<double> outA(in.size()), outB(in.size());
  a.process(outA.data(), in.data(), 500);
  b.process(outB.data(), in.data(), 500);
  EXPECT_EQ(outA, outB);
}

TEST(suDspDelay, BlocksSingleSamplesAndSplitsAgree) {
  // Each call builds a fresh delay with empty state. The returned callable holds the shared
  // pointer by value, which keeps its delay alive after make returns.
  dspMakeFn make = [] {
    auto d = std::make_shared<suDspDelay>();
    d->init(44100.0, 0.1);
    d->setDelay(0.0371);
    d->setFeedback(0.9);
    d->setMix(0.3);
    return [d](double* o, const double* i, int n) { return d->process(o, i, n); };
  };
  dspExpectSplitIdentity(make, dspNoise(20000, 11u), 5u);
}

TEST(suDspDelay, StaysFiniteAndDecaysAtEveryRate) {
  // One second of each signal and three of silence per case (not ten: the
  // sweep runs 4 rates x 3 delays x 3 signals).
  for (double rate : kDspTestRates) {
    for (double seconds : {0.0, 0.0001, 0.25}) {
      for (const std::vector<double>& sig : dspSweepSignals(static_cast<int>(rate), 101)) {
        SCOPED_TRACE(testing::Message() << rate << " Hz, " << seconds << " s");
        suDspDelay d;
        ASSERT_TRUE(d.init(rate, 1.0));
        d.setDelay(seconds);
        // At 0.25 s, three seconds of silence hold 12 passes through the ring, and 0.95^12 is
        // still about 0.54, so the slowest case fades only mildly.
        d.setFeedback(0.95);
        d.setMix(0.0);
        dspExpectStableDecay([&](double* o, const double* i, int n) { return d.process(o, i, n); },
                             sig, static_cast<int>(rate * 3), 0.9);
      }
    }
  }
  // Feedback 1 keeps the echoes at full level: no growth.
  suDspDelay d;
  ASSERT_TRUE(d.init(8000.0, 1.0));
  d.setDelay(0.01);
  // The impulse enters an 80-sample loop once and comes round 999 times at level 1. A lasting
  // input would add up at this feedback, so an impulse is what makes the bound of 1 hold.
  d.setFeedback(1.0);
  d.setMix(1.0);
  std::vector<double> in = dspImpulse(80000);
  std::vector<double> out(in.size());
  d.process(out.data(), in.data(), 80000);
  for (double v : out) ASSERT_LE(std::fabs(v), 1.0);
}
