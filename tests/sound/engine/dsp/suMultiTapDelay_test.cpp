/*
 * Checks a ring-buffer delay line that has one main read position and a set of evenly spaced taps.
 * Positions are first checked as distances behind the write slot, then by the frame at which an
 * impulse comes out. A line must be initialised before its taps can be set; after that, each
 * sample is read, written and advanced in turn. Copying, clearing, releasing and refused settings
 * are covered last.
 */
#include "suMultiTapDelay.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {
// Samples back from the write position that a ring index lies (1 .. L: the
// slot about to be overwritten is L back).
int32_t multiTapBack(const suMultiTapDelay& line, int32_t index) {
  // L must not be 0, so the line has to be initialised first. Adding L keeps the operand from
  // going negative when index is ahead of the write slot: with L = 5, write 0 and index 4, it
  // gives 1 back.
  const int32_t L = line.ring.count;
  const int32_t back = (line.writeIndex - index + L) % L;
  return back == 0 ? L : back;
}
}  // namespace

TEST(suMultiTapDelay, ReverbEarlyTimingPlacesTheTapsFromTheReadPosition) {
  // 20 ms delay, 10 ms spacing at 44100 Hz: 882 and 441 samples.
  suMultiTapDelay line;
  ASSERT_TRUE(line.init(44100.0, 1.0, 8));
  for (int advance : {0, 1234, 44099}) {
    SCOPED_TRACE(advance);
    // The steps add up over the loop: 0, 1234, then 45333 in all. The last total passes the end of
    // the 44100-slot ring, so placement is also checked after a wrap.
    for (int i = 0; i < advance; ++i) line.advance();
    ASSERT_TRUE(line.setTaps(0.020, 0.010));
    EXPECT_EQ(multiTapBack(line, line.readIndex), 882);
    // Tap i lies 2 x 882 - 441 (i + 1) back, modulo the ring. Tap 3 comes to 0, which counts as a
    // whole ring, and later taps wrap to its far side.
    const int32_t back[8] = {1323, 882, 441, 44100,
                             44100 - 441, 44100 - 882, 44100 - 1323, 44100 - 1764};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(multiTapBack(line, line.taps[i]), back[i]) << "tap " << i;
  }
}

TEST(suMultiTapDelay, InitSetsTheMaximumDelayAndATenthAsSpacing) {
  struct Case {
    double rate, seconds;
    int32_t count, length, readBack;
    std::vector<int32_t> tapBack;
  } cases[] = {
      {1000.0, 0.1, 3, 100, 100, {90, 80, 70}},
      {1000.0, 0.005, 2, 5, 5, {4, 3}},      // a tenth below one sample: spacing 1
      {100.0, 0.001, 2, 1, 1, {1, 1}},        // one-sample ring
      {1000.0, 0.1, 0, 100, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " " << c.seconds << " " << c.count);
    suMultiTapDelay line;
    ASSERT_TRUE(line.init(c.rate, c.seconds, c.count));
    EXPECT_EQ(line.ring.count, c.length);
    EXPECT_EQ(line.tapCount, c.count);
    EXPECT_EQ(multiTapBack(line, line.readIndex), c.readBack);
    ASSERT_EQ(line.taps.size(), c.tapBack.size());
    for (size_t i = 0; i < c.tapBack.size(); ++i) EXPECT_EQ(multiTapBack(line, line.taps[i]), c.tapBack[i]);
  }
}

TEST(suMultiTapDelay, AnImpulseReachesEachTapAfterItsDelay) {
  // 1000 Hz, 50-sample ring, main read 12 back, spacing 3: tap i lies
  // 12 - 3 (i + 1) behind the main read, so 21, 18 and 15 back.
  suMultiTapDelay line;
  ASSERT_TRUE(line.init(1000.0, 0.05, 3));
  // 12.5 and 3.5 samples: the fractions are dropped, giving 12 and 3.
  ASSERT_TRUE(line.setTaps(0.0125, 0.0035));
  const int n = 30;
  std::vector<double> main(n), sum(n), rel(n);
  std::vector<std::vector<double>> tap(3, std::vector<double>(n));
  for (int t = 0; t < n; ++t) {
    main[t] = line.read();
    for (int i = 0; i < 3; ++i) tap[i][t] = line.readTap(i);
    sum[t] = line.sumTaps(0.5);
    rel[t] = line.readRelative(-2);  // two behind the main read: 14 back
    line.write(t == 0 ? 1.0 : 0.0);
    line.advance();
  }
  for (int t = 0; t < n; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(main[t], t == 12 ? 1.0 : 0.0);
    EXPECT_EQ(tap[0][t], t == 21 ? 1.0 : 0.0);
    EXPECT_EQ(tap[1][t], t == 18 ? 1.0 : 0.0);
    EXPECT_EQ(tap[2][t], t == 15 ? 1.0 : 0.0);
    // Tap i is weighted by 0.5 to the power i. Tap 0 lies furthest back, so the echoes grow: 0.25,
    // 0.5, then 1.
    EXPECT_EQ(sum[t], t == 21 ? 1.0 : t == 18 ? 0.5 : t == 15 ? 0.25 : 0.0);
    EXPECT_EQ(rel[t], t == 14 ? 1.0 : 0.0);
  }
  EXPECT_EQ(line.readTap(-1), 0.0);
  EXPECT_EQ(line.readTap(3), 0.0);
}

TEST(suMultiTapDelay, CopyTakesTheTapsAndContinuesIdentically) {
  suMultiTapDelay a;
  ASSERT_TRUE(a.init(1000.0, 0.05, 4));
  a.setTaps(0.02, 0.004);
  for (int t = 0; t < 37; ++t) {
    a.write(t * 0.01);
    a.advance();
  }
  suMultiTapDelay b;
  ASSERT_TRUE(b.init(1000.0, 0.01, 1));  // fewer taps and a shorter ring than a
  ASSERT_TRUE(b.copyFrom(a));
  EXPECT_EQ(b.tapCount, 4);
  EXPECT_EQ(b.taps, a.taps);
  EXPECT_EQ(b.ring.count, a.ring.count);
  // 80 steps outrun the 50-slot ring, so the comparison covers the copied samples and then the
  // ones written after the copy.
  for (int t = 0; t < 80; ++t) {
    ASSERT_EQ(a.sumTaps(0.7), b.sumTaps(0.7));
    ASSERT_EQ(a.read(), b.read());
    a.write(-t * 0.02);
    b.write(-t * 0.02);
    a.advance();
    b.advance();
  }
  const std::vector<int32_t> taps = a.taps;
  const int32_t w = a.writeIndex;
  EXPECT_TRUE(a.clear());
  EXPECT_EQ(a.taps, taps);
  EXPECT_EQ(a.writeIndex, w);
  EXPECT_EQ(a.sumTaps(1.0), 0.0);
}

TEST(suMultiTapDelay, RefusedSettingsLeaveNoRing) {
  suMultiTapDelay line;
  EXPECT_EQ(line.sampleRate, 44100.0);
  EXPECT_FALSE(line.setTaps(0.01, 0.001));  // before init: no modulo by 0
  EXPECT_EQ(line.read(), 0.0);
  EXPECT_EQ(line.readRelative(3), 0.0);
  EXPECT_FALSE(line.write(1.0));
  EXPECT_FALSE(line.advance());
  EXPECT_FALSE(line.init(44100.0, 1.0, -1));
  EXPECT_FALSE(line.init(0.0, 1.0, 8));
  EXPECT_FALSE(line.init(std::numeric_limits<double>::quiet_NaN(), 1.0, 8));
  EXPECT_EQ(line.ring.count, 0);
  EXPECT_EQ(line.tapCount, 0);
  EXPECT_EQ(line.sumTaps(0.5), 0.0);
  // The earlier refusals do not block a later valid init.
  ASSERT_TRUE(line.init(1000.0, 0.01, 2));
  EXPECT_TRUE(line.release());
  EXPECT_EQ(line.tapCount, 0);
  EXPECT_EQ(line.readTap(0), 0.0);
}
