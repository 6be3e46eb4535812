/*
 * Checks the ways of changing a bitmap's size: bilinear sampling, averaging whole blocks, scaling
 * by a fraction and doubling in place. Small sources are painted with values that depend on the
 * position, so each expected pixel can be worked out by hand, including how fractions are cut off.
 * The tests also fix what happens at the edges of the source and with factors that are refused or
 * ignored.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"

// The bitmap has no surface, as the formula works on its arguments alone: (a - bb - c + d) * fx *
// fy + (bb - a) * fx + (c - a) * fy + a. Here a is the corner at (0, 0), bb the one beside it in
// x, c the one beside it in y and d the opposite one.
TEST(qoBitmapResample, BilinearTruncatesTheInterpolation) {
  qoBitmap b;
  struct Case { int a, bb, c, d; double fx, fy; int want; } cases[] = {
      {0, 100, 200, 40, 0, 0, 0},
      {0, 100, 200, 40, 1, 0, 100},
      {0, 100, 200, 40, 0, 1, 200},
      {0, 100, 200, 40, 1, 1, 40},
      {0, 100, 200, 40, 0.5, 0, 50},
      {0, 100, 200, 40, 0.5, 0.5, 85},   // -65 + 50 + 100
      {10, 0, 0, 0, 0.5, 0.5, 2},        // 2.5 - 5 - 5 + 10
      {0, 1, 0, 0, 0.5, 0, 0},           // 0.5
  };
  for (const Case& c : cases)
    EXPECT_EQ(b.bilinear(c.a, c.bb, c.c, c.d, c.fx, c.fy), c.want) << c.fx << " " << c.fy;
}

TEST(qoBitmapResample, ChannelAtClampsToTheSource) {
  // Just two opposite corners are painted, the ones that the clamped positions below end up on.
  qoBitmap src(2, 2), b;
  putPixel(src, 0, 0, {1, 2, 3});
  putPixel(src, 1, 1, {4, 5, 6});
  EXPECT_EQ(b.channelAt(&src, 0, 0, 0), 3);  // blue
  EXPECT_EQ(b.channelAt(&src, 0, 0, 2), 1);  // red
  // (-5, -1) is moved to (0, 0), whose green is 2.
  EXPECT_EQ(b.channelAt(&src, -5, -1, 1), 2);
  EXPECT_EQ(b.channelAt(&src, 9, 9, 2), 4);
  // Channels are 0 to 2 in memory order; another number gives 0 instead of reading the next pixel.
  EXPECT_EQ(b.channelAt(&src, 0, 0, 3), 0);
  // All four neighbours are clamped to (1, 1), so the fraction has no effect and its blue comes
  // back.
  EXPECT_EQ(b.sampleBilinear(&src, 5.5, 5.5, 0), 6);
}

TEST(qoBitmapResample, ResampleFromDoublesBilinearly) {
  // The destination keeps its size and the source is stretched to it, so one step is 2 / 4 = 0.5
  // source pixels. Result pixel (1, 1) lies in the middle of the four corners: -65 + 50 + 100 =
  // 85.
  qoBitmap src(2, 2), dst(4, 4);
  // Red corners 0, 100 / 200, 40; green and blue constant.
  putPixel(src, 0, 0, {0, 7, 9});
  putPixel(src, 1, 0, {100, 7, 9});
  putPixel(src, 0, 1, {200, 7, 9});
  putPixel(src, 1, 1, {40, 7, 9});
  EXPECT_TRUE(dst.resampleFrom(&src));
  EXPECT_EQ(dst.width(), 4);
  // Positions step by 0.5; past the last column the edge repeats.
  const int red[4][4] = {
      {0, 50, 100, 100},
      {100, 85, 70, 70},
      {200, 120, 40, 40},
      {200, 120, 40, 40},
  };
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixelAt(dst, x, y), (Rgb{red[y][x], 7, 9})) << x << "," << y;
}

// The call still answers true, so the result does not tell whether anything was drawn.
TEST(qoBitmapResample, ResampleFromAnEmptySourceChangesNothing) {
  qoBitmap src, dst(2, 2);
  fillAll(dst, {3, 3, 3});
  EXPECT_TRUE(dst.resampleFrom(&src));
  EXPECT_EQ(pixelAt(dst, 1, 1), (Rgb{3, 3, 3}));
}

TEST(qoBitmapResample, ReduceAveragesWholeBlocksOnly) {
  // 10 / 4 gives two blocks each way; the last two columns and rows of the source are left out.
  qoBitmap src(10, 10), dst;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) putPixel(src, x, y, {x * 10 + y, 255 - x, y});
  EXPECT_TRUE(src.reduceInto(&dst, 4));
  ASSERT_EQ(dst.width(), 2);
  ASSERT_EQ(dst.height(), 2);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      // Means over x 4j..4j+3, y 4i..4i+3, truncated.
      Rgb want = {40 * j + 4 * i + 16, 255 - (4 * j + 1) - 1, 4 * i + 1};
      EXPECT_EQ(pixelAt(dst, j, i), want) << j << "," << i;
    }
}

TEST(qoBitmapResample, ReduceByOneCopiesAndLargeFactorsStayExact) {
  // The destination has no surface yet; the reduction gives it one of the right size.
  qoBitmap src(3, 2), dst;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) putPixel(src, x, y, {x, y, 9});
  EXPECT_TRUE(src.reduceInto(&dst, 1));
  EXPECT_EQ(dst.width(), 3);
  EXPECT_EQ(pixelAt(dst, 2, 1), (Rgb{2, 1, 9}));

  qoBitmap white(12, 12);
  fillAll(white, {255, 255, 255});
  EXPECT_TRUE(white.reduceInto(&dst, 12));  // 144 x 255 does not fit 16 bits signed
  EXPECT_EQ(pixelAt(dst, 0, 0), (Rgb{255, 255, 255}));
  // A factor of 0 would divide by zero, and a bitmap cannot be both source and destination here.
  EXPECT_FALSE(white.reduceInto(&dst, 0));
  EXPECT_FALSE(white.reduceInto(&white, 2));
}

TEST(qoBitmapResample, ScaleByAHalfAveragesTwoByTwo) {
  // Each block mean is a whole number: red 0 and 20 give 10, green 0 and 30 give 15. Truncation
  // therefore plays no part.
  qoBitmap src(4, 4), dst;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) putPixel(src, x, y, {x * 20, y * 30, 100});
  EXPECT_TRUE(src.scaleInto(&dst, 0.5));
  ASSERT_EQ(dst.width(), 2);
  ASSERT_EQ(dst.height(), 2);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      EXPECT_EQ(pixelAt(dst, j, i), (Rgb{40 * j + 10, 60 * i + 15, 100}));
}

TEST(qoBitmapResample, ScaleWithAFractionalStepCountsOutsideAsWhite) {
  // f = 0.4: e = 2.5, the remainder of 1 by 0.4 is not 0, so 4 x 4 source
  // pixels per result pixel, divided by 6.25 and by 4.
  qoBitmap src(5, 5), dst;
  // A uniform source makes the white from outside visible. Result column 1 has three source
  // columns inside and one outside, so 12 pixels of 100 and 4 of 255 give 2220 / 25 = 88.8, cut to
  // 88.
  fillAll(src, {100, 100, 100});
  EXPECT_TRUE(src.scaleInto(&dst, 0.4));
  ASSERT_EQ(dst.width(), 2);
  ASSERT_EQ(dst.height(), 2);
  EXPECT_EQ(pixelAt(dst, 0, 0), (Rgb{64, 64, 64}));     // 1600 / 25
  EXPECT_EQ(pixelAt(dst, 1, 0), (Rgb{88, 88, 88}));     // (1200 + 4 x 255) / 25
  EXPECT_EQ(pixelAt(dst, 0, 1), (Rgb{88, 88, 88}));
  EXPECT_EQ(pixelAt(dst, 1, 1), (Rgb{107, 107, 107}));  // (900 + 7 x 255) / 25
}

TEST(qoBitmapResample, ScaleByOneCopiesAndAboveOneRepeatsPixels) {
  qoBitmap src(2, 1), dst;
  putPixel(src, 0, 0, {10, 20, 30});
  putPixel(src, 1, 0, {40, 50, 60});
  EXPECT_TRUE(src.scaleInto(&dst, 1.0));
  EXPECT_EQ(dst.width(), 2);
  EXPECT_EQ(pixelAt(dst, 1, 0), (Rgb{40, 50, 60}));
  EXPECT_TRUE(src.scaleInto(&dst, 2.0));
  ASSERT_EQ(dst.width(), 4);
  ASSERT_EQ(dst.height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(pixelAt(dst, x, y), (x < 2 ? Rgb{10, 20, 30} : Rgb{40, 50, 60}));
  // Zero and negative factors have no result size and are refused.
  EXPECT_FALSE(src.scaleInto(&dst, 0));
  EXPECT_FALSE(src.scaleInto(&dst, -1));
}

TEST(qoBitmapResample, EnlargeDoublesEveryPixel) {
  // Rows go from 30 bytes padded to 32 to exactly 60, so source and result differ in padding as
  // well as in width.
  qoBitmap b(10, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 10; ++x) putPixel(b, x, y, {x * 20, y * 40, x + y});
  b.setKeyColour(RGB(1, 2, 3));
  EXPECT_TRUE(b.enlarge(2));
  ASSERT_EQ(b.width(), 20);
  ASSERT_EQ(b.height(), 10);
  EXPECT_EQ(b.stride(), 60);
  // The key colour has to survive the change of size.
  EXPECT_EQ(b.keyColour(), RGB(1, 2, 3));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      EXPECT_EQ(pixelAt(b, x, y), (Rgb{(x / 2) * 20, (y / 2) * 40, x / 2 + y / 2})) << x << "," << y;
}

TEST(qoBitmapResample, EnlargeByOtherFactorsChangesNothing) {
  qoBitmap b(3, 2);
  fillAll(b, {1, 2, 3});
  // Among the factors tried in these tests just 2 has an effect; the others answer true and leave
  // the size alone.
  for (int factor : {3, 1, 0, -2}) {
    EXPECT_TRUE(b.enlarge(factor));
    EXPECT_EQ(b.width(), 3);
    EXPECT_EQ(b.height(), 2);
  }
  EXPECT_EQ(pixelAt(b, 2, 1), (Rgb{1, 2, 3}));
}
