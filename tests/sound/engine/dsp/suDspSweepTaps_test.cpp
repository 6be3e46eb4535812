// The flanger and the chorus, which share their sweep.
#include "suDspSweepTaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "suDspChorus.h"
#include "suDspFlanger.h"
#include "suDspTestSignals.h"

namespace {
const double kSweepNaN = std::numeric_limits<double>::quiet_NaN();

// The two swept taps written out as plain arithmetic on a vector ring, with
// the ring indexes taken (L + i) mod L and (j + L + 1) mod L and the
// fraction as fmod(p, 1).
struct sweepReference {
  // The caller passes the rate and the feedback as the unit stores them, after its limits. The
  // ring holds ten seconds, 80000 samples at 8000 Hz.
  sweepReference(double fs, double rate, double delayMs, double depth, double feedback, double mix)
      : ring(static_cast<size_t>(std::trunc(fs * 10.0)), 0.0), fb(feedback) {
    // The width of the sweep in samples: 48000 Hz, 4 ms and depth 0.25 give 192 x 0.25 = 48.
    S = fs * delayMs / 1000.0 * depth;
    // The step uses pi, not 2 pi, so the sine makes half a cycle per period of the rate. Half a
    // cycle flips its sign and swaps the two taps, so their summed sweep still repeats at the full
    // rate.
    step = 3.14159265358979323846 * rate / fs;
    // Maps mix from -1 .. 1 to a wet share of 0 .. 1: a mix of 0.4 gives wet 0.7 and dry 0.3.
    wet = (mix + 1.0) / 2.0;
    dry = 1.0 - wet;
  }
  double tap(double p) const {
    const int L = static_cast<int>(ring.size());
    const int i = static_cast<int>(p);
    // p can fall below zero while w is still small. The sweep spans at most one second of a
    // ten-second ring, so adding L once is enough: with L = 80000, p = -7000.5 gives i = -7000 and
    // j = 73000.
    const int j = (L + i) % L;
    const int k = (j + L + 1) % L;
    const double f = std::fmod(p, 1.0);
    return ring[j] * (1.0 - f) + ring[k] * f;
  }
  double next(double x) {
    // The input goes in before the taps are read, because a tap at the near end of the sweep sits
    // on w itself and must find the current sample there.
    ring[w] = x;
    const double s = std::sin(phase);
    // The taps move in opposite directions between w - S and w: a sine of 1 puts p1 at w and p2 at
    // w - S, and a sine of 0 puts both in the middle.
    const double p1 = w - S + (0.5 * s + 0.5) * S;
    const double p2 = w - S + (0.5 - 0.5 * s) * S;
    const double e = tap(p2) + tap(p1);
    // Feedback is stored after both reads, so it is heard through later samples. The largest
    // stored feedback is 0.49, which for two summed taps makes a loop gain of 0.98, below 1.
    if (fb != 0.0) ring[w] = e * fb + x;
    w = (w + 1) % static_cast<int>(ring.size());
    phase += step;
    return x * dry + e * wet;
  }
  std::vector<double> ring;
  int w = 0;
  double phase = 0.0, step = 0.0, S = 0.0, dry = 0.0, wet = 0.0, fb = 0.0;
};

struct sweepSettings {
  double fs, rate, delayMs, depth, feedback, mix;
};

void sweepApply(suDspFlanger& f, const sweepSettings& s) {
  f.setRate(s.rate);
  f.setDelayMs(s.delayMs);
  f.setDepth(s.depth);
  f.setFeedback(s.feedback);
  f.setMix(s.mix);
  f.setSampleRate(s.fs);
}

// The chorus takes no feedback here, so that field of the settings is ignored.
void sweepApply(suDspChorus& c, const sweepSettings& s) {
  c.setRate(s.rate);
  c.setDelayMs(s.delayMs);
  c.setDepth(s.depth);
  c.setMix(s.mix);
  c.setSampleRate(s.fs);
}
}  // namespace

TEST(suDspSweepTaps, DefaultsAndNoRingUntilTheRateIsSet) {
  suDspFlanger f;
  suDspChorus c;
  EXPECT_EQ(f.sampleRate, 44100.0);
  EXPECT_EQ(f.rate, 0.2);
  EXPECT_EQ(f.delayMs, 1.0);
  EXPECT_EQ(c.delayMs, 10.0);
  EXPECT_EQ(f.depth, 0.5);
  EXPECT_EQ(f.feedback, 0.0);
  EXPECT_EQ(f.dry, 0.0);
  EXPECT_EQ(f.wet, 0.5);
  EXPECT_EQ(c.wet, 0.5);
  EXPECT_EQ(f.ring.count, 0);
  EXPECT_EQ(c.ring.count, 0);
  // Processing before setSampleRate passes the input through.
  std::vector<double> in = {0.5, -0.5}, out(2, 3.0);
  // The result is false although the samples are copied; the fill of 3.0 makes a missing copy
  // visible.
  EXPECT_FALSE(f.process(out.data(), in.data(), 2));
  EXPECT_EQ(out, in);
  out.assign(2, 3.0);
  EXPECT_FALSE(c.process(out.data(), in.data(), 2));
  EXPECT_EQ(out, in);
}

TEST(suDspSweepTaps, SettersClampToTheirRanges) {
  // One value feeds all the setters, so a row shows their different ranges side by side. 0.05 is
  // kept as a flanger rate but raised to 0.1 for the chorus. Feedback is limited to 0 .. 1 and
  // then scaled by 0.49. NaN takes the lower limit.
  struct Case {
    double v, flangerRate, chorusRate, delayMs, depth, feedback;
  } cases[] = {
      {-1.0, 0.01, 0.1, 0.01, 0.0, 0.0},
      {0.0, 0.01, 0.1, 0.01, 0.0, 0.0},
      {0.05, 0.05, 0.1, 0.05, 0.05, 0.05 * 0.49},
      {0.5, 0.5, 0.5, 0.5, 0.5, 0.5 * 0.49},
      {1.0, 1.0, 1.0, 1.0, 1.0, 0.49},
      {20.0, 10.0, 10.0, 20.0, 1.0, 0.49},
      {5000.0, 10.0, 10.0, 1000.0, 1.0, 0.49},
      {kSweepNaN, 0.01, 0.1, 0.01, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    suDspFlanger f;
    suDspChorus ch;
    EXPECT_TRUE(f.setRate(c.v));
    EXPECT_TRUE(ch.setRate(c.v));
    EXPECT_TRUE(f.setDelayMs(c.v));
    EXPECT_TRUE(ch.setDelayMs(c.v));
    EXPECT_TRUE(f.setDepth(c.v));
    EXPECT_TRUE(ch.setDepth(c.v));
    EXPECT_TRUE(f.setFeedback(c.v));
    EXPECT_EQ(f.rate, c.flangerRate);
    EXPECT_EQ(ch.rate, c.chorusRate);
    EXPECT_EQ(f.delayMs, c.delayMs);
    EXPECT_EQ(ch.delayMs, c.delayMs);
    EXPECT_EQ(f.depth, c.depth);
    EXPECT_EQ(ch.depth, c.depth);
    EXPECT_EQ(f.feedback, c.feedback);
  }
}

TEST(suDspSweepTaps, SampleRateSizesTheRingAndUpdateDerivesTheSweep) {
  // The ring length is ten times the rate, cut to a whole number but at least 1: a rate of 0.05
  // gives 0.5, which would truncate to an empty ring. Refused rates leave the count at 0.
  struct Case {
    double fs;
    bool ok;
    int32_t ring;
  } cases[] = {{44100.0, true, 441000}, {8000.0, true, 80000}, {0.05, true, 1},
               {0.0, false, 0},         {-1.0, false, 0},      {kSweepNaN, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fs);
    suDspChorus ch;
    EXPECT_EQ(ch.setSampleRate(c.fs), c.ok);
    EXPECT_EQ(ch.ring.count, c.ring);
  }
  suDspFlanger f;
  f.setDelayMs(4.0);
  f.setDepth(0.25);
  f.setRate(2.0);
  ASSERT_TRUE(f.setSampleRate(48000.0));
  EXPECT_EQ(f.delaySamples, 192.0);
  EXPECT_EQ(f.sweepSamples, 48.0);
  EXPECT_DOUBLE_EQ(f.phaseStep, 3.14159265358979323846 * 2.0 / 48000.0);
  // The phase runs on across a new rate; the write position starts again.
  std::vector<double> buf(100, 0.1);
  f.process(buf.data(), buf.data(), 100);
  const double phase = f.phase;
  EXPECT_GT(phase, 0.0);
  ASSERT_TRUE(f.setSampleRate(44100.0));
  EXPECT_EQ(f.phase, phase);
  EXPECT_EQ(f.writeIndex, 0);
  // Slot 0 held 0.1 before the rate changed, so this also shows that old audio is cleared. The
  // stride of 997 keeps the check of 441000 slots to 443 reads.
  for (int i = 0; i < f.ring.count; i += 997) ASSERT_EQ(f.ring.data[i], 0.0);
}

TEST(suDspSweepTaps, DepthZeroReadsTheSampleJustWrittenTwice) {
  const std::vector<double> in = dspNoise(3000, 4u);
  for (double mix : {-1.0, -0.2, 0.0, 1.0}) {
    SCOPED_TRACE(mix);
    suDspFlanger f;
    suDspChorus c;
    // At depth 0 both taps sit on the write position with a fraction of 0, so the older slots have
    // no weight. Full feedback therefore leaves the output alone, and the flanger can be held to
    // the same formula as the chorus.
    sweepApply(f, {44100.0, 3.0, 5.0, 0.0, 1.0, mix});
    sweepApply(c, {44100.0, 3.0, 5.0, 0.0, 0.0, mix});
    std::vector<double> outF(in.size()), outC(in.size());
    f.process(outF.data(), in.data(), static_cast<int>(in.size()));
    c.process(outC.data(), in.data(), static_cast<int>(in.size()));
    for (size_t i = 0; i < in.size(); ++i) {
      ASSERT_EQ(outF[i], in[i] * f.dry + 2.0 * in[i] * f.wet) << i;
      ASSERT_EQ(outC[i], in[i] * c.dry + 2.0 * in[i] * c.wet) << i;
    }
  }
}

TEST(suDspSweepTaps, OutputFollowsTheTapArithmetic) {
  const sweepSettings cases[] = {
      {44100.0, 0.2, 1.0, 0.5, 0.0, 0.0},    // the defaults
      {44100.0, 10.0, 7.3, 1.0, 1.0, 0.4},
      {8000.0, 0.01, 1000.0, 1.0, 0.6, 1.0}, // the sweep spans the whole second
      {96000.0, 3.3, 0.01, 0.77, 0.3, -0.5},
      {1.0, 0.5, 100.0, 1.0, 1.0, 0.0},      // a ten-sample ring
  };
  const std::vector<double> in = dspNoise(20000, 8u);
  for (const sweepSettings& s : cases) {
    SCOPED_TRACE(testing::Message() << s.fs << " " << s.rate << " " << s.delayMs);
    suDspFlanger f;
    suDspChorus c;
    sweepApply(f, s);
    sweepApply(c, s);
    // Rate and feedback are read back from the units because their limits change some cases: a
    // rate of 0.01 becomes 0.1 in the chorus, and a feedback of 1.0 becomes 0.49. The delays and
    // depths listed are all within range.
    sweepReference refF(s.fs, f.rate, s.delayMs, s.depth, f.feedback, s.mix);
    sweepReference refC(s.fs, c.rate, s.delayMs, s.depth, 0.0, s.mix);
    std::vector<double> outF(in.size()), outC(in.size());
    ASSERT_TRUE(f.process(outF.data(), in.data(), static_cast<int>(in.size())));
    ASSERT_TRUE(c.process(outC.data(), in.data(), static_cast<int>(in.size())));
    for (size_t i = 0; i < in.size(); ++i) {
      // The match is bit for bit, so the reference has to keep the unit's order of operations;
      // regrouping a product or a sum can move the last bit.
      ASSERT_EQ(outF[i], refF.next(in[i])) << "flanger sample " << i;
      ASSERT_EQ(outC[i], refC.next(in[i])) << "chorus sample " << i;
    }
  }
}

TEST(suDspSweepTaps, BlocksSingleSamplesAndSplitsAgree) {
  dspMakeFn makeFlanger = [] {
    auto f = std::make_shared<suDspFlanger>();
    sweepApply(*f, {44100.0, 1.7, 3.0, 0.9, 0.8, 0.1});
    return [f](double* o, const double* i, int n) { return f->process(o, i, n); };
  };
  // 30000 samples take the phase through about 3.6 radians, past pi, so the two taps cross within
  // the run.
  dspExpectSplitIdentity(makeFlanger, dspNoise(30000, 12u), 13u);
  dspMakeFn makeChorus = [] {
    auto c = std::make_shared<suDspChorus>();
    sweepApply(*c, {44100.0, 0.7, 25.0, 1.0, 0.0, 0.3});
    return [c](double* o, const double* i, int n) { return c->process(o, i, n); };
  };
  dspExpectSplitIdentity(makeChorus, dspNoise(30000, 14u), 15u);
}

TEST(suDspSweepTaps, StayFiniteAndDecayAtEveryRate) {
  // A quarter of a second of each signal, then silence (not ten seconds, to
  // keep the run short): three seconds where the taps sweep a whole second,
  // whose feedback (gain below 1 per pass) needs several passes to die away,
  // 0.3 s for the short sweeps.
  struct Extreme {
    sweepSettings s;
    double silence;
  } extremes[] = {
      {{0.0, 10.0, 1000.0, 1.0, 1.0, 0.0}, 3.0},
      {{0.0, 0.01, 0.01, 1.0, 1.0, 1.0}, 0.3},
      {{0.0, 10.0, 0.5, 1.0, 1.0, 1.0}, 0.3},
  };
  for (double fs : kDspTestRates) {
    // Taken by value, so that filling in the rate, listed as 0.0, leaves the table as it is for
    // the next round.
    for (Extreme x : extremes) {
      x.s.fs = fs;
      const int silence = static_cast<int>(fs * x.silence);
      for (const std::vector<double>& sig : dspSweepSignals(static_cast<int>(fs / 4), 77)) {
        SCOPED_TRACE(testing::Message() << fs << " Hz, " << x.s.rate << " Hz, " << x.s.delayMs
                                        << " ms");
        suDspFlanger f;
        sweepApply(f, x.s);
        dspExpectStableDecay([&](double* o, const double* i, int n) { return f.process(o, i, n); },
                             sig, silence, 1.0);
        // Without feedback the chorus falls silent once the input is older than the sweep, at most
        // one second, so the last tenth of the silence holds zeros.
        suDspChorus c;
        sweepApply(c, x.s);
        dspExpectStableDecay([&](double* o, const double* i, int n) { return c.process(o, i, n); },
                             sig, silence, 1.0);
      }
    }
  }
}
