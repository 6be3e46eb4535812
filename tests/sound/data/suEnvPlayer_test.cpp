#include "suEnvPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qoCurve.h"
#include "suBreakCurve.h"
#include "suEnvelope.h"

namespace {

suCurvePoint* envPlayerTestPitchPoint(int32_t ms, int32_t value, int32_t curve) {
  suCurvePoint* p = new suCurvePoint();
  p->setMilliseconds(ms);
  p->setValue(value);
  p->setCurve(curve);
  return p;
}

}  // namespace

// The new tone's volume curve at 44100 Hz, every sample: up from 0 to 1.0
// by sample 2205, down to 0.5 by 8820 and to 0.0 by 44100, then 0 for good.
TEST(suEnvPlayer, NewVolumeCurveSampleBySample) {
  suEnvelope env;
  suEnvPlayer p;
  p.setup(&env, 44100.0, true);
  std::vector<double> v;
  for (int i = 0; i <= 50000; ++i) v.push_back(p.valueAt(i));
  EXPECT_EQ(0.0, v[0]);
  EXPECT_NEAR(1.0, v[2205], 1e-9);
  EXPECT_NEAR(0.5, v[8820], 1e-9);
  EXPECT_NEAR(0.0, v[44100], 1e-9);
  for (int i = 1; i <= 2205; ++i) ASSERT_GE(v[i], v[i - 1]) << i;
  for (int i = 2207; i <= 44100; ++i) ASSERT_LE(v[i], v[i - 1]) << i;
  for (int i = 0; i <= 50000; ++i) ASSERT_TRUE(v[i] >= 0.0 && v[i] <= 1.0) << i;
  for (int i = 44101; i <= 50000; ++i) ASSERT_EQ(0.0, v[i]) << i;
  // Halfway along the first segment the curve follows curvature -0.2.
  EXPECT_NEAR(curveValue(0.0, 1.0, -0.2, 0.0, 1.0, 1102.0 / 2205.0), v[1102], 1e-9);
}

// Scaled times at rate 1 play as stored seconds at the sample rate (up to
// rounding of the segment ends, which may move a segment by one sample).
TEST(suEnvPlayer, ScaledTimesPlayLikeStoredTimes) {
  suEnvelope env;
  env.setScale(44100.0);
  suEnvPlayer stored, scaled;
  stored.setup(&env, 44100.0, true);
  scaled.setup(&env, 1.0, false);
  for (int i = 0; i <= 45000; ++i) ASSERT_NEAR(stored.valueAt(i), scaled.valueAt(i), 1e-3) << i;
}

// Every 100th sample: one segment completes per call and the next starts
// at that call's clock, so each segment ends up to 100 samples late.
TEST(suEnvPlayer, SparseQueriesStretchEachSegment) {
  suEnvelope env;
  suEnvPlayer p;
  p.setup(&env, 44100.0, true);
  std::vector<double> v(450, -1.0);
  for (int k = 0; k < 450; ++k) v[k] = p.valueAt(k * 100.0);
  EXPECT_LT(v[22], 1.0);       // 2200: still rising
  EXPECT_EQ(1.0, v[23]);       // 2300: first segment done, second starts here
  EXPECT_GT(v[89], 0.5);       // 8900: second segment ends at 2300 + 6615 = 8915
  EXPECT_EQ(0.5, v[90]);       // 9000: done, third segment starts here
  EXPECT_GT(v[442], 0.0);      // 44200: third ends at 9000 + 35280 = 44280
  EXPECT_EQ(0.0, v[443]);      // 44300
  for (int k = 443; k < 450; ++k) EXPECT_EQ(0.0, v[k]);
}

// Two points at one time: the call that completes the segment before
// answers its end; the next call jumps to the empty segment's end level and
// starts the following segment at its own clock.
TEST(suEnvPlayer, EmptySegmentJumpsToItsEndLevel) {
  suEnvelope env;
  env.clear();
  env.append(new suEnvPoint(0.1, 1.0, 0.0));
  env.append(new suEnvPoint(0.1, 0.3, 0.0));
  env.append(new suEnvPoint(0.2, 0.0, 0.0));
  suEnvPlayer p;
  p.setup(&env, 1000.0, true);
  EXPECT_NEAR(0.5, p.valueAt(50), 1e-12);
  EXPECT_EQ(1.0, p.valueAt(100));
  EXPECT_EQ(0.3, p.valueAt(101));
  EXPECT_NEAR(0.15, p.valueAt(151), 1e-12);
  EXPECT_EQ(0.0, p.valueAt(201));
  EXPECT_EQ(0.0, p.valueAt(300));
}

TEST(suEnvPlayer, WithoutCurveAnswersZero) {
  suEnvPlayer p;
  EXPECT_EQ(44100.0, p.sampleRate);
  p.setup(nullptr, 44100.0, true);
  for (double x : {0.0, 1.0, 100.0, 1e7}) EXPECT_EQ(0.0, p.valueAt(x));
  suEnvelope empty;
  empty.clear();
  p.setup(&empty, 44100.0, true);
  for (double x : {0.0, 1.0, 100.0}) EXPECT_EQ(0.0, p.valueAt(x));
}

// A player reused with rewind replays the same values; the tone editor
// draws a curve that way.
TEST(suEnvPlayer, RewindReplaysTheCurve) {
  suEnvelope env;
  suEnvPlayer p;
  p.setup(&env, 1000.0, true);
  std::vector<double> first;
  for (int i = 0; i < 1200; i += 3) first.push_back(p.valueAt(i));
  p.rewind();
  size_t k = 0;
  for (int i = 0; i < 1200; i += 3) ASSERT_EQ(first[k++], p.valueAt(i)) << i;
}

// A pitch curve with one point at 200 ms and level 50 glides from its start
// level to 0.0 (the last point's level is not used) over 200 ms, then stays
// at 0 and the player turns inactive.
TEST(suEnvPlayerKey, OnePointGlidesToZeroIn200ms) {
  suBreakCurve curve;
  curve.enabled = 1;
  curve.setRange(12.0);
  curve.startPoint.setValue(80);
  curve.pointAt(0)->setValue(50);
  suEnvPlayerKey p;
  EXPECT_DOUBLE_EQ(1.0 / 12.0, p.rangeOctaves);
  p.setup(&curve, 44100.0, true);
  EXPECT_TRUE(p.active);
  EXPECT_DOUBLE_EQ(1.0, p.rangeOctaves);
  EXPECT_DOUBLE_EQ(0.8, p.valueAt(0));
  EXPECT_NEAR(curveValue(0.8, 0.0, -0.5, -1.0, 1.0, 0.5), p.valueAt(4410), 1e-12);
  for (int i = 4411; i < 8820; ++i) {
    double v = p.valueAt(i);
    ASSERT_TRUE(v > 0.0 && v < 0.8) << i;
    ASSERT_TRUE(p.active) << i;
  }
  EXPECT_EQ(0.0, p.valueAt(8820));
  EXPECT_FALSE(p.active);
  for (int i = 8821; i < 20000; i += 13) ASSERT_EQ(0.0, p.valueAt(i)) << i;
  // A restart plays it again, live again.
  p.rewind();
  EXPECT_TRUE(p.active);
  EXPECT_DOUBLE_EQ(0.8, p.valueAt(0));
}

// Inner points give their levels; the last one only its time. A switched
// off curve still plays but reports inactive.
TEST(suEnvPlayerKey, InnerPointLevelsAndTheSwitch) {
  suBreakCurve curve;
  curve.clear();
  curve.startPoint.setValue(-100);
  curve.append(envPlayerTestPitchPoint(100, 60, 0));
  curve.append(envPlayerTestPitchPoint(200, 90, 0));
  suEnvPlayerKey p;
  p.setup(&curve, 1000.0, true);
  EXPECT_FALSE(p.active);
  struct {
    double now, expected;
  } cases[] = {{0, -1.0}, {50, -0.2}, {100, 0.6}, {150, 0.3}, {200, 0.0}, {250, 0.0}};
  for (auto& k : cases) EXPECT_NEAR(k.expected, p.valueAt(k.now), 1e-12) << k.now;
}

TEST(suEnvPlayerKey, EmptySegmentJumpsToItsEndLevel) {
  suBreakCurve curve;
  curve.clear();
  curve.append(envPlayerTestPitchPoint(100, 50, 0));
  curve.append(envPlayerTestPitchPoint(100, -50, 0));
  curve.append(envPlayerTestPitchPoint(200, 0, 0));
  suEnvPlayerKey p;
  p.setup(&curve, 1000.0, true);
  EXPECT_NEAR(0.25, p.valueAt(50), 1e-12);
  EXPECT_EQ(0.5, p.valueAt(100));
  EXPECT_EQ(-0.5, p.valueAt(101));
  EXPECT_NEAR(-0.25, p.valueAt(151), 1e-12);
  EXPECT_EQ(0.0, p.valueAt(201));
}

TEST(suEnvPlayerKey, WithoutCurveAnswersZeroAndIsInactive) {
  suEnvPlayerKey p;
  p.setup(nullptr, 44100.0, true);
  EXPECT_FALSE(p.active);
  EXPECT_EQ(1.0, p.rangeOctaves);
  for (double x : {0.0, 1.0, 8820.0, 1e7}) {
    EXPECT_EQ(0.0, p.valueAt(x));
    EXPECT_FALSE(p.active);
  }
}

TEST(suEnvPlayerKey, ScaledTimesPlayLikeStoredTimes) {
  suBreakCurve curve;
  curve.enabled = 1;
  curve.startPoint.setValue(100);
  curve.insertAt(0, envPlayerTestPitchPoint(50, -100, 70));
  curve.setScale(44100.0);
  suEnvPlayerKey stored, scaled;
  stored.setup(&curve, 44100.0, true);
  scaled.setup(&curve, 1.0, false);
  for (int i = 0; i <= 10000; i += 11) {
    double a = stored.valueAt(i);
    ASSERT_NEAR(a, scaled.valueAt(i), 1e-9) << i;
    ASSERT_TRUE(a >= -1.0 && a <= 1.0) << i;
  }
}
