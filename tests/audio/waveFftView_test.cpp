#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../base/ui/qoBitmapTestUtil.h"
#include "waveFft.h"

static const Rgb kViewPaper{255, 255, 255};
static const Rgb kViewInk{0, 0, 0};

// A view of order 3 (four bins) at rate 8, so bin k lies at k Hz and the
// position p of a frequency is the frequency itself.
static void viewOfFourBins(waveSpectrumView& v, double l0, double l1, double l2, double l3) {
  ASSERT_TRUE(v.setOrder(3));
  ASSERT_TRUE(v.setSampleRate(8.0));
  ASSERT_EQ(v.count, 4);
  v.levels[0] = l0;
  v.levels[1] = l1;
  v.levels[2] = l2;
  v.levels[3] = l3;
}

// Ink read straight from the pixel memory (the drawing flushed GDI once).
static bool viewInkAt(qoBitmap& b, int x, int y) {
  const unsigned char* p = b.pixelAddress(x, y);
  return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

// The topmost row of the column holding ink, -1 for none.
static int viewTopInk(qoBitmap& b, int column) {
  for (int row = 0; row < b.height(); ++row)
    if (viewInkAt(b, column, row)) return row;
  return -1;
}

static void viewPaper(qoBitmap& b) {
  b.clear(colourOf(kViewPaper));
  GdiFlush();
}

TEST(waveSpectrumView, OrderGrowsLevelsZeroedAndKeepsThem) {
  waveSpectrumView v;
  EXPECT_EQ(v.sampleRate, 44100.0);
  EXPECT_EQ(v.count, 0);
  EXPECT_EQ(v.lastLevelPtr(), nullptr);
  EXPECT_EQ(v.levelPtrAt(0.0), nullptr);
  EXPECT_EQ(v.levelAt(100.0), 0.0);
  ASSERT_TRUE(v.setOrder(12));
  EXPECT_EQ(v.count, 2048);
  EXPECT_EQ(v.capacity, 2048);
  for (int k = 0; k < v.count; ++k) ASSERT_EQ(v.levels[k], 0.0) << k;
  EXPECT_EQ(v.lastLevelPtr(), &v.levels[2047]);
  const double* grown = v.levelsPtr();
  ASSERT_TRUE(v.setOrder(4));
  EXPECT_EQ(v.count, 8);
  EXPECT_EQ(v.capacity, 2048);
  EXPECT_EQ(v.levelsPtr(), grown);
  EXPECT_FALSE(v.setOrder(0));
  EXPECT_FALSE(v.setOrder(21));
  EXPECT_EQ(v.count, 8);
  EXPECT_FALSE(v.setSampleRate(0.0));
  EXPECT_FALSE(v.setSampleRate(-44100.0));
  EXPECT_FALSE(v.setSampleRate(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(v.sampleRate, 44100.0);

  v.levels[3] = 0.5;
  ASSERT_TRUE(v.clear());
  EXPECT_EQ(v.levels[3], 0.0);

  waveSpectrumView copy;
  ASSERT_TRUE(v.setSampleRate(48000.0));
  ASSERT_TRUE(copy.copyFrom(v));
  EXPECT_EQ(copy.sampleRate, 48000.0);
  EXPECT_EQ(copy.order, 4);
  EXPECT_EQ(copy.count, 8);
  ASSERT_TRUE(v.release());
  EXPECT_EQ(v.count, 0);
  EXPECT_EQ(v.capacity, 0);
  EXPECT_EQ(v.levelsPtr(), nullptr);
}

TEST(waveSpectrumView, LevelAtInterpolatesWithinTheBins) {
  waveSpectrumView v;
  viewOfFourBins(v, 0.1, 0.2, 0.3, 0.4);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double frequency, level;
  };
  const Case cases[] = {
      {-0.5, 0.0},  {-100.0, 0.0}, {0.0, 0.1},   {0.5, 0.15}, {1.0, 0.2},
      {1.5, 0.25},  {2.75, 0.375}, {3.0, 0.0},   {3.5, 0.0},  {1e300, 0.0},
      {-1e300, 0.0}, {nan, 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(v.levelAt(c.frequency), c.level, 1e-12) << c.frequency;

  // The bin's own level, truncated; none from the last bin on.
  EXPECT_EQ(v.levelPtrAt(0.0), &v.levels[0]);
  EXPECT_EQ(v.levelPtrAt(0.9), &v.levels[0]);
  EXPECT_EQ(v.levelPtrAt(2.99), &v.levels[2]);
  EXPECT_EQ(v.levelPtrAt(3.0), nullptr);
  EXPECT_EQ(v.levelPtrAt(-1.0), nullptr);
  EXPECT_EQ(v.levelPtrAt(1e300), nullptr);
  EXPECT_EQ(v.levelPtrAt(nan), nullptr);
  EXPECT_EQ(v.lastLevelPtr(), &v.levels[3]);
}

// Columns at 0, 0.5, 1 ... Hz: the points follow the interpolated levels
// (held to the area) until the frequency reaches the last bin, then the line
// drops to the bottom and runs along it to the last column.
TEST(waveSpectrumView, DrawLinearPointsAndBottomFinish) {
  waveSpectrumView v;
  viewOfFourBins(v, 1.0, 0.5, 0.0, 0.25);
  qoBitmap b(20, 20);
  viewPaper(b);
  const int x = 2, y = 3, w = 8, h = 11, bottom = y + h - 1;
  ASSERT_TRUE(v.drawLinear(b, x, y, w, h, 0.0, 4.0, colourOf(kViewInk)));
  GdiFlush();
  // Levels at p = 0 .. 2.5: 1, 0.75, 0.5, 0.25, 0, 0.125; level 1 would lie
  // one row above the area.
  const int points[] = {y, bottom - 8, bottom - 5, bottom - 2, bottom, bottom - 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(viewInkAt(b, x + i, points[i])) << i;
    EXPECT_GE(viewTopInk(b, x + i), y) << i;
  }
  // Column 6 is at 3 Hz, the last bin: from there along the bottom.
  for (int i = 6; i < w; ++i) {
    EXPECT_EQ(viewTopInk(b, x + i), bottom) << i;
  }
  for (int column = 0; column < 20; ++column) {
    EXPECT_FALSE(viewInkAt(b, column, y - 1)) << column;
    EXPECT_FALSE(viewInkAt(b, column, bottom + 1)) << column;
  }
  for (int row = 0; row < 20; ++row) {
    EXPECT_FALSE(viewInkAt(b, x - 1, row)) << row;
    EXPECT_FALSE(viewInkAt(b, x + w, row)) << row;
  }
}

// At the default rate and order the last bin but one lies at about 22.04
// kHz; a logarithmic axis from 20 Hz over 11 octaves passes it, and the
// columns from there on lie on the bottom line. Before it each column's
// point is the interpolated level of its frequency.
TEST(waveSpectrumView, DrawLogEndsAtTheLastBinAndFinishesAlongTheBottom) {
  waveSpectrumView v;
  ASSERT_TRUE(v.setOrder(12));
  for (int k = 0; k < v.count; ++k) v.levels[k] = 0.2 + 0.6 * k / v.count;
  const int x = 0, y = 0, w = 1100, h = 100, bottom = h - 1;
  const double d = std::log2(20.0), e = 11.0;
  qoBitmap b(w, h);
  viewPaper(b);
  ASSERT_TRUE(v.drawLog(b, x, y, w, h, d, e, colourOf(kViewInk)));
  GdiFlush();

  const double lastBin = 2047.0 * 44100.0 / 4096.0;
  int stop = 0;
  while (std::pow(2.0, d + stop * (e / w)) < lastBin) ++stop;
  ASSERT_LT(stop, w);
  EXPECT_NEAR(std::pow(2.0, d + stop * (e / w)) / 1000.0, 22.04, 0.1);
  EXPECT_NEAR(lastBin / 1000.0, 22.04, 0.01);

  for (int i = 0; i < stop; ++i) {
    // The column frequency as the drawing computes it.
    const double level = v.levelAt(std::pow(2.0, d + i * (e / w)));
    ASSERT_GT(level, 0.0) << i;
    const int py = bottom - static_cast<int>(h * level);
    EXPECT_TRUE(viewInkAt(b, x + i, py)) << i;
  }
  // The drop from the last point reaches the bottom in the stop column; past
  // it only the bottom row holds ink.
  EXPECT_TRUE(viewInkAt(b, stop, bottom));
  for (int i = stop + 1; i < w; ++i) {
    ASSERT_EQ(viewTopInk(b, i), bottom) << i;
  }

  // Over the usual ten octaves the curve never reaches the last bin: its
  // last column still shows its level.
  qoBitmap full(1000, h);
  viewPaper(full);
  ASSERT_TRUE(v.drawLog(full, 0, 0, 1000, h, d, 10.0, colourOf(kViewInk)));
  GdiFlush();
  const double lastLevel = v.levelAt(std::pow(2.0, d + 999 * (10.0 / 1000)));
  EXPECT_EQ(viewTopInk(full, 999), bottom - static_cast<int>(h * lastLevel));
}

// A zero-sized area draws nothing; a view without levels draws its whole
// width along the bottom.
TEST(waveSpectrumView, EmptyAreaAndEmptyView) {
  waveSpectrumView v;
  qoBitmap b(10, 10);
  viewPaper(b);
  ASSERT_TRUE(v.drawLinear(b, 0, 0, 10, 10, 0.0, 1000.0, colourOf(kViewInk)));
  GdiFlush();
  for (int column = 0; column < 10; ++column) EXPECT_EQ(viewTopInk(b, column), 9) << column;
  viewPaper(b);
  viewOfFourBins(v, 1, 1, 1, 1);
  ASSERT_TRUE(v.drawLinear(b, 0, 0, 0, 10, 0.0, 4.0, colourOf(kViewInk)));
  GdiFlush();
  ASSERT_TRUE(v.drawLog(b, 0, 0, 10, 0, 0.0, 4.0, colourOf(kViewInk)));
  GdiFlush();
  for (int column = 0; column < 10; ++column) EXPECT_EQ(viewTopInk(b, column), -1) << column;
}
