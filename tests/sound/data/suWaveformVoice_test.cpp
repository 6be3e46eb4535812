#include "suWaveformVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "qoCurve.h"
#include "suToneVoice.h"

namespace {

const double kVoicePi = 3.14159265358979323846;

std::vector<double> rampData(int frames) {
  std::vector<double> d(frames);
  for (int i = 0; i < frames; ++i) d[i] = i;
  return d;
}

// A voice reading data at ratio 1.0 with equal rates.
void startPlain(suWaveformVoice& v, const std::vector<double>& d, int loop) {
  ASSERT_TRUE(v.setData(d.data(), static_cast<int32_t>(d.size()), loop));
  ASSERT_TRUE(v.setup(440.0, 440.0, 44100.0, 44100.0, 1.0, false, false));
  v.position = 0.0;
  v.finished = false;
}

TEST(suWaveformVoice, LoopOfTheLastFramesContinuesAtItsStart) {
  std::vector<double> d = rampData(1000);
  suWaveformVoice v;
  startPlain(v, d, 200);
  EXPECT_EQ(v.loopStart, 800);
  std::vector<double> out(1400, 0.0);
  v.render(out.data(), 1400);
  EXPECT_FALSE(v.finished);
  EXPECT_DOUBLE_EQ(out[999], 999.0);
  EXPECT_DOUBLE_EQ(out[1000], 800.0);
  EXPECT_DOUBLE_EQ(out[1199], 999.0);
  EXPECT_DOUBLE_EQ(out[1200], 800.0);
  // Between frames the loop's last frame leads into its first.
  suWaveformVoice h;
  startPlain(h, d, 200);
  h.position = 999.5;
  double one = 0.0;
  h.render(&one, 1);
  EXPECT_DOUBLE_EQ(one, 0.5 * 999.0 + 0.5 * 800.0);
}

TEST(suWaveformVoice, OneShotFinishesAtItsEndAndLeavesTheRestOfTheBlock) {
  std::vector<double> d(1000, 1.0);
  suWaveformVoice v;
  startPlain(v, d, 0);
  std::vector<double> out(1200, 0.0);
  v.render(out.data(), 1200);
  EXPECT_TRUE(v.finished);
  EXPECT_DOUBLE_EQ(out[998], 1.0);
  for (int i = 999; i < 1200; ++i) ASSERT_EQ(out[i], 0.0) << i;
  // A finished voice adds nothing more.
  std::vector<double> more(10, 0.0);
  v.render(more.data(), 10);
  v.renderRelease(more.data(), 10);
  for (double x : more) EXPECT_EQ(x, 0.0);
}

TEST(suWaveformVoice, RatioFromPitchRatesSpeedAndBend) {
  struct Case {
    double note, reference, out, data, speed;
    bool fixed;
    double bend, ratio;
  } cases[] = {
      {440.0, 440.0, 44100.0, 44100.0, 1.0, false, 0.0, 1.0},
      {440.0, 440.0, 44100.0, 44100.0, 1.0, false, 12.0, 2.0},
      {440.0, 440.0, 44100.0, 44100.0, 1.0, false, -12.0, 0.5},
      {880.0, 440.0, 44100.0, 44100.0, 1.0, false, 0.0, 2.0},
      {440.0, 440.0, 44100.0, 22050.0, 1.0, false, 0.0, 0.5},
      {440.0, 440.0, 44100.0, 44100.0, 1.5, false, 0.0, 1.5},
      // Fixed pitch: every note at speed x data rate / output rate.
      {880.0, 440.0, 48000.0, 44100.0, 2.0, true, 0.0, 2.0 * 44100.0 / 48000.0},
      {110.0, 440.0, 48000.0, 44100.0, 2.0, true, 0.0, 2.0 * 44100.0 / 48000.0},
  };
  for (const Case& c : cases) {
    suWaveformVoice v;
    v.setup(c.note, c.reference, c.out, c.data, c.speed, c.fixed, false);
    v.setBend(c.bend);
    EXPECT_NEAR(v.ratio, c.ratio, 1e-12) << c.note << " " << c.bend << " " << c.fixed;
  }
}

TEST(suWaveformVoice, SmoothingOnlyBelowRatioOneWhenAllowed) {
  suWaveformVoice v;
  v.setup(220.0, 440.0, 44100.0, 44100.0, 1.0, false, true);
  EXPECT_TRUE(v.smoothing);
  EXPECT_NEAR(v.lowPass.normalisedCutoff, 0.5 * 0.5, 1e-12);
  v.setBend(12.0);  // ratio 1.0
  EXPECT_FALSE(v.smoothing);
  v.setBend(-1.0);
  EXPECT_TRUE(v.smoothing);
  suWaveformVoice fast;
  fast.setup(880.0, 440.0, 44100.0, 44100.0, 1.0, false, true);
  EXPECT_FALSE(fast.smoothing);
  suWaveformVoice off;
  off.setup(220.0, 440.0, 44100.0, 44100.0, 1.0, false, false);
  EXPECT_FALSE(off.smoothing);
}

TEST(suWaveformVoice, OnlyParameter27ChangesTheVolumeAtOnce) {
  std::vector<double> d(100, 1.0);
  suWaveformVoice v;
  startPlain(v, d, 100);
  v.gain = 2.0;
  for (int id : {0, 26, 28, 37, 59}) {
    v.setParameter(id, 0.1);
    EXPECT_DOUBLE_EQ(v.volume, 1.0) << id;
  }
  double a = 0.0;
  v.render(&a, 1);
  EXPECT_DOUBLE_EQ(a, 2.0);
  v.setParameter(27, 0.25);
  double b = 0.0;
  v.render(&b, 1);
  EXPECT_DOUBLE_EQ(b, 0.5);
}

TEST(suWaveformVoice, ReleaseLeavesFullLevelSlowlyAndEndsAfterItsLength) {
  std::vector<double> d(100, 1.0);
  suWaveformVoice v;
  startPlain(v, d, 100);
  v.position = 10.0;
  v.setReleaseLength(1000);
  EXPECT_DOUBLE_EQ(v.releaseStart, 10.0);
  std::vector<double> out(1100, 0.0);
  v.renderRelease(out.data(), 1100);
  EXPECT_TRUE(v.finished);
  EXPECT_DOUBLE_EQ(out[0], 1.0);
  // Curvature -0.5 keeps the level above the straight line.
  EXPECT_GT(out[500], 0.75);
  // The curve comes in runs within 1e-4 of the formula.
  EXPECT_NEAR(out[500], 1.0 - std::pow(0.5, std::tan(1.5 * kVoicePi / 4.0)), 1e-4);
  for (int i = 1; i <= 1000; ++i) ASSERT_LE(out[i], out[i - 1]) << i;
  EXPECT_NEAR(out[1000], 0.0, 1e-12);
  for (int i = 1001; i < 1100; ++i) ASSERT_EQ(out[i], 0.0) << i;
}

// A rate or pitch of 0 from a damaged file: the step is 0 or infinite.
TEST(suWaveformVoice, StepThatIsNotPositiveAndFiniteFinishesAtOnce) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double note, reference, out, data;
  } cases[] = {
      {0.0, 440.0, 44100.0, 44100.0},
      {440.0, 0.0, 44100.0, 44100.0},
      {440.0, 440.0, 0.0, 44100.0},
      {440.0, 440.0, 44100.0, 0.0},
      {inf, 440.0, 44100.0, 44100.0},
      {std::nan(""), 440.0, 44100.0, 44100.0},
  };
  std::vector<double> d(100, 1.0);
  for (const Case& c : cases) {
    suWaveformVoice v;
    v.setData(d.data(), 100, 50);
    v.finished = false;
    v.setup(c.note, c.reference, c.out, c.data, 1.0, false, true);
    EXPECT_TRUE(v.finished) << c.note << " " << c.reference << " " << c.out << " " << c.data;
    // Even when the caller clears the flag again, nothing is read.
    v.finished = false;
    std::vector<double> out(8, 0.0);
    v.render(out.data(), 8);
    v.finished = false;
    v.renderRelease(out.data(), 8);
    EXPECT_TRUE(v.finished);
    for (double x : out) EXPECT_EQ(x, 0.0);
  }
}

TEST(suWaveformVoice, LoopLongerThanTheBlockIsLimitedToIt) {
  std::vector<double> d = rampData(100);
  suWaveformVoice v;
  startPlain(v, d, 5000);
  EXPECT_EQ(v.loopLength, 100);
  EXPECT_EQ(v.loopStart, 0);
  std::vector<double> out(250, 0.0);
  v.render(out.data(), 250);
  EXPECT_FALSE(v.finished);
  EXPECT_DOUBLE_EQ(out[100], 0.0);
  EXPECT_DOUBLE_EQ(out[249], 49.0);
  // Fields set by hand past the block still read inside it.
  suWaveformVoice h;
  startPlain(h, d, 0);
  h.loopLength = 400;
  h.loopStart = -300;
  std::vector<double> o(250, 0.0);
  h.render(o.data(), 250);
  EXPECT_FALSE(h.finished);
  for (int i = 0; i < 250; ++i) ASSERT_DOUBLE_EQ(o[i], i % 100) << i;
  // A negative loop is none; a block without data is refused.
  suWaveformVoice n;
  EXPECT_TRUE(n.setData(d.data(), 100, -5));
  EXPECT_EQ(n.loopLength, 0);
  EXPECT_EQ(n.loopStart, 100);
  EXPECT_FALSE(n.setData(nullptr, 10, 0));
  EXPECT_FALSE(n.setData(d.data(), -1, 0));
  EXPECT_EQ(n.end, 100);
  // An empty block finishes at once, with or without a loop.
  suWaveformVoice e;
  ASSERT_TRUE(e.setData(nullptr, 0, 10));
  e.setup(440.0, 440.0, 44100.0, 44100.0, 1.0, false, false);
  e.finished = false;
  double x = 0.0;
  e.render(&x, 1);
  EXPECT_TRUE(e.finished);
}

// gain = the owner's response for velocity x velocity scale, times gain
// scale; the tone voice answers linearly and never below 0.
TEST(suWaveformVoice, VelocitySetsTheGainThroughTheOwner) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double velocity, velocityScale, gainScale, gain;
  } cases[] = {
      {1.0, 1.0, 1.0, 1.0},
      {0.5, 0.8, 2.0, 0.8},
      {0.25, 1.0, 0.5, 0.125},
      {0.0, 1.0, 2.0, 0.0},
      {-0.5, 1.0, 2.0, 0.0},
      {0.5, -1.0, 2.0, 0.0},
      {nan, 1.0, 2.0, 0.0},
      {inf, 1.0, 2.0, 0.0},
  };
  suToneVoice owner;
  std::vector<double> d(10, 1.0);
  for (const Case& c : cases) {
    suWaveformVoice v;
    startPlain(v, d, 10);
    v.owner = &owner;
    v.velocityScale = c.velocityScale;
    v.gainScale = c.gainScale;
    v.gain = 7.0;
    EXPECT_TRUE(v.setVelocity(c.velocity));
    EXPECT_DOUBLE_EQ(v.gain, c.gain) << c.velocity << " " << c.velocityScale;
    double x = 0.0;
    v.render(&x, 1);
    EXPECT_DOUBLE_EQ(x, c.gain);  // the next sample sounds at it
  }
  // Without an owner there is no response: the gain stays.
  suWaveformVoice alone;
  alone.gain = 0.3;
  EXPECT_TRUE(alone.setVelocity(0.5));
  EXPECT_DOUBLE_EQ(alone.gain, 0.3);
}

// The release through the voice, in blocks of 512, against the formula at
// the place each sample lies in it: within 1e-4 of full level for straight
// and bent curves, short and long releases at 22050, 44100 and 96000 Hz and
// steps other than 1; it ends where the formula passes 1 (one sample either
// way for the running sum's rounding).
TEST(suWaveformVoice, ReleaseRunsFollowTheCurveAtEveryRate) {
  const double curvatures[] = {-0.9, -0.5, 0.0, 0.5, 0.9};
  const double rates[] = {22050.0, 44100.0, 96000.0};
  const double seconds[] = {0.005, 0.05, 0.5};
  const double ratios[] = {1.0, 0.73, 1.9};
  std::vector<double> d(300, 1.0);
  for (double c : curvatures)
    for (double rate : rates)
      for (double s : seconds)
        for (double ratio : ratios) {
          SCOPED_TRACE(testing::Message() << "curvature " << c << " at " << rate << " Hz over " << s << " s, step " << ratio);
          suWaveformVoice v;
          ASSERT_TRUE(v.setData(d.data(), 300, 300));
          ASSERT_TRUE(v.setup(440.0, 440.0, rate, rate, ratio, false, false));
          v.finished = false;
          v.position = 17.25;
          v.releaseCurvature = c;
          v.gain = 0.5;
          const double length = s * rate * ratio;
          v.setReleaseLength(static_cast<int32_t>(length));
          const int total = static_cast<int>(s * rate) + 1000;
          std::vector<double> out(total + 512, 0.0);
          for (int at = 0; at < total; at += 512) v.renderRelease(out.data() + at, 512);
          ASSERT_TRUE(v.finished);
          const double len = static_cast<int32_t>(length);
          int last = -1;
          double worst = 0.0;
          for (int i = 0; i < total; ++i) {
            const double r = i * ratio / len;
            if (r <= 1.0) last = i;
            const double want = r > 1.0 ? 0.0 : 0.5 * curveValue(1.0, 0.0, -c, 0.0, 1.0, r);
            worst = std::fmax(worst, std::fabs(out[i] - want));
          }
          EXPECT_LE(worst, 0.5e-4);
          // The last sample sounding, and nothing after the end.
          int sounding = -1;
          for (int i = 0; i < total; ++i)
            if (out[i] != 0.0) sounding = i;
          EXPECT_LE(sounding, last + 1);
          for (int i = last + 2; i < total; ++i) ASSERT_EQ(out[i], 0.0) << i;
        }
}

// Held notes read the data in runs without per-sample checks up to where a
// loop wraps (inside the loop from a position moved back by whole loops):
// the same samples as interpolating sample by sample by the loop rule (to
// the running sums' rounding), at steps below and above 1, blocks of any
// length, across many wraps and a one-shot end.
TEST(suWaveformVoice, RunsReadAsSampleBySampleAcrossLoopsAndEnds) {
  struct Case {
    int frames, loop;
    double ratio;
    int blockSize;
  } cases[] = {
      {1000, 200, 0.73, 512}, {1000, 200, 1.9, 100}, {100, 3, 2.5, 64}, {100, 1, 0.5, 7},
      {1000, 0, 1.37, 512},   {50, 50, 3.99, 65},   {2, 2, 0.3, 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, loop " << c.loop << ", step " << c.ratio);
    std::vector<double> d(c.frames);
    for (int i = 0; i < c.frames; ++i) d[i] = std::sin(0.37 * i) + 0.001 * i;
    suWaveformVoice v;
    ASSERT_TRUE(v.setData(d.data(), c.frames, c.loop));
    ASSERT_TRUE(v.setup(440.0, 440.0, 44100.0, 44100.0, c.ratio, false, false));
    v.position = 0.0;
    v.finished = false;
    const int total = 4000;
    std::vector<double> out(total + c.blockSize, 0.0);
    for (int at = 0; at < total; at += c.blockSize) v.render(out.data() + at, c.blockSize);
    double p = 0.0;
    const int loopStart = c.frames - c.loop;
    auto wrap = [&](int i) { return i < c.frames ? i : (c.loop ? loopStart + (i - loopStart) % c.loop : -1); };
    bool ended = false;
    for (int n = 0; n < total; ++n) {
      const int whole = static_cast<int>(std::floor(p));
      const int i0 = wrap(whole), i1 = i0 < 0 ? -1 : wrap(i0 + 1);
      if (i0 < 0 || i1 < 0) {
        ended = true;
        for (int k = n; k < total; ++k) ASSERT_EQ(out[k], 0.0) << k;
        break;
      }
      const double f = p - whole;
      ASSERT_NEAR(out[n], d[i0] * (1.0 - f) + d[i1] * f, 1e-9) << n;
      p += c.ratio;
    }
    EXPECT_EQ(v.finished, ended);
  }
}

}  // namespace
