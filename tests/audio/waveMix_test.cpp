/*
 * Exercises the mixing functions on small blocks, with one array per channel. Down-mixing and
 * routing overwrite their destinations, scaling works in place, and the pan and add calls
 * accumulate into a left and right pair. Routing, scaling and panning also report the peak
 * magnitude of what they produced. Channel counts of zero and three are covered as well, because
 * the calls must settle those without touching a wrong channel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "waveMix.h"

typedef std::vector<double> Block;

TEST(waveMix, DownToMono) {
  Block l = {0.2, -0.4}, r = {0.6, 0.0};
  const double* stereo[] = {l.data(), r.data()};
  // 9.0 appears in no expected result, so an element left unwritten shows.
  Block d(2, 9.0);
  // The mean of both channels: (0.2 + 0.6) / 2 = 0.4.
  EXPECT_TRUE(mixDownToMono(d.data(), stereo, 2, 2));
  EXPECT_EQ(d, (Block{0.4, -0.2}));
  EXPECT_TRUE(mixDownToMono(d.data(), stereo, 1, 2));  // mono counts twice
  EXPECT_EQ(d, l);
  // No source channels must give silence, not the old contents.
  EXPECT_TRUE(mixDownToMono(d.data(), stereo, 0, 2));
  EXPECT_EQ(d, (Block{0.0, 0.0}));
}

TEST(waveMix, RouteChannels) {
  const double kUntouched = 9.0;
  Block s0 = {0.2, -0.1}, s1 = {0.4, -0.3}, s2 = {0.7, 0.7};
  const double* source[] = {s0.data(), s1.data(), s2.data()};
  // peak is the largest magnitude after the gain. Stereo into mono at gain 2 gives (0.2 + 0.4) / 2
  // x 2 = 0.6 and (-0.1 - 0.3) / 2 x 2 = -0.4, so the peak is 0.6. Mono goes to the first two
  // destinations, and a third one is cleared.
  struct Case {
    int destinationChannels, sourceChannels;
    double gain;
    std::vector<Block> written;  // per destination channel
    double peak;
  } cases[] = {
      // stereo into mono: the mean, times gain
      {1, 2, 2.0, {{0.6, -0.4}}, 0.6},
      {1, 3, 2.0, {{0.6, -0.4}}, 0.6},  // beyond two counts as two
      {2, 1, 0.5, {{0.1, -0.05}, {0.1, -0.05}}, 0.1},
      {3, 1, 0.5, {{0.1, -0.05}, {0.1, -0.05}, {0.0, 0.0}}, 0.1},
      {2, 2, -1.0, {{-0.2, 0.1}, {-0.4, 0.3}}, 0.4},
      {3, 3, 1.0, {s0, s1, s2}, 0.7},
      {1, 1, 3.0, {{0.6, -0.3}}, 0.6},
      // pairings the engine never passes: the first two are left alone
      {2, 3, 1.0, {{kUntouched, kUntouched}, {kUntouched, kUntouched}}, 0.0},
      {3, 2, 1.0, {{kUntouched, kUntouched}, {kUntouched, kUntouched},
                   {0.0, 0.0}}, 0.0},
      {2, 0, 1.0, {{kUntouched, kUntouched}, {kUntouched, kUntouched}}, 0.0},
      {0, 2, 1.0, {}, 0.0},
  };
  for (const Case& c : cases) {
    // Three destinations exist whatever count the case passes, so a write past that count lands in
    // memory the last loop can check.
    std::vector<Block> dest(3, Block(2, kUntouched));
    double* d[] = {dest[0].data(), dest[1].data(), dest[2].data()};
    const double peak = mixRouteChannels(d, c.destinationChannels, source,
                                         c.sourceChannels, c.gain, 2);
    EXPECT_NEAR(peak, c.peak, 1e-12)
        << c.destinationChannels << "<-" << c.sourceChannels;
    for (size_t ch = 0; ch < c.written.size(); ++ch) {
      for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(dest[ch][i], c.written[ch][i], 1e-12)
            << c.destinationChannels << "<-" << c.sourceChannels << " ch "
            << ch << " i " << i;
      }
    }
    // Channels past the destination's are never written.
    for (size_t ch = c.destinationChannels; ch < 3; ++ch) {
      EXPECT_EQ(dest[ch], Block(2, kUntouched)) << c.destinationChannels;
    }
  }
}

TEST(waveMix, ScaleBlocks) {
  Block a = {0.5, -1.0}, b = {0.25, 2.0};
  double* set[] = {a.data(), b.data()};
  // The peak is taken after scaling: 2.0 x -0.5 = -1.0, magnitude 1.0. Gains that are powers of
  // two keep the products exact, so EXPECT_EQ will do.
  EXPECT_EQ(mixScaleBlocks(set, 2, -0.5, 2), 1.0);
  EXPECT_EQ(a, (Block{-0.25, 0.5}));
  EXPECT_EQ(b, (Block{-0.125, -1.0}));
  EXPECT_EQ(mixScaleBlocks(set, 1, 2.0, 2), 1.0);
  EXPECT_EQ(b, (Block{-0.125, -1.0}));  // second channel not in the set
  EXPECT_EQ(mixScaleBlocks(set, 0, 2.0, 2), 0.0);
}

TEST(waveMix, PanAndAddIntoStereo) {
  Block s0 = {0.0, 0.5, -0.25, 1.0}, s1 = {0.0, -0.5, 0.125, 1.0};
  const double* source[] = {s0.data(), s1.data()};
  // The destinations start at 1.0 to show the adding. In the first row the left side becomes 1 +
  // 0.5 x 2 = 2.0 and 1 - 0.25 x 2 = 0.5, yet its peak is 1.0: peaks measure the added signal, not
  // the sum. Three sources count as two.
  struct Case {
    int sourceChannels;
    double leftGain, rightGain;
    Block left, right;
    double leftPeak, rightPeak;
  } cases[] = {
      // offset 1, n 2: elements 1 and 2 only
      {1, 2.0, 0.5, {1, 2.0, 0.5, 1}, {1, 1.25, 0.875, 1}, 1.0, 0.25},
      {2, 2.0, 0.5, {1, 2.0, 0.5, 1}, {1, 0.75, 1.0625, 1}, 1.0, 0.25},
      {3, 1.0, -1.0, {1, 1.5, 0.75, 1}, {1, 1.5, 0.875, 1}, 0.5, 0.5},
      {0, 2.0, 2.0, {1, 1, 1, 1}, {1, 1, 1, 1}, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    Block l(4, 1.0), r(4, 1.0);
    // No magnitude is -1, so a peak left unset shows, even in the row without sources.
    double lp = -1, rp = -1;
    EXPECT_TRUE(mixPanInto(l.data(), r.data(), source, c.sourceChannels,
                           c.leftGain, c.rightGain, &lp, &rp, 1, 2));
    EXPECT_EQ(l, c.left) << c.sourceChannels;
    EXPECT_EQ(r, c.right) << c.sourceChannels;
    EXPECT_EQ(lp, c.leftPeak) << c.sourceChannels;
    EXPECT_EQ(rp, c.rightPeak) << c.sourceChannels;
  }
  Block l(4, 0.0), r(4, 0.0);
  // The peak pointers may be null.
  EXPECT_TRUE(mixPanInto(l.data(), r.data(), source, 2, 1, 1, nullptr,
                         nullptr, 0, 4));

  Block al(4, 1.0), ar(4, 1.0);
  // The last two arguments are offset and length: elements 2 and 3 gain -0.25 x 2 and 1.0 x 2.
  EXPECT_TRUE(mixAddScaled(al.data(), ar.data(), source, 1, 2.0, 2, 2));
  EXPECT_EQ(al, (Block{1, 1, 0.5, 3}));
  EXPECT_EQ(ar, al);  // mono: the same source on both sides
  EXPECT_TRUE(mixAdd(al.data(), ar.data(), source, 2, 0, 4));
  EXPECT_EQ(al, (Block{1, 1.5, 0.25, 4}));
  EXPECT_EQ(ar, (Block{1, 0.5, 0.625, 4}));
  EXPECT_TRUE(mixAdd(al.data(), ar.data(), source, 0, 0, 4));
  EXPECT_EQ(al, (Block{1, 1.5, 0.25, 4}));
}
