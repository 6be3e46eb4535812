/*
 * Checks how suGenSource renders a region of a wave into its buffer of doubles, as a one-shot, a
 * plain loop or a complemented loop. buildFromWave picks the kind from the region and the
 * complement setting, reports it as loopMode 2 or 3, and scales lengths by 1 / speed. The
 * complemented build also reads loopSeconds and sampleRate, so these are set before the call. What
 * cannot be built leaves the source reset to one second of silence; the return value then tells an
 * accepted request from damaged numbers, and loopShortfall tells how much loop was lacking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "suGenSource.h"
#include "suWaveItem.h"
#include "suWaveTestUtil.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

// A wave of mono doubles (type code 5) whose frame n holds n / 1e6, so
// every frame of a render can be traced back to the frames it came from.
void genSrcRampWave(suWaveItem& item, int32_t frames, double rate) {
  waveOpContext ctx;
  ASSERT_TRUE(item.data.setFormatAndResize(ctx, frames, rate, 5));
  // Type code 5 makes each mono frame one double, which this cast relies on.
  double* v = reinterpret_cast<double*>(item.data.data);
  for (int32_t i = 0; i < frames; ++i) v[i] = i / 1e6;
}

// 16-bit silence-free wave (a constant) for the long loops.
void genSrcWave16(suWaveItem& item, int32_t frames, double rate) {
  waveOpContext ctx;
  ASSERT_TRUE(item.data.setFormatAndResize(ctx, frames, rate, 2));
  int16_t* v = reinterpret_cast<int16_t*>(item.data.data);
  // The values cycle from 1000 to 1006, so no frame is zero and a render of this wave cannot pass
  // for the silent reset state.
  for (int32_t i = 0; i < frames; ++i) v[i] = static_cast<int16_t>(1000 + (i % 7));
}

// Reset means 44100 zero frames at 44100 Hz without a loop. bits, loopSeconds, complement and
// loopShortfall are left out because reset keeps them.
bool genSrcIsReset(const suGenSource& s) {
  if (s.count != 44100 || s.sampleRate != 44100.0 || s.loopMode != 0 || s.loopStart != 0 ||
      s.loopLength != 0)
    return false;
  return suTestAllZero(s);
}

}  // namespace

TEST(suGenSource, newSourceIsResetWithDefaults) {
  suGenSource s;
  EXPECT_TRUE(genSrcIsReset(s));
  EXPECT_EQ(16, s.bits);
  EXPECT_EQ(2, s.loopSeconds);
  EXPECT_EQ(0, s.complement);
  EXPECT_EQ(0, s.loopShortfall);
}

TEST(suGenSource, resetClearsRenderButKeepsSettings) {
  suGenSource s;
  ASSERT_TRUE(s.allocate(10));
  for (int i = 0; i < 10; ++i) s.data[i] = 0.5;
  s.sampleRate = 22050.0;
  s.loopMode = 3;
  s.loopStart = 4;
  s.loopLength = 6;
  s.complement = 1;
  s.bits = 24;
  s.loopSeconds = 3;
  s.loopShortfall = 77;
  EXPECT_TRUE(s.reset());
  EXPECT_TRUE(genSrcIsReset(s));
  EXPECT_EQ(1, s.complement);
  EXPECT_EQ(24, s.bits);
  EXPECT_EQ(3, s.loopSeconds);
  // reset alone keeps the old shortfall; buildFromWave is what clears it.
  EXPECT_EQ(77, s.loopShortfall);
}

TEST(suGenSource, copyAllTakesFramesAndEveryFieldCopySettingsOnlyTheSettings) {
  suGenSource a;
  ASSERT_TRUE(a.allocate(3));
  a.data[0] = 0.1;
  a.data[1] = 0.2;
  a.data[2] = 0.3;
  a.sampleRate = 48000.0;
  a.bits = 8;
  a.loopSeconds = 4;
  a.loopMode = 3;
  a.loopStart = 1;
  a.loopLength = 2;
  a.complement = 1;
  a.loopShortfall = 9;

  suGenSource all;
  ASSERT_TRUE(all.copyAll(a));
  ASSERT_EQ(3, all.count);
  EXPECT_EQ(0.2, all.data[1]);
  EXPECT_EQ(48000.0, all.sampleRate);
  EXPECT_EQ(8, all.bits);
  EXPECT_EQ(4, all.loopSeconds);
  EXPECT_EQ(3, all.loopMode);
  EXPECT_EQ(1, all.loopStart);
  EXPECT_EQ(2, all.loopLength);
  EXPECT_EQ(1, all.complement);
  EXPECT_EQ(9, all.loopShortfall);

  suGenSource settings;
  ASSERT_TRUE(settings.copySettings(a));
  // The frames are not taken over, so the target keeps its own 44100. The loop position, which
  // would describe frames it does not have, stays 0.
  EXPECT_EQ(44100, settings.count);
  EXPECT_EQ(48000.0, settings.sampleRate);
  EXPECT_EQ(8, settings.bits);
  EXPECT_EQ(4, settings.loopSeconds);
  EXPECT_EQ(3, settings.loopMode);
  EXPECT_EQ(1, settings.complement);
  EXPECT_EQ(0, settings.loopStart);
  EXPECT_EQ(0, settings.loopLength);
  EXPECT_EQ(0, settings.loopShortfall);
}

TEST(suGenSource, oneShotBuildsResampleBySpeed) {
  suWaveItem item;
  genSrcRampWave(item, 3000, 44100.0);
  waveSample oneShot;
  oneShot.startFrame = 500;
  // The end frame is inclusive: 500 to 1499 is 1000 frames.
  oneShot.endFrame = 1499;
  oneShot.hasEnd = 1;
  waveSample marker;  // a point marker runs to the end of the wave
  marker.startFrame = 2000;
  const struct {
    const waveSample* region;
    double speed;
    int32_t frames;
  } cases[] = {
      {&oneShot, 2.0, 500}, {&oneShot, 1.0, 1000}, {&oneShot, 0.5, 2000},
      {&marker, 1.0, 1000}, {&marker, 4.0, 250},   {nullptr, 2.0, 1500},
  };
  // The count is the region's length / speed. The marker covers 2000 to 2999, so speed 4 gives
  // 1000 / 4 = 250; without a region the whole wave counts, 3000 / 2 = 1500.
  for (const auto& c : cases) {
    suGenSource s;
    // A leftover from an earlier build, which a one-shot must clear.
    s.loopShortfall = 5;
    EXPECT_TRUE(s.buildFromWave(&item, c.region, c.speed)) << c.speed;
    EXPECT_EQ(c.frames, s.count) << c.speed;
    EXPECT_EQ(2, s.loopMode);
    EXPECT_EQ(0, s.loopStart);
    EXPECT_EQ(0, s.loopLength);
    EXPECT_EQ(0, s.loopShortfall);
  }
  // At speed 1 the frames are the region's own.
  suGenSource s;
  ASSERT_TRUE(s.buildFromWave(&item, &oneShot, 1.0));
  EXPECT_NEAR(500 / 1e6, s.data[0], 1e-12);
  EXPECT_NEAR(1499 / 1e6, s.data[999], 1e-12);
}

TEST(suGenSource, noWaveResets) {
  suGenSource s;
  ASSERT_TRUE(s.allocate(5));
  s.loopMode = 2;
  s.loopShortfall = 3;
  // Having no wave is an accepted request, so the answer is true although nothing is rendered.
  EXPECT_TRUE(s.buildFromWave(nullptr, nullptr, 1.0));
  EXPECT_TRUE(genSrcIsReset(s));
  EXPECT_EQ(0, s.loopShortfall);
}

TEST(suGenSource, plainLoopScalesHeadAndLoop) {
  suWaveItem item;
  genSrcRampWave(item, 1000, 44100.0);
  waveSample region;
  suTestLoopRegion(region, item, 100, 300, 699);  // head 200, loop 400
  const struct {
    double speed;
    int32_t start, length;
  } cases[] = {{1.0, 200, 400}, {2.0, 100, 200}, {0.5, 400, 800}, {3.0, 67, 133}};
  // Head and loop are rounded separately to the nearest frame: at speed 3, 200 / 3 = 66.7 gives 67
  // and 400 / 3 = 133.3 gives 133. The buffer ends with the loop, so count is their sum.
  for (const auto& c : cases) {
    suGenSource s;
    EXPECT_TRUE(s.buildFromWave(&item, &region, c.speed)) << c.speed;
    EXPECT_EQ(3, s.loopMode) << c.speed;
    EXPECT_EQ(c.start, s.loopStart) << c.speed;
    EXPECT_EQ(c.length, s.loopLength) << c.speed;
    EXPECT_EQ(c.start + c.length, s.count) << c.speed;
  }
  suGenSource s;
  ASSERT_TRUE(s.buildFromWave(&item, &region, 1.0));
  EXPECT_NEAR(100 / 1e6, s.data[0], 1e-12);
  EXPECT_NEAR(699 / 1e6, s.data[599], 1e-12);
}

// The shortfall counts reference frames: R = 88200 output frames against
// the loop rendered at ratio 1 / speed.
TEST(suGenSource, complementedLoopTooShortResetsWithShortfall) {
  suWaveItem item;
  genSrcWave16(item, 100000, 44100.0);
  const struct {
    int32_t loopFrames;
    double speed;
    int32_t shortfall;
  } cases[] = {
      {66150, 1.0, 22050},   // 1.5 s of a 2 s loop
      {66150, 2.0, 110250},  // renders 33075 frames: 55125 short at ratio 0.5
      {88199, 1.0, 1},
  };
  for (const auto& c : cases) {
    waveSample region;
    suTestLoopRegion(region, item, 0, 0, c.loopFrames - 1);
    suGenSource s;
    s.complement = 1;
    // A loop that is too short is no error: the call answers true, and the non-zero loopShortfall
    // is what sets it apart.
    EXPECT_TRUE(s.buildFromWave(&item, &region, c.speed)) << c.loopFrames;
    EXPECT_EQ(c.shortfall, s.loopShortfall) << c.loopFrames;
    EXPECT_TRUE(genSrcIsReset(s)) << c.loopFrames;
  }
}

TEST(suGenSource, complementedLoopKeepsWholeMultiplesOfLoopSeconds) {
  suWaveItem item;
  // Six seconds is just enough: the first case uses frames 0 to 264599, the entire wave.
  genSrcWave16(item, 6 * 44100, 44100.0);
  const struct {
    int32_t head, loopFrames;
    double speed;
    int32_t loopLength;
  } cases[] = {
      {44100, 220500, 1.0, 176400},  // a 5 s loop keeps 4 s
      {0, 88200, 1.0, 88200},        // exactly 2 s stays
      {1000, 66150, 0.5, 88200},     // 1.5 s played at half speed lasts 3 s
  };
  // R is 2 x 44100 = 88200, and the loop is cut to the whole multiples of R it holds. 220500
  // frames are 2.5 R and keep 176400; 66150 frames at speed 0.5 become 132300 and keep 88200.
  for (const auto& c : cases) {
    waveSample region;
    suTestLoopRegion(region, item, 0, c.head, c.head + c.loopFrames - 1);
    suGenSource s;
    s.complement = 1;
    EXPECT_TRUE(s.buildFromWave(&item, &region, c.speed)) << c.loopFrames;
    EXPECT_EQ(0, s.loopShortfall);
    EXPECT_EQ(3, s.loopMode);
    EXPECT_EQ(c.loopLength, s.loopLength) << c.loopFrames;
    const int32_t head = static_cast<int32_t>(std::trunc(c.head / c.speed + 0.5));
    // Half of the kept loop plays as a lead-in before loopStart. In the third case the head is
    // 1000 / 0.5 = 2000, so loopStart is 2000 + 44100 = 46100 and count 134300.
    EXPECT_EQ(head + c.loopLength / 2, s.loopStart) << c.loopFrames;
    EXPECT_EQ(s.loopStart + s.loopLength, s.count) << c.loopFrames;
  }
}

// A small loop (R = 100 frames) on a ramp, so every frame shows which
// reference frames it mixes and with what weights.
TEST(suGenSource, complementedLoopCrossFadesWithTheToolkitWeights) {
  suWaveItem item;
  genSrcRampWave(item, 400, 100.0);
  waveSample region;
  suTestLoopRegion(region, item, 0, 30, 30 + 250 - 1);  // head 30, loop 250
  suGenSource s;
  s.complement = 1;
  // R = trunc(1 x 100) = 100 output frames, so the loop of 250 holds two whole R and its last 50
  // frames are dropped.
  s.loopSeconds = 1;
  s.sampleRate = 100.0;
  ASSERT_TRUE(s.buildFromWave(&item, &region, 1.0));
  // Loop cut to 200, halves a = b = 100; the loop starts after head + a.
  const int head = 30, a = 100, b = 100;
  ASSERT_EQ(200, s.loopLength);
  ASSERT_EQ(head + a, s.loopStart);
  ASSERT_EQ(head + a + 200, s.count);
  auto x = [](int n) { return n / 1e6; };
  // The head and the lead-in are plain copies of the first 130 frames, with no mixing.
  for (int i = 0; i < head + a; ++i) ASSERT_NEAR(x(i), s.data[i], 1e-12) << i;
  // First half of the loop: the frames that continue the lead-in fade out while the loop's first
  // half fades in. At i = 50, frames 180 and 80 are mixed half and half.
  for (int i = 0; i < b; ++i) {
    const double t = static_cast<double>(i) / b;
    ASSERT_NEAR(x(head + a + i) * (1.0 - t) + x(head + i) * t, s.data[head + a + i], 1e-12) << i;
  }
  // Second half: it starts on frame 130 alone and fades from the second half of the reference loop
  // to the first. At j = 75, frame 105 counts 0.75 and frame 205 counts 0.25.
  for (int j = 0; j < a; ++j) {
    const double t = static_cast<double>(j) / a;
    ASSERT_NEAR(x(head + j) * t + x(head + b + j) * (1.0 - t), s.data[head + a + b + j], 1e-12)
        << j;
  }
  // The loop joins: the wrap from its last frame to its first moves no
  // further than any step inside the loop does.
  double largest = 0.0;
  for (int i = s.loopStart + 1; i < s.loopStart + s.loopLength; ++i)
    largest = std::max(largest, std::fabs(s.data[i] - s.data[i - 1]));
  EXPECT_LE(std::fabs(s.data[s.loopStart] - s.data[s.loopStart + s.loopLength - 1]), largest);
}

TEST(suGenSource, damagedValuesResetPromptlyWithFiniteOutput) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  suWaveItem item;
  genSrcWave16(item, 100000, 44100.0);
  waveSample region;
  suTestLoopRegion(region, item, 0, 0, 99999);
  // 1e-320 is positive, but its reciprocal overflows to infinity, so a test for speed > 0 would
  // not be enough to refuse it.
  for (double speed : {0.0, -1.0, nan, inf, -inf, 1e-320}) {
    for (unsigned char complement : {0, 1}) {
      suGenSource s;
      s.complement = complement;
      s.loopMode = 3;
      EXPECT_FALSE(s.buildFromWave(&item, &region, speed)) << speed;
      EXPECT_TRUE(genSrcIsReset(s)) << speed;
      EXPECT_EQ(0, s.loopShortfall) << speed;
    }
  }
  // R = trunc(loopSeconds x sampleRate) of 0 or below, or not a number.
  const struct {
    int32_t loopSeconds;
    double rate;
  } rCases[] = {{0, 44100.0}, {-2, 44100.0}, {2, 0.0}, {2, 0.4}, {2, nan}, {2, inf}};
  // 2 x 0.4 = 0.8 truncates to 0. The reset also puts sampleRate back to 44100, so a damaged rate
  // does not outlive the failed build.
  for (const auto& c : rCases) {
    suGenSource s;
    s.complement = 1;
    s.loopSeconds = c.loopSeconds;
    s.sampleRate = c.rate;
    EXPECT_FALSE(s.buildFromWave(&item, &region, 1.0)) << c.loopSeconds << " " << c.rate;
    EXPECT_TRUE(genSrcIsReset(s)) << c.loopSeconds << " " << c.rate;
    EXPECT_TRUE(suTestAllFinite(s));
  }
  // The builds called with a ratio directly.
  for (double ratio : {0.0, -1.0, nan, inf}) {
    // One source goes through both builds, and each must refuse a bad ratio by itself, since
    // buildFromWave is bypassed here.
    suGenSource s;
    EXPECT_FALSE(s.buildComplementedLoop(item.data, &region, ratio)) << ratio;
    EXPECT_TRUE(genSrcIsReset(s)) << ratio;
    EXPECT_FALSE(s.buildPlainLoop(item.data, &region, ratio)) << ratio;
    EXPECT_TRUE(genSrcIsReset(s)) << ratio;
  }
  suGenSource s;
  // Without a region there is nothing to loop: the source is reset, but unlike a bad ratio this
  // answers true.
  EXPECT_TRUE(s.buildComplementedLoop(item.data, nullptr, 1.0));
  EXPECT_TRUE(genSrcIsReset(s));
  EXPECT_TRUE(s.buildPlainLoop(item.data, nullptr, 1.0));
  EXPECT_TRUE(genSrcIsReset(s));
}
