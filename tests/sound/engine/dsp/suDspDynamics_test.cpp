/*
 * Checks three level processors, a maximizer, a limiter and a compressor, that turn a detector's
 * level into a per-sample gain. Settings are stored in dB and milliseconds, and update(rate) turns
 * them into the linear levels and per-sample steps that processing uses, so it has to follow the
 * setters. DynModel computes the expected gain independently from a separate detector, and DynUnit
 * lets the same loops drive all three processors in mono and stereo. Further tests cover clamping,
 * block splits, in-place work and extreme settings.
 */
#include "suDspDynamics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "suDspTestSignals.h"

namespace {

// Passed to the setters to show that it is replaced by a defined value rather than stored.
const double kDynNaN = std::numeric_limits<double>::quiet_NaN();

// Decibels as a power ratio, 10 per decade: -6 dB is about 0.251, where an amplitude ratio would
// give about 0.501.
double dynPower(double db) {
  return std::pow(10.0, db / 10.0);
}

// Noise in sections of changing loudness, so gains attack and release.
std::vector<double> dynSignal(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  // The factor 1.6 pushes samples past full scale so that the output clamps act, and the 0.0
  // section lets the detector fall so that the gain releases.
  const double loudness[] = {0.05, 0.9, 0.3, 1.6, 0.0, 0.6, 0.02};
  std::vector<double> v(n);
  // i * 7 / n is the section number: with n = 30000, sample 4285 is still in section 0 and 4286 is
  // the first of section 1.
  for (size_t i = 0; i < n; ++i) v[i] = d(gen) * loudness[(i * 7 / n) % 7];
  return v;
}

// The gain computer written out from its formulas: r, then the gain.
struct DynModel {
  enum Kind { maximizer, limiter, compressor } kind;
  // The ratio is kept as its inverse so that an infinite ratio is simply 0. The steps are the
  // change of r per sample, the inverse of the time in samples.
  double thresholdLin, inverseRatio, makeupLin, limit, attackStep, releaseStep;
  // Amount of reduction, from 0 for none to 1 for full. It carries over from sample to sample, so
  // factor must be called once per sample, in order.
  double r = 0.0;

  // One sample's factor on the input, before the clamp to +-limit.
  double factor(double level, double magnitude) {
    // The compressor attacks on the detector's level, the other two on the sample's own magnitude,
    // while release depends on the level for all three. When neither condition holds, r stays: at
    // threshold 0.25, a limiter sample of 0.1 with the level still at 0.5 neither attacks nor
    // releases.
    const bool attack = kind == compressor ? level > thresholdLin : thresholdLin < magnitude;
    if (attack)
      r = std::min(1.0, r + attackStep);
    else if (level < thresholdLin)
      r = std::max(0.0, r - releaseStep);
    double g;
    if (kind == maximizer) {
      // Guards the division when the detector reads 0, which can happen while the magnitude
      // attacks, for instance when opposite stereo channels cancel in the mean.
      const double ratioGain = level <= 0.0 ? 1.0 : thresholdLin / level;
      // Blends from 1 towards threshold / level: with threshold 0.25, level 0.5 and r = 0.5 the
      // gain is 0.5 + 0.5 x 0.5 = 0.75.
      g = r > 0.0 ? 1.0 - r + r * ratioGain : 1.0;
    } else {
      // Is 1 at r = 0 and never falls below the threshold, since the inverse ratio is not
      // negative. With threshold 0.25, ratio 4 and r = 1 it is 0.25 + 0.75 x 0.25 = 0.4375.
      g = thresholdLin + (1.0 - thresholdLin) * (1.0 - r + r * inverseRatio);
    }
    // Makeup applies even at r = 0, so quiet signals are lifted too.
    return g * makeupLin;
  }
  double out(double x, double g) const {
    // The maximizer clamps to full scale and then scales by the ceiling, so every sample shrinks:
    // with limit 0.8, a product of 0.5 leaves as 0.4 and 2 as 0.8. The others clamp at the limit
    // itself and leave 0.5 as it is.
    const double v = std::max(-1.0, std::min(1.0, x * g));
    if (kind == maximizer) return limit * v;
    return std::max(-limit, std::min(limit, x * g));
  }
};

// The three processors behind one face, so the tables below cover them all.
struct DynUnit {
  std::function<void(double* o, const double* i, int32_t n)> mono;
  std::function<void(double* ol, double* orr, const double* il, const double* ir, int32_t n)>
      stereo;
};

// The callables hold p by reference, so the processor must outlive the unit. A false answer from
// processing is reported here, which spares the callers a check.
template <class P>
DynUnit dynFace(P& p) {
  DynUnit u;
  u.mono = [&p](double* o, const double* i, int32_t n) { EXPECT_TRUE(p.process(o, i, n)); };
  u.stereo = [&p](double* ol, double* orr, const double* il, const double* ir, int32_t n) {
    EXPECT_TRUE(p.processStereo(ol, orr, il, ir, n));
  };
  return u;
}

// The overloads share one order: detector first, then the settings, then update at the same rate.
// MatchTheirFormulas repeats these numbers in its models, so a change here needs the same change
// there.
void dynSetUp(suDspMaximizer& m, double rate) {
  m.initDetector(rate, 5.0);
  m.setGainDb(6.0);
  m.setAttackMs(1.0);
  m.setReleaseMs(20.0);
  m.setCeilingDb(-1.0);
  m.update(rate);
}

void dynSetUp(suDspLimiter& l, double rate) {
  l.initDetector(rate, 10.0);  // 0.1 s of ring
  l.setWindow(rate, 5.0);
  l.setThresholdDb(-6.0);
  l.setRatio(4);
  l.setAttackMs(2.0);
  l.setReleaseMs(30.0);
  l.setMakeupDb(3.0);
  l.setClipDb(-0.5);
  l.update(rate);
}

void dynSetUp(suDspCompressor& c, double rate) {
  c.initDetector(rate, 100.0);  // 0.1 s of ring
  c.setWindow(rate, 10.0);
  c.setThresholdDb(-12.0);
  c.setRatio(3.0);
  c.setAttackMs(5.0);
  c.setReleaseMs(50.0);
  // Makeup and gain add in dB: 2 + 1 gives the 3 dB of makeup in the compressor's model.
  c.setMakeupDb(2.0);
  c.setGainDb(1.0);
  c.setClipDb(-0.2);
  c.update(rate);
}

}  // namespace

TEST(suDspDynamics, DefaultsAt44100) {
  suDspCompressor c;
  EXPECT_EQ(c.thresholdDb, -30.0);
  EXPECT_EQ(c.ratio, 2.0);
  EXPECT_DOUBLE_EQ(c.thresholdLin, 0.001);
  // The default attack is 100 ms, which is 4410 samples at 44100 Hz; r moves by one part in 4410
  // each sample.
  EXPECT_DOUBLE_EQ(c.attackStep, 1.0 / 4410.0);
  EXPECT_DOUBLE_EQ(c.releaseStep, 1.0 / 4410.0);
  EXPECT_EQ(c.inverseRatio, 0.5);
  EXPECT_EQ(c.makeupLin, 1.0);
  EXPECT_EQ(c.clipLin, 1.0);
  EXPECT_EQ(c.reduction, 0.0);
  EXPECT_EQ(c.level, 0.0);

  suDspLimiter l;
  EXPECT_EQ(l.ratio, 0);
  EXPECT_EQ(l.inverseRatio, 0.0);
  EXPECT_EQ(l.thresholdLin, 1.0);
  EXPECT_DOUBLE_EQ(l.attackStep, 1.0 / 4410.0);
  EXPECT_DOUBLE_EQ(l.releaseStep, 1.0 / 8820.0);
  EXPECT_EQ(l.clipLin, 1.0);

  suDspMaximizer m;
  // A step of 1 takes r from none to full reduction in a single sample.
  EXPECT_EQ(m.attackStep, 1.0);
  EXPECT_DOUBLE_EQ(m.releaseStep, 1.0 / 4410.0);
  EXPECT_EQ(m.thresholdLin, 1.0);
  EXPECT_EQ(m.makeupLin, 1.0);
  EXPECT_EQ(m.ceilingLin, 1.0);
}

TEST(suDspDynamics, SettersClamp) {
  suDspCompressor c;
  // The ratio is held to 1 to 16. Below 1 its inverse would exceed 1, and the gain formula would
  // then boost loud signals instead of reducing them.
  const double ratios[][2] = {{0.5, 1.0}, {1.0, 1.0}, {4.0, 4.0}, {16.0, 16.0}, {20.0, 16.0},
                              {kDynNaN, 1.0}};
  for (const auto& k : ratios) {
    EXPECT_TRUE(c.setRatio(k[0]));
    EXPECT_EQ(c.ratio, k[1]) << k[0];
  }
  // Times: below 0 and NaN are 0; thresholds, clip and ceiling at most 0 dB.
  const double times[][2] = {{-5.0, 0.0}, {0.0, 0.0}, {12.5, 12.5}, {kDynNaN, 0.0}};
  const double levels[][2] = {{3.0, 0.0}, {0.0, 0.0}, {-20.0, -20.0}, {kDynNaN, 0.0}};
  suDspLimiter l;
  suDspMaximizer m;
  for (const auto& k : times) {
    c.setAttackMs(k[0]);
    c.setReleaseMs(k[0]);
    l.setAttackMs(k[0]);
    l.setReleaseMs(k[0]);
    m.setAttackMs(k[0]);
    m.setReleaseMs(k[0]);
    for (double v : {c.attackMs, c.releaseMs, l.attackMs, l.releaseMs, m.attackMs, m.releaseMs})
      EXPECT_EQ(v, k[1]) << k[0];
  }
  for (const auto& k : levels) {
    c.setThresholdDb(k[0]);
    c.setClipDb(k[0]);
    l.setThresholdDb(k[0]);
    l.setClipDb(k[0]);
    m.setCeilingDb(k[0]);
    for (double v : {c.thresholdDb, c.clipDb, l.thresholdDb, l.clipDb, m.ceilingDb})
      EXPECT_EQ(v, k[1]) << k[0];
  }
  // Gains and makeups are unclamped; NaN alone is 0.
  for (double db : {-40.0, 25.0, kDynNaN}) {
    // NaN is the one value that differs from itself, so this picks 0 for it and db for the rest.
    const double want = db == db ? db : 0.0;
    c.setMakeupDb(db);
    c.setGainDb(db);
    l.setMakeupDb(db);
    m.setGainDb(db);
    for (double v : {c.makeupDb, c.gainDb, l.makeupDb, m.gainDb}) EXPECT_EQ(v, want) << db;
  }
  // Zero times step the whole way at once.
  c.setAttackMs(0.0);
  c.setReleaseMs(0.0);
  EXPECT_TRUE(c.update(48000.0));
  EXPECT_EQ(c.attackStep, 1.0);
  EXPECT_EQ(c.releaseStep, 1.0);
  // A rate that is no rate changes nothing.
  for (double bad : {0.0, -1.0, kDynNaN, std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(c.update(bad));
    EXPECT_FALSE(l.update(bad));
    EXPECT_FALSE(m.update(bad));
    EXPECT_EQ(c.attackStep, 1.0);
  }
}

TEST(suDspDynamics, WorkingLevels) {
  suDspLimiter l;
  l.setRatio(0);
  l.update(44100.0);
  EXPECT_EQ(l.inverseRatio, 0.0);  // ratio 0 is infinity
  l.setRatio(4);
  l.setThresholdDb(-6.0);
  l.setMakeupDb(3.0);
  l.setClipDb(-1.0);
  l.update(44100.0);
  EXPECT_EQ(l.inverseRatio, 0.25);
  EXPECT_DOUBLE_EQ(l.thresholdLin, dynPower(-6.0));
  EXPECT_DOUBLE_EQ(l.makeupLin, dynPower(3.0));
  EXPECT_DOUBLE_EQ(l.clipLin, dynPower(-1.0));

  suDspCompressor c;
  c.setRatio(5.0);
  c.setMakeupDb(3.0);
  c.setGainDb(-1.0);
  c.update(96000.0);
  EXPECT_DOUBLE_EQ(c.inverseRatio, 0.2);
  EXPECT_DOUBLE_EQ(c.makeupLin, dynPower(2.0));
  // The same 100 ms default as at 44100 Hz, now 9600 samples: steps follow the rate given to
  // update.
  EXPECT_DOUBLE_EQ(c.attackStep, 1.0 / 9600.0);

  suDspMaximizer m;
  m.setGainDb(6.0);
  m.update(44100.0);
  // The gain sets two values at once: the threshold drops by 6 dB and the makeup rises by 6 dB, so
  // their linear product stays 1.
  EXPECT_EQ(m.thresholdDb, -6.0);
  EXPECT_NEAR(m.makeupLin, 3.98107, 1e-5);  // power ratio, not amplitude
  EXPECT_NEAR(m.thresholdLin, 0.251189, 1e-6);
  // Lifted by 6 dB, loud noise still never passes the ceiling.
  m.setCeilingDb(-2.0);
  m.initDetector(44100.0, 10.0);
  m.update(44100.0);
  std::vector<double> x = dspNoise(20000, 9);
  // Doubled noise reaches beyond full scale, so the ceiling is tested with input that would exceed
  // it even without the lift.
  for (double& v : x) v *= 2.0;
  std::vector<double> out(x.size());
  ASSERT_TRUE(m.process(out.data(), x.data(), int32_t(x.size())));
  double loudest = 0.0;
  for (double v : out) loudest = std::max(loudest, std::fabs(v));
  EXPECT_LE(loudest, m.ceilingLin);
  // The lower bound rules out passing the test with output that is merely quiet.
  EXPECT_GT(loudest, 0.9 * m.ceilingLin);
}

// Full reduction at an infinite ratio multiplies by the threshold: the
// signal is not held at the threshold.
TEST(suDspDynamics, LimiterAtFullReductionScalesByTheThreshold) {
  suDspLimiter l;
  l.initDetector(44100.0, 10.0);
  l.setWindow(44100.0, 1.0);
  l.setThresholdDb(-6.0);
  // Zero attack makes the step 1, so the first sample already gets full reduction. All three
  // magnitudes lie above the threshold of about 0.251, so r never releases in between.
  l.setAttackMs(0.0);
  l.update(44100.0);
  double out[3];
  const double in[3] = {0.9, 0.5, -0.8};
  ASSERT_TRUE(l.process(out, in, 3));
  EXPECT_EQ(l.reduction, 1.0);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(out[i], in[i] * l.thresholdLin) << i;
  EXPECT_EQ(l.outputGain, l.thresholdLin);
  // gain matches the inner term 1 - r + r x inverseRatio, which is 0 at full reduction and an
  // infinite ratio; outputGain is the factor put on the signal.
  EXPECT_EQ(l.gain, 0.0);
}

// Each processor, mono and stereo, against the gain computer written out
// above, fed by its own detector of the same settings.
TEST(suDspDynamics, MatchTheirFormulas) {
  const double rate = 44100.0;
  const size_t n = 30000;
  const std::vector<double> left = dynSignal(n, 1);
  std::vector<double> right = dynSignal(n, 2);
  // Where the channels cancel, the detector hears 0 but the magnitude is still that of the left
  // sample, so a processor that attacked on the mean would differ from the model.
  for (size_t i = 0; i < n; i += 3) right[i] = -left[i];  // some samples cancel in the mean
  for (int stereo = 0; stereo < 2; ++stereo) {
    // 0 is the maximizer, 1 the limiter at ratio 4, 2 the limiter at an infinite ratio and 3 the
    // compressor.
    for (int kind = 0; kind < 4; ++kind) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " stereo " << stereo);
      suDspMaximizer m;
      suDspLimiter l;
      suDspCompressor c;
      dynSetUp(m, rate);
      dynSetUp(l, rate);
      dynSetUp(c, rate);
      suPeakHold peak;
      peak.init(rate, 5.0);
      suRmsMeter rms;
      DynModel model;
      DynUnit unit;
      if (kind == 0) {
        model = {DynModel::maximizer, dynPower(-6.0), 0.0, dynPower(6.0), dynPower(-1.0),
                 1.0 / 44.1, 1.0 / 882.0};
        unit = dynFace(m);
      } else if (kind == 1 || kind == 2) {
        if (kind == 2) {
          l.setRatio(0);
          // A changed ratio reaches the working values only through another update.
          l.update(rate);
        }
        rms.init(rate, 0.1);
        rms.setWindow(rate, 5.0);
        // Steps are the inverse of the time in samples: 2 ms at 44100 Hz is 88.2 samples and 30 ms
        // is 1323.
        model = {DynModel::limiter, dynPower(-6.0), kind == 2 ? 0.0 : 0.25, dynPower(3.0),
                 dynPower(-0.5), 1.0 / 88.2, 1.0 / 1323.0};
        unit = dynFace(l);
      } else {
        rms.init(rate, 0.1);
        rms.setWindow(rate, 10.0);
        model = {DynModel::compressor, dynPower(-12.0), 1.0 / 3.0, dynPower(3.0), dynPower(-0.2),
                 1.0 / 220.5, 1.0 / 2205.0};
        unit = dynFace(c);
      }
      std::vector<double> outL(n), outR(n);
      if (stereo)
        unit.stereo(outL.data(), outR.data(), left.data(), right.data(), int32_t(n));
      else
        unit.mono(outL.data(), left.data(), int32_t(n));
      double lowest = 1.0;
      // The detector and r both carry state, so the model has to walk the samples in the order the
      // processor did.
      for (size_t i = 0; i < n; ++i) {
        const double heard = stereo ? (left[i] + right[i]) / 2.0 : left[i];
        const double level = kind == 0 ? peak.process(heard) : rms.process(heard);
        const double magnitude =
            stereo ? std::max(std::fabs(left[i]), std::fabs(right[i])) : std::fabs(left[i]);
        // One factor serves both channels, which keeps the stereo balance: a loud left sample
        // turns the right one down too.
        const double g = model.factor(level, magnitude);
        // With r at 0 the factor is makeup alone, so it counts as 1. Otherwise makeup is included:
        // at 3 dB, about 2, the reduction itself must go below about 0.5 to pass the check after
        // the loop.
        lowest = std::min(lowest, model.r > 0.0 ? g : 1.0);
        ASSERT_NEAR(outL[i], model.out(left[i], g), 1e-12) << i;
        if (stereo) {
          ASSERT_NEAR(outR[i], model.out(right[i], g), 1e-12) << i;
        }
      }
      EXPECT_LT(lowest, 0.99);  // the gain did move
    }
  }
}

// One block, single samples, random splits and in place: the same bits.
TEST(suDspDynamics, BlockSplitsAreBitIdentical) {
  const double rate = 48000.0;
  const size_t n = 12000;
  const std::vector<double> left = dynSignal(n, 5);
  const std::vector<double> right = dynSignal(n, 6);
  for (int kind = 0; kind < 3; ++kind) {
    for (int stereo = 0; stereo < 2; ++stereo) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " stereo " << stereo);
      std::vector<double> firstL, firstR;
      // 0 is one block and the reference for the rest, 1 single samples, 2 random lengths and 3
      // random lengths in place. Processors are rebuilt for each way because r and the detector
      // would otherwise carry over.
      for (int way = 0; way < 4; ++way) {
        suDspMaximizer m;
        suDspLimiter l;
        suDspCompressor c;
        dynSetUp(m, rate);
        dynSetUp(l, rate);
        dynSetUp(c, rate);
        DynUnit unit = kind == 0 ? dynFace(m) : kind == 1 ? dynFace(l) : dynFace(c);
        std::vector<double> outL(n), outR(n);
        // way 3 works in place on copies of the input
        std::vector<double> inL = left, inR = right;
        double* oL = way == 3 ? inL.data() : outL.data();
        double* oR = way == 3 ? inR.data() : outR.data();
        // Seeded by the way, so the random splits repeat from run to run.
        std::mt19937 gen{unsigned(way)};
        std::uniform_int_distribution<int32_t> pick(1, 700);
        size_t at = 0;
        while (at < n) {
          int32_t len = way == 0 ? int32_t(n) : way == 1 ? 1 : pick(gen);
          len = std::min(len, int32_t(n - at));
          if (stereo)
            unit.stereo(oL + at, oR + at, inL.data() + at, inR.data() + at, len);
          else
            unit.mono(oL + at, inL.data() + at, len);
          at += size_t(len);
        }
        // Taken from the pointers, not from outL and outR, because in place the result lies in the
        // input copies.
        std::vector<double> gotL(oL, oL + n), gotR(oR, oR + n);
        if (way == 0) {
          firstL = gotL;
          firstR = gotR;
          continue;
        }
        for (size_t i = 0; i < n; ++i) {
          ASSERT_EQ(gotL[i], firstL[i]) << way << " " << i;
          // In mono the right output is never written, and in place it would still hold the input,
          // so it is compared in stereo only.
          if (stereo) {
            ASSERT_EQ(gotR[i], firstR[i]) << way << " " << i;
          }
        }
      }
    }
  }
}

// At each rate, with zero and very long times and extreme levels: noise,
// a full-scale square and an impulse stay finite and within the output
// limit, and silence after them comes out as silence. One second per
// input (not ten) keeps the run short; the processors hold no state that
// grows with time beyond r and the detector's window.
TEST(suDspDynamics, StableAtEveryRate) {
  // Zero times with a very low threshold and a large boost, zero times with a threshold of 0 dB
  // and a cut, and times of 1000 s, where a whole second moves r by at most about 0.001.
  struct Setting {
    double attackMs, releaseMs, levelDb, boostDb;
  } settings[] = {{0.0, 0.0, -100.0, 40.0}, {0.0, 0.0, 0.0, -40.0}, {1e6, 1e6, -30.0, 20.0}};
  for (double rate : kDspTestRates) {
    const size_t n = size_t(rate);
    const std::vector<std::vector<double>> inputs = dspSweepSignals(int(n), 80);
    for (const Setting& s : settings) {
      for (size_t k = 0; k < inputs.size(); ++k) {
        SCOPED_TRACE(testing::Message() << rate << " input " << k << " level " << s.levelDb);
        suDspMaximizer m;
        m.initDetector(rate, s.attackMs > 0.0 ? 50.0 : 0.0);
        m.setGainDb(s.boostDb);
        // A tenth of the level, so the lowest setting gives a ceiling of -10 dB, which is 0.1 as a
        // power ratio.
        m.setCeilingDb(s.levelDb / 10.0);
        suDspLimiter l;
        l.initDetector(rate, 100.0);
        l.setWindow(rate, s.attackMs > 0.0 ? 2000.0 : 0.0);
        l.setThresholdDb(s.levelDb);
        l.setMakeupDb(s.boostDb);
        suDspCompressor c;
        c.initDetector(rate, 1000.0);
        c.setWindow(rate, 5.0);
        c.setThresholdDb(s.levelDb);
        c.setRatio(16.0);
        c.setMakeupDb(s.boostDb);
        c.setGainDb(s.boostDb);
        m.setAttackMs(s.attackMs);
        l.setAttackMs(s.attackMs);
        c.setAttackMs(s.attackMs);
        m.setReleaseMs(s.releaseMs);
        l.setReleaseMs(s.releaseMs);
        c.setReleaseMs(s.releaseMs);
        ASSERT_TRUE(m.update(rate) && l.update(rate) && c.update(rate));
        // Read after update, since the limits are among the values it computes.
        const double limits[3] = {m.ceilingLin, l.clipLin, c.clipLin};
        DynUnit units[3] = {dynFace(m), dynFace(l), dynFace(c)};
        std::vector<double> x = inputs[k];
        x.resize(n + 1000, 0.0);
        for (int u = 0; u < 3; ++u) {
          std::vector<double> outL(x.size()), outR(x.size());
          units[u].mono(outL.data(), x.data(), int32_t(x.size()));
          // Runs on without a reset, with the mono output as its left input and overwritten in
          // place, so the checks below see the second pass, which starts from the state the first
          // one left.
          units[u].stereo(outL.data(), outR.data(), outL.data(), x.data(), int32_t(x.size()));
          for (size_t i = 0; i < x.size(); ++i) {
            ASSERT_TRUE(std::isfinite(outL[i]) && std::isfinite(outR[i])) << u << " " << i;
            // No tolerance is needed, because the clamp bounds the product whatever the gain was.
            ASSERT_LE(std::fabs(outL[i]), limits[u]) << u << " " << i;
            ASSERT_LE(std::fabs(outR[i]), limits[u]) << u << " " << i;
          }
          // The gain is only a factor on the current sample, so zero input gives exactly zero
          // output, even while r is still releasing.
          for (size_t i = n; i < x.size(); ++i) ASSERT_EQ(outR[i], 0.0) << u << " " << i;
        }
        // r must stay within 0 to 1 even with steps of 1, since the gain formulas blend between
        // their end points by it.
        for (double r : {m.reduction, l.reduction, c.reduction}) {
          EXPECT_GE(r, 0.0);
          EXPECT_LE(r, 1.0);
        }
      }
    }
  }
}
