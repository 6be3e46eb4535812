#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "qoBitmap.h"
#include "qoWinStatus.h"
#include "suSonogram.h"
#include "waveRef.h"

namespace {

const double kSpectrogramPi = 3.14159265358979323846;

std::vector<double> spectrogramSine(double hz, int frames, double rate = 44100.0,
                                    double amplitude = 1.0) {
  std::vector<double> s(frames);
  for (int i = 0; i < frames; ++i) s[i] = amplitude * std::sin(2.0 * kSpectrogramPi * hz * i / rate);
  return s;
}

COLORREF spectrogramEntry(const suSonogram& g, int level) {
  return RGB(g.red[level], g.green[level], g.blue[level]);
}

// The first palette entry of this colour (several entries may share one);
// -1 for a colour that is not in the palette.
int spectrogramLevelOf(const suSonogram& g, COLORREF c) {
  for (int i = 0; i < suSonogram::kLevels; ++i)
    if (spectrogramEntry(g, i) == c) return i;
  return -1;
}

// The row (counted from the bottom) of the brightest level in column x.
int spectrogramBrightestRow(suSonogram& g, int x) {
  int best = -1, bestLevel = -1;
  const int h = g.bitmap.height();
  for (int i = 0; i < h; ++i) {
    const int level = spectrogramLevelOf(g, g.bitmap.getPixel(x, h - 1 - i));
    if (level > bestLevel) {
      bestLevel = level;
      best = i;
    }
  }
  return best;
}

// A spectrogram ready to draw: order, bitmap, palette.
void spectrogramReady(suSonogram& g, int order, int width, int height) {
  ASSERT_TRUE(g.setOrder(order));
  ASSERT_TRUE(g.resize(width, height));
}

}  // namespace

TEST(suSonogram, startsWithBlueOnItsLightenedBackgroundAndABlueToRedPalette) {
  suSonogram g;
  EXPECT_EQ(0xFF0000u, g.colour);
  EXPECT_EQ(RGB(40, 40, 255), g.background);
  EXPECT_DOUBLE_EQ(0.2, g.sensitivity);
  EXPECT_DOUBLE_EQ(20000.0, g.highHz);
  ASSERT_NE(nullptr, g.red);
  EXPECT_EQ(RGB(0, 0, 255), spectrogramEntry(g, 0));
  EXPECT_EQ(RGB(255, 0, 0), spectrogramEntry(g, suSonogram::kLevels - 1));
  // Hue 120 (green) in the middle.
  const COLORREF mid = spectrogramEntry(g, 1200);
  EXPECT_GT(GetGValue(mid), 250);
  EXPECT_LT(GetRValue(mid), 5);
  EXPECT_LT(GetBValue(mid), 5);
}

TEST(suSonogram, aOneKilohertzSineLightsItsRowWithANegativeSensitivity) {
  // 2^10 samples at 44100 Hz over 0..20000 Hz: 464 bins, so with 465 rows
  // the row counted from the bottom is the bin, and 1 kHz is bin 23.2.
  suSonogram g;
  spectrogramReady(g, 10, 4, 465);
  // Windowed peaks reach about 2^10 / 4: a divisor of that size keeps the
  // neighbouring bins below the peak's level instead of saturating them.
  g.setSensitivity(-200.0);
  std::vector<double> s = spectrogramSine(1000.0, 4096);
  waveRef reader(s.data(), 4096, 44100.0, 5);
  ASSERT_TRUE(g.renderColumn(2, reader, 4096));
  EXPECT_EQ(23, spectrogramBrightestRow(g, 2));
  const int h = g.bitmap.height();
  EXPECT_GT(spectrogramLevelOf(g, g.bitmap.getPixel(2, h - 1 - 23)), 2000);
  // Far from the tone the column stays near the palette's start.
  EXPECT_LT(spectrogramLevelOf(g, g.bitmap.getPixel(2, h - 1 - 116)), 100);  // 5 kHz
  EXPECT_LT(spectrogramLevelOf(g, g.bitmap.getPixel(2, h - 1 - 400)), 100);
  // Only column 2 was drawn.
  EXPECT_EQ(g.background, g.bitmap.getPixel(1, h - 1 - 23));
}

TEST(suSonogram, sensitivityDecidesWhetherMagnitudesSpreadOverThePalette) {
  struct Case {
    double sensitivity;
    bool spread;
  };
  const Case cases[] = {{0.2, false}, {5.0, false}, {0.0, false}, {-1.0, true}, {-50.0, true}};
  std::vector<double> s = spectrogramSine(3000.0, 1024);
  waveRef reader(s.data(), 1024, 44100.0, 5);
  for (const Case& c : cases) {
    suSonogram g;
    spectrogramReady(g, 10, 1, 100);
    g.setSensitivity(c.sensitivity);
    ASSERT_TRUE(g.renderColumn(0, reader, 1024));
    int top = 0;
    // Row 0 (the top) shows bin binCount, which lies past the range.
    for (int y = 1; y < 100; ++y) {
      const int level = spectrogramLevelOf(g, g.bitmap.getPixel(0, y));
      ASSERT_GE(level, 0) << c.sensitivity << " row " << y;
      top = std::max(top, level);
    }
    if (c.spread)
      EXPECT_GT(top, 1000) << c.sensitivity;
    else
      EXPECT_EQ(0, top) << c.sensitivity;  // every pixel palette entry 0
  }
}

TEST(suSonogram, rangesPastHalfTheTransformShiftDownAndBelowZeroStartAtBinZero) {
  // n = 1024 at 44100 Hz: half = 512 bins.
  struct Case {
    double low, high, tone;
    int height;       // binCount + 1 rows, so that row i shows bin firstBin + i
    int expectedRow;  // the tone's bin minus firstBin
  };
  const Case cases[] = {
      // 348 bins from bin 348 would pass 512: they end there, from bin 164.
      {15000.0, 30000.0, 10000.0, 349, 232 - 164},
      // 232 bins from bin -116 start at bin 0.
      {-5000.0, 5000.0, 1000.0, 233, 23},
      // A plain window: 2000..6000 Hz is bins 46 .. 46 + 92; 4 kHz is bin 92.9.
      {2000.0, 6000.0, 4000.0, 93, 93 - 46},
  };
  for (const Case& c : cases) {
    suSonogram g;
    spectrogramReady(g, 10, 1, c.height);
    g.setSensitivity(-200.0);
    g.setRange(c.low, c.high);
    std::vector<double> s = spectrogramSine(c.tone, 1024);
    waveRef reader(s.data(), 1024, 44100.0, 5);
    ASSERT_TRUE(g.renderColumn(0, reader, 1024));
    EXPECT_EQ(c.expectedRow, spectrogramBrightestRow(g, 0)) << c.low << ".." << c.high;
  }
}

TEST(suSonogram, aBitmapOneRowHighDrawsNothingAndDoesNotFail) {
  suSonogram g;
  spectrogramReady(g, 8, 3, 1);
  g.setSensitivity(-1.0);
  std::vector<double> s = spectrogramSine(1000.0, 256);
  waveRef reader(s.data(), 256, 44100.0, 5);
  EXPECT_TRUE(g.renderColumn(1, reader, 256));
  EXPECT_EQ(g.background, g.bitmap.getPixel(1, 0));
}

TEST(suSonogram, renderColumnRefusesWhatItCannotDraw) {
  std::vector<double> s(256, 0.0);
  waveRef reader(s.data(), 256, 44100.0, 5);
  waveRef empty;
  waveRef unknown(s.data(), 256, 44100.0, 11);
  {
    suSonogram noOrder;
    ASSERT_TRUE(noOrder.resize(4, 4));
    EXPECT_FALSE(noOrder.renderColumn(0, reader, 256));
  }
  {
    suSonogram noBitmap;
    ASSERT_TRUE(noBitmap.setOrder(8));
    EXPECT_FALSE(noBitmap.renderColumn(0, reader, 256));
  }
  suSonogram g;
  spectrogramReady(g, 8, 4, 4);
  EXPECT_FALSE(g.renderColumn(-1, reader, 256));
  EXPECT_FALSE(g.renderColumn(4, reader, 256));
  EXPECT_FALSE(g.renderColumn(0, empty, 256));
  EXPECT_FALSE(g.renderColumn(0, unknown, 256));
  g.setSampleRate(0.0);
  EXPECT_FALSE(g.renderColumn(0, reader, 256));
  g.setSampleRate(44100.0);
  EXPECT_TRUE(g.renderColumn(0, reader, 256));
  // Without a palette (the owner freed it) nothing is drawn either.
  g.freePalette();
  EXPECT_FALSE(g.renderColumn(0, reader, 256));
  EXPECT_FALSE(g.setOrder(0));
  EXPECT_EQ(nullptr, g.block);
}

TEST(suSonogram, theBlockEndsAtTheOffsetCountedFromTheReadersCursor) {
  // Silence, then a loud 2 kHz tone: a block ending in the silence shows
  // nothing, one ending in the tone shows the tone.
  std::vector<double> s(2048, 0.0);
  std::vector<double> tone = spectrogramSine(2000.0, 1024);
  std::copy(tone.begin(), tone.end(), s.begin() + 1024);
  suSonogram g;
  spectrogramReady(g, 8, 2, 50);
  g.setSensitivity(-1.0);
  waveRef reader(s.data(), 2048, 44100.0, 5);
  ASSERT_TRUE(g.renderColumn(0, reader, 1000));
  ASSERT_TRUE(g.renderColumn(1, reader, 2000));
  int quiet = 0, loud = 0;
  for (int y = 0; y < 50; ++y) {
    quiet = std::max(quiet, spectrogramLevelOf(g, g.bitmap.getPixel(0, y)));
    loud = std::max(loud, spectrogramLevelOf(g, g.bitmap.getPixel(1, y)));
  }
  EXPECT_EQ(0, quiet);
  EXPECT_GT(loud, 2000);
  // The same block seen through a reader whose cursor is 1000 frames on.
  reader.seek(1000);
  g.clear();
  ASSERT_TRUE(g.renderColumn(0, reader, 1000));
  loud = 0;
  for (int y = 0; y < 50; ++y) loud = std::max(loud, spectrogramLevelOf(g, g.bitmap.getPixel(0, y)));
  EXPECT_GT(loud, 2000);
}

TEST(suSonogram, everySampleConverterGivesTheMonoValueTimesTheGain) {
  suSonogram g;
  uint8_t u8[] = {255};
  int16_t i16[] = {-16384};
  uint8_t i24[] = {0x00, 0x00, 0x40};  // 0x400000 << 8 = 2^30
  float f32[] = {0.25f};
  double f64[] = {-0.75};
  uint8_t u8s[] = {255, 1};
  int16_t i16s[] = {32767, -32767};
  uint8_t i24s[] = {0x00, 0x00, 0x40, 0x00, 0x00, 0x40};
  float f32s[] = {0.5f, 0.25f};
  double f64s[] = {1.0, 0.5};
  struct Case {
    int code;
    const void* in;
    double expected;  // before the gain
  };
  const Case cases[] = {
      {1, u8, 127.0 / 127.0},
      {2, i16, -16384.0 / 32767.0},
      {3, i24, 1073741824.0 / 2147483647.0},
      {4, f32, 0.25},
      {5, f64, -0.75},
      {6, u8s, (127.0 - 127.0) / 254.0},
      {7, i16s, 0.0},
      {8, i24s, 2147483648.0 / 4294967294.0},
      {9, f32s, 0.375},
      {10, f64s, 0.75},
  };
  for (const Case& c : cases) {
    double out = 99.0;
    ASSERT_TRUE(g.convert(c.code, &out, c.in, 1, 2.0)) << c.code;
    EXPECT_NEAR(c.expected * 2.0, out, 1e-9) << c.code;
  }
  double out = 5.0;
  EXPECT_FALSE(g.convert(0, &out, f64, 1, 1.0));
  EXPECT_FALSE(g.convert(11, &out, f64, 1, 1.0));
  EXPECT_DOUBLE_EQ(5.0, out);
}

TEST(suSonogram, appendingFiveColumnsAtEightOfTenDrawsEightNineZeroOneTwo) {
  suSonogram g;
  spectrogramReady(g, 8, 10, 6);
  g.setColumns(10);
  ASSERT_TRUE(g.advance(8));
  std::vector<double> s = spectrogramSine(1000.0, 1024);
  waveRef reader(s.data(), 1024, 44100.0, 5);
  ASSERT_TRUE(g.appendColumns(reader, 512, 5));
  EXPECT_EQ(3, g.writePos);
  const bool drawn[10] = {true, true, true, false, false, false, false, false, true, true};
  for (int x = 0; x < 10; ++x)
    for (int y = 1; y < 6; ++y)
      EXPECT_EQ(drawn[x], g.bitmap.getPixel(x, y) != g.background) << x << "," << y;
}

TEST(suSonogram, appendColumnsSpreadsPositionsOverPixelsBothWays) {
  // Ten positions on twenty pixels: every pixel is drawn, the last ones too.
  std::vector<double> s(4096, 0.0);
  waveRef reader(s.data(), 4096, 44100.0, 5);
  {
    suSonogram g;
    spectrogramReady(g, 8, 20, 4);
    g.setColumns(10);
    ASSERT_TRUE(g.appendColumns(reader, 0, 10));
    for (int x = 0; x < 20; ++x) EXPECT_NE(g.background, g.bitmap.getPixel(x, 3)) << x;
  }
  // A thousand positions on ten pixels, appended one at a time: each pixel
  // shows its positions; none is left out.
  {
    suSonogram g;
    spectrogramReady(g, 8, 10, 4);
    g.setColumns(1000);
    for (int i = 0; i < 1000; i += 100) ASSERT_TRUE(g.appendColumns(reader, i, 100));
    EXPECT_EQ(0, g.writePos);
    for (int x = 0; x < 10; ++x) EXPECT_NE(g.background, g.bitmap.getPixel(x, 3)) << x;
  }
}

TEST(suSonogram, appendColumnsAndAdvanceRefuseAnEmptyRing) {
  std::vector<double> s(256, 0.0);
  waveRef reader(s.data(), 256, 44100.0, 5);
  suSonogram g;
  spectrogramReady(g, 8, 10, 4);
  EXPECT_EQ(0, g.columnX(5));  // no ring yet: no division by 0
  EXPECT_FALSE(g.appendColumns(reader, 0, 3));
  EXPECT_FALSE(g.advance(3));
  g.setColumns(10);
  EXPECT_FALSE(g.appendColumns(reader, 0, 0));
  EXPECT_FALSE(g.appendColumns(reader, 0, -2));
  EXPECT_TRUE(g.advance(-3));
  EXPECT_EQ(7, g.writePos);
  EXPECT_TRUE(g.advance(25));
  EXPECT_EQ(2, g.writePos);
  EXPECT_EQ(5, g.columnX(5));
}

TEST(suSonogram, renderBufferAppendsFromAPlainBlockAndReportsProgress) {
  suSonogram g;
  spectrogramReady(g, 8, 8, 4);
  g.setColumns(8);
  std::vector<double> s(2048, 0.25);
  ASSERT_TRUE(g.renderBuffer(s.data(), 2048, 256, 3));
  EXPECT_EQ(3, g.writePos);
  EXPECT_NE(g.background, g.bitmap.getPixel(2, 3));
  EXPECT_EQ(g.background, g.bitmap.getPixel(3, 3));

  qoWinStatus progress;
  std::vector<double> t(1024, 0.0);
  waveRef reader(t.data(), 1024, 44100.0, 5);
  ASSERT_TRUE(g.renderRange(reader, 0, 1024, 4, 4, &progress));
  EXPECT_EQ(4, progress.range);
  EXPECT_EQ(4, progress.current);
  EXPECT_FALSE(g.renderRange(reader, 0, 1024, 4, 0, &progress));
}

TEST(suSonogram, resizeToTheSameSizeKeepsThePicture) {
  suSonogram g;
  spectrogramReady(g, 8, 6, 5);
  g.bitmap.setPixel(2, 2, RGB(1, 2, 3));
  EXPECT_FALSE(g.resize(6, 5));
  EXPECT_EQ(RGB(1, 2, 3), g.bitmap.getPixel(2, 2));
  EXPECT_FALSE(g.resize(0, 5));
  EXPECT_FALSE(g.resize(6, 0));
  EXPECT_TRUE(g.resize(7, 5));
  EXPECT_EQ(7, g.bitmap.width());
  EXPECT_EQ(g.background, g.bitmap.getPixel(2, 2));
}

TEST(suSonogram, paintRotatesAFullRingAndBlanksTheUnwrittenPartOfAnother) {
  suSonogram g;
  spectrogramReady(g, 8, 10, 2);
  g.setColumns(10);
  for (int x = 0; x < 10; ++x) g.bitmap.setPixel(x, 0, RGB(x, 0, 0));
  qoBitmap target(10, 2);
  // Full ring, writePos 4: the oldest column (4) stands at the left.
  g.setWritten(10);
  g.advance(4);
  ASSERT_TRUE(g.paint(&target, 0, 0));
  for (int x = 0; x < 10; ++x) EXPECT_EQ(RGB((x + 4) % 10, 0, 0), target.getPixel(x, 0)) << x;
  // Six of ten written: columns 0..5 as they are, the rest background.
  g.setWritten(6);
  ASSERT_TRUE(g.paint(&target, 0, 0));
  for (int x = 0; x < 6; ++x) EXPECT_EQ(RGB(x, 0, 0), target.getPixel(x, 0)) << x;
  for (int x = 6; x < 10; ++x) EXPECT_EQ(g.background, target.getPixel(x, 0)) << x;
  EXPECT_FALSE(g.paint(nullptr, 0, 0));
}

TEST(suSonogram, aRenderThreadAppendsWhileTheInterfaceThreadPaints) {
  suSonogram g;
  spectrogramReady(g, 8, 64, 32);
  g.setColumns(64);
  g.setWritten(1000000);
  g.setSensitivity(-1.0);
  std::vector<double> s = spectrogramSine(2000.0, 8192);
  waveRef reader(s.data(), 8192, 44100.0, 5);
  std::atomic<bool> failed(false);
  const int appends = 400;
  std::thread render([&] {
    for (int i = 0; i < appends; ++i)
      if (!g.appendColumns(reader, i * 7, 3)) failed = true;
  });
  qoBitmap target(64, 32);
  for (int i = 0; i < 200; ++i) {
    EXPECT_TRUE(g.paint(&target, 0, 0));
    // Reallocating what the render reads: unguarded, these free memory
    // under a running append.
    if (i % 10 == 0) {
      EXPECT_TRUE(g.resize(64, 32 + (i / 10 + 1) % 2));
    }
    if (i % 25 == 0) {
      EXPECT_TRUE(g.setOrder(8 + (i / 25) % 2));
    }
    if (i % 50 == 0) g.setRange(0.0, 20000.0 - i);
  }
  render.join();
  EXPECT_FALSE(failed.load());
}

TEST(suSonogram, anAppendWaitsWhileAnotherThreadHoldsTheLock) {
  suSonogram g;
  spectrogramReady(g, 8, 10, 4);
  g.setColumns(10);
  std::vector<double> s(512, 0.0);
  waveRef reader(s.data(), 512, 44100.0, 5);
  std::atomic<bool> done(false);
  g.lock.enter();  // the interface thread in the middle of a paint
  std::thread render([&] {
    g.appendColumns(reader, 0, 4);
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(done.load());
  EXPECT_EQ(g.background, g.bitmap.getPixel(0, 3));
  g.lock.leave();
  render.join();
  EXPECT_TRUE(done.load());
  EXPECT_EQ(4, g.writePos);
  EXPECT_NE(g.background, g.bitmap.getPixel(0, 3));
}
