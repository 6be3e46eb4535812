#include "suDspPhaser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "suDspTestSignals.h"

namespace {
const double kPhaserNaN = std::numeric_limits<double>::quiet_NaN();

// One all-pass section evaluated in long double from its coefficient table,
// with the frequency kept to 10 Hz .. 0.49 x rate and Q to 0.1 .. 9.
struct phaserSectionRef {
  long double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  long double run(long double x, long double fs, long double hz, long double q) {
    if (hz < 10) hz = 10;
    if (hz > 0.49L * fs) hz = 0.49L * fs;
    if (q < 0.1L) q = 0.1L;
    if (q > 9) q = 9;
    const long double w = 2 * 3.141592653589793238462643383279L * hz / fs;
    const long double c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
    const long double a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
    const long double b0 = 1 - alpha, b1 = -2 * c, b2 = 1 + alpha;
    const long double y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

struct phaserSettings {
  double fs;
  int stages;
  double centre, q, rate, depth, mix;
};

void phaserApply(suDspPhaser& p, const phaserSettings& s) {
  p.setStages(s.stages);
  p.setCentre(s.centre);
  p.setQ(s.q);
  p.setRate(s.rate);
  p.setDepth(s.depth);
  p.setMix(s.mix);
  p.setSampleRate(s.fs);  // stores the rate and updates
}
}  // namespace

TEST(suDspPhaser, Defaults) {
  suDspPhaser p;
  EXPECT_EQ(p.sampleRate, 44100.0);
  EXPECT_EQ(p.stages, 2);
  EXPECT_EQ(p.centreHz, 1000.0);
  EXPECT_EQ(p.q, 0.7);
  EXPECT_EQ(p.rate, 0.2);
  EXPECT_EQ(p.depth, 0.5);
  EXPECT_EQ(p.dry, 0.0);
  EXPECT_EQ(p.wet, 0.5);
  EXPECT_EQ(p.phase, 0.0);
  EXPECT_DOUBLE_EQ(p.ratio, std::sqrt(2.0));
  EXPECT_TRUE(p.release());
}

TEST(suDspPhaser, SettersClampToTheirRanges) {
  struct StageCase {
    int n, stored;
  } stageCases[] = {{0, 1}, {-3, 1}, {1, 1}, {4, 4}, {6, 6}, {9, 6}};
  for (const StageCase& c : stageCases) {
    suDspPhaser p;
    EXPECT_TRUE(p.setStages(c.n));
    EXPECT_EQ(p.stages, c.stored);
  }
  struct Case {
    double v, centre, q, rate, depth;
  } cases[] = {
      {-1.0, 0.01, 0.01, 0.1, 0.0}, {0.005, 0.01, 0.01, 0.1, 0.005}, {0.5, 0.5, 0.5, 0.5, 0.5},
      {5.0, 5.0, 5.0, 5.0, 1.0},    {30.0, 30.0, 20.0, 10.0, 1.0},   {1e6, 20000.0, 20.0, 10.0, 1.0},
      {kPhaserNaN, 0.01, 0.01, 0.1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    suDspPhaser p;
    EXPECT_TRUE(p.setCentre(c.v));
    EXPECT_TRUE(p.setQ(c.v));
    EXPECT_TRUE(p.setRate(c.v));
    EXPECT_TRUE(p.setDepth(c.v));
    EXPECT_EQ(p.centreHz, c.centre);
    EXPECT_EQ(p.q, c.q);
    EXPECT_EQ(p.rate, c.rate);
    EXPECT_EQ(p.depth, c.depth);
  }
  suDspPhaser p;
  for (double fs : {0.0, -1.0, kPhaserNaN, std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(p.setSampleRate(fs));
    EXPECT_EQ(p.sampleRate, 44100.0);
  }
}

TEST(suDspPhaser, UpdateDerivesStepRatioAndSections) {
  suDspPhaser p;
  p.setRate(2.0);
  p.setDepth(1.0);
  p.setCentre(500.0);
  ASSERT_TRUE(p.setSampleRate(48000.0));
  EXPECT_DOUBLE_EQ(p.phaseStep, 3.14159265358979323846 * 2.0 / 48000.0);
  EXPECT_EQ(p.ratio, 2.0);
  // Every section of both sets carries the centre and Q after an update.
  suAllPass expected;
  expected.setFrequency(48000.0, 500.0);
  expected.setQ(0.7);
  expected.updateCoefficients();
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(p.sectionsA[j].a1, expected.a1);
    EXPECT_EQ(p.sectionsB[j].a0, expected.a0);
    EXPECT_EQ(p.sectionsB[j].b2, expected.b2);
  }
}

TEST(suDspPhaser, OutputFollowsTheSweptSections) {
  const phaserSettings cases[] = {
      {44100.0, 2, 1000.0, 0.7, 0.2, 0.5, 0.0},  // the defaults
      {44100.0, 1, 800.0, 3.0, 7.0, 1.0, 1.0},
      {8000.0, 6, 3900.0, 20.0, 10.0, 1.0, 0.5}, // sweeps into the 0.49 x rate limit
      {96000.0, 4, 0.01, 0.01, 0.1, 0.3, -0.4},  // into the 10 Hz limit, Q 0.1
  };
  const std::vector<double> in = dspNoise(20000, 81u);
  for (const phaserSettings& s : cases) {
    SCOPED_TRACE(testing::Message() << s.fs << " Hz, " << s.stages << " stages");
    suDspPhaser p;
    phaserApply(p, s);
    std::vector<double> out(in.size());
    ASSERT_TRUE(p.process(out.data(), in.data(), static_cast<int>(in.size())));
    phaserSectionRef a[6], b[6];
    const long double wet = (p.wet), dry = p.dry;
    // The phase runs in doubles as the unit's does (a long double phase
    // drifts from it linearly); the step is checked by the update test.
    double phase = 0;
    const double step = p.phaseStep;
    const long double ratio = std::pow(2.0L, static_cast<long double>(p.depth));
    for (size_t i = 0; i < in.size(); ++i) {
      const long double sn = std::sin(static_cast<long double>(phase));
      long double v = in[i];
      for (int j = 0; j < p.stages; ++j) {
        v = a[j].run(v, s.fs, p.centreHz * std::pow(ratio, sn), p.q);
        v = b[j].run(v, s.fs, p.centreHz * std::pow(ratio, -sn), p.q);
      }
      phase += step;
      const long double expected = in[i] * dry + v * wet;
      // Twelve recursive sections retuned every sample, at Q 9 near their
      // frequency limit, carry the doubles' rounding along (about 1e-12 after
      // 8000 samples); a wrong sweep, section or order is off by far more.
      ASSERT_NEAR(out[i], static_cast<double>(expected), 1e-10) << "sample " << i;
    }
  }
}

TEST(suDspPhaser, OneStageUsesOnlyTheFirstPair) {
  suDspPhaser p;
  p.setStages(1);
  std::vector<double> buf = dspNoise(500, 82u);
  p.process(buf.data(), buf.data(), 500);
  EXPECT_NE(p.sectionsA[0].x1, 0.0);
  EXPECT_NE(p.sectionsB[0].x1, 0.0);
  for (int j = 1; j < 6; ++j) {
    EXPECT_EQ(p.sectionsA[j].x1, 0.0);
    EXPECT_EQ(p.sectionsB[j].y1, 0.0);
  }
}

TEST(suDspPhaser, MixMinusOneGivesTheInputAndResetClearsTheSections) {
  suDspPhaser p;
  p.setMix(-1.0);
  p.setStages(6);
  const std::vector<double> in = dspNoise(1000, 83u);
  std::vector<double> out(in.size());
  p.process(out.data(), in.data(), 1000);
  EXPECT_EQ(out, in);
  const double phase = p.phase;
  EXPECT_TRUE(p.reset());
  EXPECT_EQ(p.phase, phase);
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(p.sectionsA[j].x1, 0.0);
    EXPECT_EQ(p.sectionsA[j].y2, 0.0);
    EXPECT_EQ(p.sectionsB[j].y1, 0.0);
  }
}

TEST(suDspPhaser, BlocksSingleSamplesAndSplitsAgree) {
  dspMakeFn make = [] {
    auto p = std::make_shared<suDspPhaser>();
    phaserApply(*p, {44100.0, 5, 700.0, 4.0, 3.0, 0.8, 0.2});
    return [p](double* o, const double* i, int n) { return p->process(o, i, n); };
  };
  dspExpectSplitIdentity(make, dspNoise(20000, 84u), 85u);
}

TEST(suDspPhaser, StaysFiniteAndDecaysAtEveryRateAndStageCount) {
  // Twelve sections with three transcendental calls each per sample make
  // long runs slow, so the sweep is cut short: every stage count with a
  // twentieth of a second of each signal and as much silence (finite and
  // bounded), then six stages with an impulse and 1.5 s of silence for the
  // decay (the 10 Hz sections, swept every sample, ring for about a second).
  struct Setting {
    double centre, q;
  } settings[] = {{0.01, 0.01}, {0.01, 20.0}, {20000.0, 0.01}, {20000.0, 20.0}};
  for (double fs : kDspTestRates) {
    for (const Setting& s : settings) {
      for (int stages = 1; stages <= 6; ++stages) {
        for (const std::vector<double>& sig : dspSweepSignals(static_cast<int>(fs / 20), 63)) {
          SCOPED_TRACE(testing::Message() << fs << " Hz, " << stages << " stages, " << s.centre
                                          << " Hz, q " << s.q);
          suDspPhaser p;
          phaserApply(p, {fs, stages, s.centre, s.q, 10.0, 1.0, 1.0});
          dspExpectStableDecay([&](double* o, const double* i, int n) { return p.process(o, i, n); },
                               sig, static_cast<int>(fs / 20), 0.0);
        }
      }
      SCOPED_TRACE(testing::Message() << fs << " Hz, " << s.centre << " Hz, q " << s.q);
      suDspPhaser p;
      phaserApply(p, {fs, 6, s.centre, s.q, 10.0, 1.0, 1.0});
      dspExpectStableDecay([&](double* o, const double* i, int n) { return p.process(o, i, n); },
                           dspImpulse(100), static_cast<int>(fs * 1.5), 0.5);
    }
  }
}
