/*
 * Checks the soft-clipping curve t(k + 1) / (1 + k|t|) as used by two processors with a common
 * base, one applying it three times per sample and the other once. The drive setting fixes k, and
 * the level in dB scales the signal down before the curve and back up after it. Block results are
 * compared with a long double evaluation of the same formula or with exact values. The split and
 * stability checks come from shared helpers, which see a processor as a plain callable.
 */
#include "suDspShaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "suDspDistortion.h"
#include "suDspDrive.h"
#include "suDspTestSignals.h"

namespace {
// The curve evaluated in long double, independently of the class.
long double shaperCurve(long double t, long double k) {
  // Both branches are the one odd function t(k + 1) / (1 + k|t|), so the divisor is at least 1 for
  // k >= 0. With k = 2, t = 0.5 gives 1.5 / 2 = 0.75.
  return t >= 0 ? t * (k + 1) / (1 + k * t) : t * (k + 1) / (1 - k * t);
}
}  // namespace

TEST(suDspShaper, AFreshShaperPassesTheSignalUnchanged) {
  suDspDistortion dist;
  suDspDrive drive;
  EXPECT_EQ(dist.level, 0.5);
  EXPECT_EQ(dist.k, 0.0);
  // With k = 0 the curve is the identity, and dividing by a level of 0.5 and multiplying back is
  // exact in binary, so even 2.5 returns bit for bit.
  std::vector<double> in = {0.0, 0.3, -0.7, 1.0, -1.0, 2.5, 1e-9};
  for (suDspShaper* s : {static_cast<suDspShaper*>(&dist), static_cast<suDspShaper*>(&drive)}) {
    std::vector<double> out(in.size());
    EXPECT_TRUE(s->process(out.data(), in.data(), static_cast<int>(in.size())));
    EXPECT_EQ(out, in);
  }
}

TEST(suDspShaper, DriveSetsTheShapingFactor) {
  // The expected k is 2a / (1 - a) with a = 0.5 + 0.47 x drive: drive 0.5 gives a = 0.735 and k of
  // about 5.55. Drives beyond 0 .. 1 take the nearer end and NaN takes 0, which keeps a below 1.
  struct Case {
    double drive, k;
  } cases[] = {
      {0.0, 2.0},
      {1.0, 2.0 * 0.97 / 0.03},  // about 64.67
      {0.5, 2.0 * 0.735 / 0.265},
      {-3.0, 2.0},
      {7.0, 2.0 * 0.97 / 0.03},
      {std::numeric_limits<double>::quiet_NaN(), 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive);
    suDspDrive s;
    EXPECT_TRUE(s.setDrive(c.drive));
    EXPECT_NEAR(s.k, c.k, 1e-12);
  }
  suDspDrive s;
  s.setDrive(1.0);
  EXPECT_NEAR(s.k, 64.6667, 1e-4);
}

TEST(suDspShaper, TheCurveWithDriveZero) {
  suDspDrive s;
  s.setDrive(0.0);
  // shape is the bare curve without the level: a level of 0.5 around it would turn 1.0 into 0.5 x
  // 2 x 3 / 5 = 0.6.
  EXPECT_EQ(s.shape(1.0), 1.0);
  EXPECT_EQ(s.shape(-1.0), -1.0);
  EXPECT_EQ(s.shape(0.0), 0.0);
  EXPECT_NEAR(s.shape(1e9), 1.5, 1e-8);  // (k + 1) / k
  EXPECT_NEAR(s.shape(-1e9), -1.5, 1e-8);
  EXPECT_EQ(s.shape(0.5), 0.5 * 3.0 / 2.0);
  EXPECT_EQ(s.shape(-0.5), -0.5 * 3.0 / 2.0);
}

TEST(suDspShaper, LevelDbIsThePowerForm) {
  // The level is 10^(dB / 10), so -6 dB is about 0.251; the amplitude form with dB / 20 would give
  // about 0.501.
  struct Case {
    double db, level;
  } cases[] = {{-6.0, 0.25118864315095796}, {0.0, 1.0}, {10.0, 10.0}, {-20.0, 0.01}};
  for (const Case& c : cases) {
    suDspDistortion s;
    EXPECT_TRUE(s.setLevelDb(c.db));
    EXPECT_NEAR(s.level, c.level, 1e-15);
  }
}

TEST(suDspShaper, DistortionShapesThreeTimesAndDriveOnce) {
  const std::vector<double> in = dspNoise(2000, 21u);
  for (double drive : {0.0, 0.3, 1.0}) {
    for (double db : {-12.0, -6.0, 0.0, 6.0}) {
      SCOPED_TRACE(testing::Message() << drive << " " << db);
      suDspDistortion dist;
      suDspDrive one;
      for (suDspShaper* s : {static_cast<suDspShaper*>(&dist), static_cast<suDspShaper*>(&one)}) {
        s->setDrive(drive);
        s->setLevelDb(db);
      }
      std::vector<double> outDist(in.size()), outDrive(in.size());
      dist.process(outDist.data(), in.data(), static_cast<int>(in.size()));
      one.process(outDrive.data(), in.data(), static_cast<int>(in.size()));
      const long double level = std::pow(10.0L, db / 10.0L);
      // Both units received the same drive, so one k serves both references.
      const long double k = dist.k;
      for (size_t i = 0; i < in.size(); ++i) {
        const long double t = in[i] / level;
        const long double three = level * shaperCurve(shaperCurve(shaperCurve(t, k), k), k);
        const long double once = level * shaperCurve(t, k);
        ASSERT_NEAR(outDist[i], static_cast<double>(three), 1e-12) << i;
        ASSERT_NEAR(outDrive[i], static_cast<double>(once), 1e-12) << i;
        // Soft clipping never exceeds level x ((k + 1) / k)^passes.
        ASSERT_LE(std::fabs(outDrive[i]), static_cast<double>(level * (k + 1) / k) + 1e-12);
      }
    }
  }
}

TEST(suDspShaper, ALevelOfZeroGivesSilenceNotNaN) {
  // 10^-400 is below the smallest double and underflows to 0, so a finite setting reaches the same
  // zero level as minus infinity. Dividing by it would turn 0.5 into infinity and 0.0 into NaN.
  for (double db : {-std::numeric_limits<double>::infinity(), -4000.0,
                    std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(db);
    suDspDistortion s;
    s.setDrive(0.5);
    s.setLevelDb(db);
    std::vector<double> buf = {0.5, -0.5, 0.0};
    EXPECT_TRUE(s.process(buf.data(), buf.data(), 3));
    EXPECT_EQ(buf, (std::vector<double>(3, 0.0)));
  }
}

TEST(suDspShaper, BlocksSingleSamplesAndSplitsAgree) {
  dspMakeFn make = [] {
    auto s = std::make_shared<suDspDistortion>();
    s->setDrive(0.8);
    s->setLevelDb(-3.0);
    return [s](double* o, const double* i, int n) { return s->process(o, i, n); };
  };
  dspExpectSplitIdentity(make, dspNoise(5000, 2u), 9u);
}

TEST(suDspShaper, StaysFiniteAtExtremeSettings) {
  // No history: the sweep checks bounded, finite output for every signal.
  for (double drive : {0.0, 1.0}) {
    for (double db : {-60.0, -12.0, 0.0, 12.0}) {
      for (const std::vector<double>& sig : dspSweepSignals(44100, 55)) {
        SCOPED_TRACE(testing::Message() << drive << " " << db);
        suDspDistortion s;
        s.setDrive(drive);
        s.setLevelDb(db);
        // Zeros in give zeros out without a history, so the tail is silent and the helper skips
        // its decay comparison.
        dspExpectStableDecay([&](double* o, const double* i, int n) { return s.process(o, i, n); },
                             sig, 1000, 1.0, 1e3);
      }
    }
  }
}
