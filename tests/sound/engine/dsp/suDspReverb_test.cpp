/*
 * Checks a reverb's stored parameters, ring positions and output samples against values worked out
 * separately. The centrepiece is a reference model that takes over the unit's settings once and
 * runs the same path on plain vectors: input low-pass, early ring with its taps, four parallel
 * combs, a second low-pass, four all-passes in series, then the dry and wet sum. Its output must
 * match exactly. Other tests isolate one stage by silencing the rest through the levels and the
 * mix. Processing needs a successful init; without one the input passes through and the call
 * answers false.
 */
#include "suDspReverb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "suDspTestSignals.h"

namespace {
const double kReverbNaN = std::numeric_limits<double>::quiet_NaN();

// Samples between a line's write and read positions.
int32_t reverbLineDelay(const suDelayLine& line) {
  // The difference alone is negative once the write position has wrapped and the read position has
  // not. With write 0 and read 42343 in a ring of 44100 this gives 1757.
  return (line.writeIndex - line.readIndex + line.length) % line.length;
}

// The reverb written out as plain arithmetic on vector rings of one second,
// every index taken as (1000 x L + index - delay) mod L; its two low-passes
// are sections configured as the reverb configures its own.
struct reverbReference {
  // The settings are read from the unit here and nowhere else, so the reference has to be built
  // after the last setter call.
  reverbReference(const suDspReverb& r) : fs(r.sampleRate), L(static_cast<int>(std::trunc(fs))) {
    early.assign(L, 0.0);
    // At 44100 Hz d is 882 and s is 441. The loop subtracts s before placing a tap, so taps 0 to 2
    // fall 1323, 882 and 441 samples behind the write position. Tap 3 lands on the write slot
    // itself, one whole ring back, and taps 4 to 7 lie ahead of it, among the oldest samples.
    int d = std::max(1, static_cast<int>(std::trunc(0.02 * fs)));
    earlyRead = (1000 * L + earlyWrite - d) % L;
    const int s = std::max(1, static_cast<int>(std::trunc(0.01 * fs)));
    for (int i = 0; i < 8; ++i) {
      d -= s;
      taps[i] = (1000 * L + earlyRead - d) % L;
    }
    for (int j = 0; j < 4; ++j) {
      comb[j].assign(L, 0.0);
      allPass[j].assign(L, 0.0);
      // Write positions start at 0, so a read position is L minus the delay: the first comb reads
      // from 44100 - 1757 = 42343. The lower bound of one keeps a line from reading the slot it is
      // about to write.
      const int dc = std::max(1, static_cast<int>(std::trunc(r.combDelay[j] * fs)));
      const int da = std::max(1, static_cast<int>(std::trunc(r.allPassDelay[j] * fs)));
      combRead[j] = (1000 * L - dc) % L;
      allPassRead[j] = (1000 * L - da) % L;
      // One pass around the comb lasts combDelay seconds, so this gain brings the echo down by a
      // factor of 1000 (60 dB) after reverbTime seconds. For 0.03985 s and 2 s it is 10^-0.059775,
      // about 0.8714.
      gain[j] = std::pow(10.0, -3.0 * r.combDelay[j] / r.reverbTime);
    }
    inLow.setCutoff(fs, fs * 0.5 * (1.0 - r.inputHighCut));
    inLow.updateCoefficients();
    revLow.setCutoff(fs, fs * 0.5 * (1.0 - r.reverbHighCut));
    revLow.updateCoefficients();
    earlyLevel = r.earlyLevel;
    reverbLevel = r.reverbLevel;
    dry = r.dry;
    wet = r.wet;
  }
  static int wrap(int i, int L) { return (i + 1) % L; }
  double next(double x) {
    const double a = inLow.processSample(x);
    double e = 0.0, w = 1.0;
    // The taps are read before the new sample is stored below. Storing first would make tap 3,
    // which shares the write slot, return the current sample instead of the one a full ring old.
    for (int i = 0; i < 8; ++i) {
      e += early[taps[i]] * w;
      w *= 0.5;
    }
    e *= earlyLevel;
    const double r = early[earlyRead] * reverbLevel;
    early[earlyWrite] = a;
    double c[4];
    // The combs run side by side on the same pre-delayed input r. The echo goes out unscaled, and
    // the gain acts only on what is fed back into the line.
    for (int j = 0; j < 4; ++j) {
      c[j] = comb[j][combRead[j]];
      comb[j][combWrite] = c[j] * gain[j] + r;
    }
    // The grouping fixes the order of the additions. Floating-point sums depend on it, and the
    // comparison with the unit is exact.
    double m = revLow.processSample(((c[0] + c[1]) + c[2]) + c[3]);
    // Each all-pass feeds the next through m. Substituting v gives an output of 0.64 z - 0.6 m, so
    // the undelayed path through one section has a factor of -0.6.
    for (int j = 0; j < 4; ++j) {
      const double z = allPass[j][allPassRead[j]];
      const double v = z * 0.6 + m;
      allPass[j][combWrite] = v;
      m = z - 0.6 * v;
    }
    earlyWrite = wrap(earlyWrite, L);
    earlyRead = wrap(earlyRead, L);
    for (int i = 0; i < 8; ++i) taps[i] = wrap(taps[i], L);
    combWrite = wrap(combWrite, L);  // every line's write position moves alike
    for (int j = 0; j < 4; ++j) {
      combRead[j] = wrap(combRead[j], L);
      allPassRead[j] = wrap(allPassRead[j], L);
    }
    // The dry part is the low-passed input a, not x, so even a fully dry mix is filtered.
    return a * dry + (e + m) * wet;
  }
  // The constructor computes L from fs in its initialiser list, and members are initialised in
  // declaration order, so fs must stay ahead of L.
  double fs;
  int L;
  std::vector<double> early, comb[4], allPass[4];
  int earlyWrite = 0, earlyRead = 0, taps[8] = {}, combWrite = 0, combRead[4] = {},
      allPassRead[4] = {};
  double gain[4] = {}, earlyLevel = 0, reverbLevel = 0, dry = 0, wet = 0;
  suLowPass inLow, revLow;
};

// A low-pass as the reverb sets its two at 44100 Hz with the default high
// cut 0.8: 4410 Hz, computed as the reverb computes it.
void reverbDefaultLowPass(suLowPass& low) {
  low.setCutoff(44100.0, 44100.0 * 0.5 * (1.0 - 0.8));
  low.updateCoefficients();
}

// Needs a reverb whose init succeeded, since process has to answer true. EXPECT is used because
// gtest's fatal assertions do not compile in a function that returns a value.
std::vector<double> reverbRun(suDspReverb& r, const std::vector<double>& in) {
  std::vector<double> out(in.size());
  EXPECT_TRUE(r.process(out.data(), in.data(), static_cast<int>(in.size())));
  return out;
}
}  // namespace

TEST(suDspReverb, DefaultsBeforeInit) {
  suDspReverb r;
  EXPECT_EQ(r.sampleRate, 44100.0);
  EXPECT_EQ(r.reverbTime, 2.0);
  EXPECT_EQ(r.maxDelay, 1.0);
  EXPECT_EQ(r.allPassGain, 0.6);
  EXPECT_EQ(r.earlyLevel, 0.5);
  EXPECT_EQ(r.reverbLevel, 0.7);
  EXPECT_EQ(r.inputHighCut, 0.8);
  EXPECT_EQ(r.reverbHighCut, 0.8);
  EXPECT_EQ(r.dry, 0.5);
  EXPECT_EQ(r.wet, 0.5);
  EXPECT_EQ(r.sideGain, 0.2);
  const double combs[4] = {0.03985, 0.0361, 0.03327, 0.03015};
  const double allPasses[4] = {0.005, 0.0017, 0.0013, 0.0007};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(r.combDelay[j], combs[j]);
    EXPECT_EQ(r.allPassDelay[j], allPasses[j]);
  }
  EXPECT_EQ(r.early.ring.count, 0);
  // No rings yet: the input passes and the answer is false.
  std::vector<double> in = {0.25, -0.5}, in2 = {1.0, 2.0}, out(2);
  EXPECT_FALSE(r.process(out.data(), in.data(), 2));
  EXPECT_EQ(out, in);
  // The side input is mixed in even without rings: 1.0 x 0.2 + 0.25 = 0.45 for the first sample.
  EXPECT_FALSE(r.process2(out.data(), in.data(), in2.data(), 2));
  EXPECT_EQ(out, (std::vector<double>{1.0 * 0.2 + 0.25, 2.0 * 0.2 - 0.5}));
  EXPECT_FALSE(r.setEarlyTiming(20.0, 10.0));
}

// Delays are truncated, not rounded: 0.0017 s x 44100 is 74.97 and gives 74. Set 1 reverses the
// order of the all-pass delays and leaves the combs alone.
TEST(suDspReverb, LineDelaysAtFortyFourPointOneKilohertz) {
  struct Case {
    int set;
    int32_t comb[4], allPass[4];
  } cases[] = {
      {0, {1757, 1592, 1467, 1329}, {220, 74, 57, 30}},
      {1, {1757, 1592, 1467, 1329}, {30, 57, 74, 220}},
      {2, {1757, 1592, 1467, 1329}, {220, 74, 57, 30}},  // other values change nothing
      {-1, {1757, 1592, 1467, 1329}, {220, 74, 57, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    suDspReverb r;
    EXPECT_TRUE(r.setAllPassSet(c.set));
    ASSERT_TRUE(r.init(44100.0));
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(r.comb[j].length, 44100);
      EXPECT_EQ(reverbLineDelay(r.comb[j]), c.comb[j]) << "comb " << j;
      EXPECT_EQ(reverbLineDelay(r.allPass[j]), c.allPass[j]) << "all-pass " << j;
    }
    EXPECT_EQ(r.early.ring.count, 44100);
    EXPECT_EQ(r.early.tapCount, 8);
    EXPECT_EQ(r.early.writeIndex - r.early.readIndex + 44100, 882);
  }
  // A new set waits for the next init.
  suDspReverb r;
  ASSERT_TRUE(r.init(44100.0));
  r.setAllPassSet(1);
  EXPECT_EQ(reverbLineDelay(r.allPass[0]), 220);
  ASSERT_TRUE(r.init(44100.0));
  EXPECT_EQ(reverbLineDelay(r.allPass[0]), 30);
}

// The time is held to 0.001 .. 12 s and NaN takes the lower bound. The gains follow from seconds
// alone, so they are checked without an init. Staying below 1 is what makes the combs die away.
TEST(suDspReverb, TimeSetsTheCombGainsWithinItsBounds) {
  struct Case {
    double seconds, stored;
  } cases[] = {{2.0, 2.0}, {0.0, 0.001}, {-5.0, 0.001}, {20.0, 12.0},
               {12.0, 12.0}, {0.5, 0.5}, {kReverbNaN, 0.001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    suDspReverb r;
    EXPECT_TRUE(r.setTime(c.seconds));
    EXPECT_EQ(r.reverbTime, c.stored);
    for (int j = 0; j < 4; ++j) {
      const long double g = std::pow(10.0L, -3.0L * r.combDelay[j] / c.stored);
      EXPECT_NEAR(r.combGain[j], static_cast<double>(g), 1e-15);
      EXPECT_LT(r.combGain[j], 1.0);
    }
  }
  suDspReverb r;
  EXPECT_NEAR(r.combGain[0], 0.8714, 1e-4);
  // The stored 0.001 s gives an exponent of -3 x 0.03985 / 0.001 = -119.55, tiny but still a valid
  // gain.
  r.setTime(0.0);
  EXPECT_LT(r.combGain[0], 1e-100);
}

// The cutoff is 22050 x (1 - cut), then limited to 10 Hz .. 0.49 x rate. Cut 0 would ask for 22050
// Hz and gets 21609; cut 1 would ask for 0 and gets 10.
TEST(suDspReverb, HighCutsPlaceTheLowPasses) {
  struct Case {
    double v, stored, hz;
  } cases[] = {{0.8, 0.8, 4410.0}, {0.0, 0.0, 21609.0}, {1.0, 1.0, 10.0},
               {-0.5, 0.0, 21609.0}, {3.0, 1.0, 10.0}, {0.5, 0.5, 11025.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    suDspReverb r;
    ASSERT_TRUE(r.init(44100.0));
    EXPECT_TRUE(r.setInputHighCut(c.v));
    EXPECT_TRUE(r.setReverbHighCut(c.v));
    EXPECT_EQ(r.inputHighCut, c.stored);
    EXPECT_EQ(r.reverbHighCut, c.stored);
    EXPECT_NEAR(r.inputLowPass.normalisedCutoff * 44100.0, c.hz, 1e-9);
    EXPECT_NEAR(r.reverbLowPass.normalisedCutoff * 44100.0, c.hz, 1e-9);
  }
  struct Side {
    double v, stored;
  } sides[] = {{0.2, 0.2}, {-1.0, 0.0}, {2.0, 1.0}, {kReverbNaN, 0.0}};
  for (const Side& s : sides) {
    suDspReverb r;
    EXPECT_TRUE(r.setSideGain(s.v));
    EXPECT_EQ(r.sideGain, s.stored);
  }
  suDspReverb r;
  EXPECT_TRUE(r.setEarlyLevel(-3.0));  // levels are not clamped
  EXPECT_TRUE(r.setReverbLevel(5.0));
  EXPECT_EQ(r.earlyLevel, -3.0);
  EXPECT_EQ(r.reverbLevel, 5.0);
}

// Dry 1 and wet 0 leave the filtered input unchanged, so the comparison can be exact. The 50000
// samples run past the end of the 44100-sample rings.
TEST(suDspReverb, MixMinusOneGivesTheLowPassedInput) {
  suDspReverb r;
  ASSERT_TRUE(r.init(44100.0));
  r.setMix(-1.0);
  suLowPass low;
  reverbDefaultLowPass(low);
  const std::vector<double> in = dspNoise(50000, 31u);
  const std::vector<double> out = reverbRun(r, in);
  for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[i], low.processSample(in[i])) << i;
}

TEST(suDspReverb, EarlyReflectionsOfAnImpulseFollowTheTaps) {
  // Reverb level 0 silences the combs; mix 1 leaves e alone: taps 0, 1 and 2
  // lie 1323, 882 and 441 samples back, weighted 1, 0.5, 0.25, times 0.5.
  suDspReverb r;
  ASSERT_TRUE(r.init(44100.0));
  r.setReverbLevel(0.0);
  r.setMix(1.0);
  suLowPass low;
  reverbDefaultLowPass(low);
  // In 3000 samples only the three nearest taps can answer; the other five lie more than 42000
  // samples back.
  const int n = 3000;
  std::vector<double> a(n);
  for (int i = 0; i < n; ++i) a[i] = low.processSample(i == 0 ? 1.0 : 0.0);
  const std::vector<double> out = reverbRun(r, dspImpulse(n));
  for (int i = 0; i < n; ++i) {
    double e = 0.0;
    if (i >= 1323) e += a[i - 1323];
    if (i >= 882) e += a[i - 882] * 0.5;
    if (i >= 441) e += a[i - 441] * 0.25;
    ASSERT_DOUBLE_EQ(out[i], e * 0.5) << i;
  }
  EXPECT_EQ(out[440], 0.0);
  EXPECT_NE(out[441], 0.0);
}

TEST(suDspReverb, TheFirstCombEchoArrivesAfterPreDelayAndTheShortestComb) {
  // Early level 0, mix 1: nothing until 882 + 1329 samples; then the input
  // section's first coefficient x 0.7 through the reverb low-pass's first
  // coefficient and four all-passes' direct paths (-0.6 each).
  suDspReverb r;
  ASSERT_TRUE(r.init(44100.0));
  r.setEarlyLevel(0.0);
  r.setMix(1.0);
  suLowPass low;
  reverbDefaultLowPass(low);
  // Starting from zero state, a section answers a unit impulse with b0 / a0.
  const double first = low.b0 / low.a0;
  const std::vector<double> out = reverbRun(r, dspImpulse(2300));
  for (int i = 0; i < 2211; ++i) ASSERT_EQ(out[i], 0.0) << i;
  // The four minus signs cancel, leaving +0.1296. The next comb would answer at 882 + 1467 = 2349,
  // after the end of this run.
  EXPECT_NEAR(out[2211], 0.6 * 0.6 * 0.6 * 0.6 * first * 0.7 * first, 1e-15);
}

TEST(suDspReverb, OutputFollowsTheLineArithmetic) {
  struct Case {
    double fs, time, mix, inCut, revCut;
    int set;
  } cases[] = {
      {44100.0, 2.0, 0.0, 0.8, 0.8, 0},
      {8000.0, 12.0, 0.6, 0.0, 1.0, 1},
      {96000.0, 0.001, -0.3, 0.3, 0.1, 0},
      {11.0, 5.0, 0.5, 0.5, 0.5, 0},  // every delay below one sample: one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fs);
    suDspReverb r;
    r.setAllPassSet(c.set);
    r.setTime(c.time);
    r.setMix(c.mix);
    r.setInputHighCut(c.inCut);
    r.setReverbHighCut(c.revCut);
    ASSERT_TRUE(r.init(c.fs));
    reverbReference ref(r);
    // Two seconds and 500 samples take every index around its ring at least twice.
    const std::vector<double> in = dspNoise(static_cast<int>(c.fs) * 2 + 500, 41u);
    const std::vector<double> out = reverbRun(r, in);
    for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[i], ref.next(in[i])) << i;
  }
}

TEST(suDspReverb, SideInputAddsScaled) {
  suDspReverb a, b;
  ASSERT_TRUE(a.init(44100.0));
  ASSERT_TRUE(b.init(44100.0));
  a.setSideGain(0.35);
  const std::vector<double> in1 = dspNoise(20000, 51u), in2 = dspNoise(20000, 52u);
  std::vector<double> sum(in1.size());
  // Scaled side input first, then the main input, as in process2, so that the results compare
  // exactly. The call below also writes its output over its second input.
  for (size_t i = 0; i < sum.size(); ++i) sum[i] = in2[i] * 0.35 + in1[i];
  std::vector<double> out(in1.size());
  std::vector<double> inPlace = in2;
  ASSERT_TRUE(a.process2(inPlace.data(), in1.data(), inPlace.data(), static_cast<int>(in1.size())));
  EXPECT_EQ(inPlace, reverbRun(b, sum));
}

TEST(suDspReverb, ClearSilencesTheLinesAndKeepsThePositions) {
  suDspReverb r;
  ASSERT_TRUE(r.init(8000.0));
  reverbRun(r, dspNoise(3000, 61u));
  const int32_t w = r.comb[0].writeIndex, rd = r.comb[0].readIndex;
  EXPECT_TRUE(r.clear());
  EXPECT_EQ(r.comb[0].writeIndex, w);
  EXPECT_EQ(r.comb[0].readIndex, rd);
  EXPECT_EQ(r.early.ring.peak(), 0.0);
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(r.comb[j].ring.peak(), 0.0);
    EXPECT_EQ(r.allPass[j].ring.peak(), 0.0);
  }
}

TEST(suDspReverb, RefusedRatesLeaveItPassingThrough) {
  for (double fs : {0.0, -8000.0, kReverbNaN, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(fs);
    suDspReverb r;
    // The good init comes first to show that a refused rate also ends the use of rings that were
    // already working.
    ASSERT_TRUE(r.init(8000.0));
    EXPECT_FALSE(r.init(fs));
    std::vector<double> in = {0.5, -0.25}, out(2);
    EXPECT_FALSE(r.process(out.data(), in.data(), 2));
    EXPECT_EQ(out, in);
  }
}

TEST(suDspReverb, BlocksSingleSamplesAndSplitsAgree) {
  // Each call makes a fresh reverb, and the returned function shares ownership of it, so its state
  // lives as long as the function does.
  dspMakeFn make = [] {
    auto r = std::make_shared<suDspReverb>();
    r->init(44100.0);
    r->setTime(3.0);
    r->setMix(0.2);
    return [r](double* o, const double* i, int n) { return r->process(o, i, n); };
  };
  dspExpectSplitIdentity(make, dspNoise(60000, 71u), 72u);
}

TEST(suDspReverb, StaysFiniteAndDecaysAtEveryRate) {
  // Half a second of each signal, two of silence (not ten: 4 rates x 4
  // settings x 3 signals).
  struct Setting {
    // Both ends of the time range are paired with both ends of the cut range, and mix 1 leaves
    // only the wet path to be judged.
    double time, cut;
  } settings[] = {{0.001, 0.0}, {0.001, 1.0}, {12.0, 0.0}, {12.0, 1.0}};
  for (double fs : kDspTestRates) {
    for (const Setting& s : settings) {
      for (const std::vector<double>& sig : dspSweepSignals(static_cast<int>(fs / 2), 89)) {
        SCOPED_TRACE(testing::Message() << fs << " Hz, " << s.time << " s, cut " << s.cut);
        suDspReverb r;
        r.setTime(s.time);
        r.setInputHighCut(s.cut);
        r.setReverbHighCut(s.cut);
        r.setMix(1.0);
        ASSERT_TRUE(r.init(fs));
        dspExpectStableDecay([&](double* o, const double* i, int n) { return r.process(o, i, n); },
                             sig, static_cast<int>(fs * 2), 0.9);
      }
    }
  }
}
