#include "suParamRamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "qoCurve.h"
#include "suShapeReference.h"

namespace {

// The value at time t from the table of the four switch settings.
double rampValueAt(const suParamRamp& r, double t) {
  const bool in = r.rampInEnabled, out = r.rampOutEnabled;
  const double t1 = in ? r.delay : 0.0, t2 = in ? r.delay + r.rampTime : 0.0;
  const double t3 = out ? t2 + r.releaseDelay : t2, t4 = out ? t3 + r.releaseTime : t2;
  if (!in && !out) return r.end;
  if (in && t < t1) return r.start;
  if (in && t < t2) return curveUnit(r.start, r.end, r.rampCurve, (t - t1) / r.rampTime);
  if (!out || t < t3) return r.end;
  if (t < t4) return curveUnit(r.end, r.start, -r.releaseCurve, (t - t3) / r.releaseTime);
  return r.start;
}

void rampSettings(suParamRamp& r, bool in, bool out, double start, double end, double curve) {
  r.setRange(-1.0, 1.0);
  r.setRampInEnabled(in);
  r.setRampOutEnabled(out);
  r.setStart(start);
  r.setEnd(end);
  r.setDelay(0.05);
  r.setRampTime(0.1);
  r.setRampCurve(curve);
  r.setReleaseDelay(0.03);
  r.setReleaseTime(0.07);
  r.setReleaseCurve(-curve / 2);
}

}  // namespace

TEST(suParamRamp, BothPartsWaitRampHoldAndReturn) {
  suParamRamp r;
  r.setRampInEnabled(true);
  r.setRampOutEnabled(true);
  const double fs = 1000.0;
  ASSERT_TRUE(r.prepare(fs));
  EXPECT_EQ(r.t1, 0.4);
  EXPECT_EQ(r.t2, 0.9);
  EXPECT_NEAR(r.t3, 1.1, 1e-15);
  EXPECT_NEAR(r.t4, 1.6, 1e-15);
  std::vector<double> v;
  for (int i = 0; i < 2000; ++i) v.push_back(r.tick());
  // Samples away from the corners by one, as the time is summed sample by
  // sample.
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[399], 0.0);
  EXPECT_NEAR(v[650], 0.5, 1e-9);
  EXPECT_NEAR(v[899], 0.998, 1e-9);
  EXPECT_EQ(v[901], 1.0);
  EXPECT_EQ(v[1099], 1.0);
  EXPECT_NEAR(v[1350], 0.5, 1e-9);
  EXPECT_EQ(v[1601], 0.0);
  EXPECT_EQ(v[1999], 0.0);
}

TEST(suParamRamp, NeitherPartGivesTheEndFromTheFirstSample) {
  suParamRamp r;
  r.setEnd(0.3);
  r.setStart(0.9);
  ASSERT_TRUE(r.prepare(44100.0));
  EXPECT_FALSE(r.isActive());
  for (int i = 0; i < 100000; ++i) ASSERT_EQ(r.tick(), 0.3);
}

TEST(suParamRamp, SettersClampToTheirRanges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  suParamRamp r;
  r.setStart(2.0);
  EXPECT_EQ(r.start, 1.0);
  r.setEnd(-0.5);
  EXPECT_EQ(r.end, 0.0);
  r.setStart(nan);
  EXPECT_EQ(r.start, 0.0);
  r.setRange(1.0, -1.0);  // either order
  EXPECT_EQ(r.minimum, -1.0);
  EXPECT_EQ(r.maximum, 1.0);
  r.setStart(-1.0);
  EXPECT_EQ(r.start, -1.0);
  struct Case {
    double in, time, curve;
  } cases[] = {{-0.1, 0.0, -0.1}, {nan, 0.0, 0.0}, {3.0, 3.0, 1.0}, {-5.0, 0.0, -1.0}, {0.25, 0.25, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    r.setDelay(c.in);
    r.setRampTime(c.in);
    r.setReleaseDelay(c.in);
    r.setReleaseTime(c.in);
    r.setRampCurve(c.in);
    r.setReleaseCurve(c.in);
    EXPECT_EQ(r.delay, c.time);
    EXPECT_EQ(r.rampTime, c.time);
    EXPECT_EQ(r.releaseDelay, c.time);
    EXPECT_EQ(r.releaseTime, c.time);
    EXPECT_EQ(r.rampCurve, c.curve);
    EXPECT_EQ(r.releaseCurve, c.curve);
  }
  // reset keeps the range.
  r.setRampInEnabled(true);
  EXPECT_TRUE(r.isActive());
  r.reset();
  EXPECT_FALSE(r.isActive());
  EXPECT_EQ(r.minimum, -1.0);
  EXPECT_EQ(r.start, 0.0);
  EXPECT_EQ(r.end, 1.0);
  EXPECT_EQ(r.delay, 0.4);
  EXPECT_EQ(r.rampTime, 0.5);
  EXPECT_EQ(r.releaseDelay, 0.2);
  EXPECT_EQ(r.releaseTime, 0.5);
}

TEST(suParamRamp, FollowsTheTableSampleBySample) {
  struct Case {
    bool in, out;
    double start, end, curve;
  } cases[] = {
      {false, false, 0.2, 0.7, 0.0}, {true, false, 0.0, 1.0, 0.5},  {false, true, 0.1, 0.9, -0.6},
      {true, true, 0.0, 1.0, 0.0},   {true, true, 0.8, 0.2, 1.0},   {true, true, -1.0, 0.5, -1.0},
  };
  for (double fs : suShapeRates) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << fs << " Hz, in " << c.in << " out " << c.out << " curve "
                                      << c.curve);
      suParamRamp r;
      rampSettings(r, c.in, c.out, c.start, c.end, c.curve);
      ASSERT_TRUE(r.prepare(fs));
      double t = 0.0;
      for (int i = 0; i < int(0.3 * fs); ++i) {
        ASSERT_NEAR(r.tick(), rampValueAt(r, t), 1e-12) << i;
        t += 1.0 / fs;
      }
    }
  }
}

// Saving and restoring the time replays the same values; prepare starts
// over; rewind goes back to time 0 without touching t1 .. t4.
TEST(suParamRamp, SavedTimeReplaysBitForBit) {
  suParamRamp r;
  rampSettings(r, true, true, 0.1, 0.9, 0.3);
  r.prepare(8000.0);
  std::mt19937 gen(4);
  std::vector<double> whole;
  for (int i = 0; i < 2400; ++i) whole.push_back(r.tick());
  r.prepare(8000.0);
  std::vector<double> split;
  while (split.size() < whole.size()) {
    // Each stretch runs twice from its saved time, as first-pass blocks do.
    const size_t len = std::min<size_t>(1 + gen() % 200, whole.size() - split.size());
    r.saveTime();
    for (size_t i = 0; i < len; ++i) r.tick();
    r.restoreTime();
    for (size_t i = 0; i < len; ++i) split.push_back(r.tick());
  }
  EXPECT_EQ(split, whole);
  const double t1 = r.t1;
  r.rewind();
  EXPECT_EQ(r.time, 0.0);
  EXPECT_EQ(r.t1, t1);
  EXPECT_EQ(r.tick(), whole[0]);
}

// Zero times make the stretches empty; times set to 0 after prepare do
// not divide by 0 either; a rate that gives no step is refused.
TEST(suParamRamp, ZeroTimesAndBadRatesGiveNoNaN) {
  for (double fs : suShapeRates) {
    SCOPED_TRACE(fs);
    suParamRamp r;
    rampSettings(r, true, true, 0.0, 1.0, 0.0);
    r.setDelay(0.0);
    r.setRampTime(0.0);
    r.setReleaseDelay(0.0);
    r.setReleaseTime(0.0);
    ASSERT_TRUE(r.prepare(fs));
    EXPECT_EQ(r.tick(), 0.0);  // both stretches empty: back at start at once

    rampSettings(r, true, true, 0.0, 1.0, 0.9);
    ASSERT_TRUE(r.prepare(fs));
    r.setRampTime(0.0);
    r.setReleaseTime(0.0);
    for (int i = 0; i < int(0.5 * fs); ++i) ASSERT_TRUE(std::isfinite(r.tick())) << i;
  }
  suParamRamp r;
  for (double bad : {0.0, -44100.0, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(r.prepare(bad));
    EXPECT_EQ(r.sampleRate, 44100.0);
  }
}

// fill gives count ticks' values in one call; a ramp whose ends are equal
// answers, inside its curves, what curveUnit answers for them (the value kept
// to 0 .. 1) without computing the curve.
TEST(suParamRamp, FillAndEqualEndsMatchTheTicks) {
  for (double v : {-0.5, 0.0, 0.25, 1.0}) {
    SCOPED_TRACE(v);
    suParamRamp ticked, filled;
    for (suParamRamp* r : {&ticked, &filled}) {
      r->setRange(-1.0, 1.0);
      r->setRampInEnabled(true);
      r->setRampOutEnabled(true);
      r->setStart(v);
      r->setEnd(v);
      r->setDelay(0.001);
      r->setRampTime(0.002);
      r->setReleaseDelay(0.001);
      r->setReleaseTime(0.002);
      r->setRampCurve(0.4);
      r->setReleaseCurve(-0.7);
      ASSERT_TRUE(r->prepare(8000.0));
    }
    std::vector<double> out(100);
    for (int run : {1, 13, 64, 22}) {
      ASSERT_TRUE(filled.fill(out.data(), run));
      for (int i = 0; i < run; ++i) {
        const double t = ticked.time;
        const double want = ticked.tick();
        ASSERT_EQ(out[i], want);
        const bool curve = (t >= ticked.t1 && t < ticked.t2) || (t >= ticked.t3 && t < ticked.t4);
        if (curve) {
          ASSERT_EQ(want, curveUnit(v, v, 0.4, 0.5)) << t;
        }
      }
    }
  }
}

// Curved stretches come from fill without a power per value: within 1e-7
// (of the unit range, -140 dB) of curveUnit at every sample, over curves
// from -1 to 1, rising and falling ends, short and long stretches, rates
// and run lengths; the held stretches and the time are the ticks' bit for
// bit.
TEST(suParamRamp, FillFollowsTheCurvesWithin1e7) {
  struct Case {
    double start, end, curve, rampTime, releaseTime;
  } cases[] = {
      {0.0, 1.0, 0.0, 0.5, 0.5},    {0.0, 1.0, 0.5, 0.01, 0.3},  {1.0, 0.0, -0.5, 0.2, 0.02},
      {0.2, 0.9, 0.95, 1.5, 0.1},   {0.9, 0.1, -0.95, 0.05, 2.0}, {-1.0, 1.0, 0.3, 0.3, 0.3},
      {0.0, 1.0, 1.0, 0.1, 0.1},    {0.0, 1.0, -1.0, 0.1, 0.1},   {0.5, 0.5001, 0.7, 0.4, 0.4},
  };
  const int runs[] = {64, 1, 17, 64, 511, 3, 64, 200};
  for (double fs : {8000.0, 44100.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << fs << " Hz, " << c.start << " -> " << c.end << " curve " << c.curve);
      suParamRamp ticked, filled;
      for (suParamRamp* r : {&ticked, &filled}) {
        r->setRange(-1.0, 1.0);
        r->setRampInEnabled(true);
        r->setRampOutEnabled(true);
        r->setStart(c.start);
        r->setEnd(c.end);
        r->setDelay(0.013);
        r->setRampTime(c.rampTime);
        r->setRampCurve(c.curve);
        r->setReleaseDelay(0.02);
        r->setReleaseTime(c.releaseTime);
        r->setReleaseCurve(-c.curve);
        ASSERT_TRUE(r->prepare(fs));
      }
      std::vector<double> out(512);
      const int total = int((0.05 + c.rampTime + c.releaseTime) * fs);
      int n = 0;
      for (int round = 0; n < total; ++round) {
        const int run = runs[round % 8];
        ASSERT_TRUE(filled.fill(out.data(), run));
        for (int i = 0; i < run; ++i, ++n) {
          const double t = ticked.time;
          const double want = ticked.tick();
          const bool curve = (t >= ticked.t1 && t < ticked.t2) || (t >= ticked.t3 && t < ticked.t4);
          if (curve)
            ASSERT_NEAR(out[i], want, 1e-7) << n;
          else
            ASSERT_EQ(out[i], want) << n;
        }
        ASSERT_EQ(filled.time, ticked.time);
        ASSERT_EQ(filled.value, out[run - 1]);
      }
    }
  }
}
