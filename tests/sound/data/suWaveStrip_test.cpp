/*
 * Draws short, known runs of samples into a suWaveStrip and reads the pixels back to check where
 * each peak landed. The strip's columns form a ring: an append draws from writePos on, wraps at
 * the ring's end and moves writePos, while the cursor decides how paint lays the picture out. Most
 * drawing tests prepare the strip with waveStripReady and then scan single pixel columns for the
 * line or the fill colour. The last two tests use a second thread to check that appends, paints
 * and resizes share one lock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qocGuiSkin.h"
#include "suWaveStrip.h"
#include "waveBuffer.h"
#include "waveRef.h"

namespace {

// A strip of width x height pixels over a ring of `columns` positions,
// cleared, with colours that tell its parts apart.
void waveStripReady(suWaveStrip& s, int width, int height, int columns) {
  // The colours have to be set before resize, which already paints the background and the centre
  // line with them. They also have to differ, because the helpers below recognise parts of the
  // picture by colour alone.
  s.background = RGB(10, 10, 10);
  s.fillColour = RGB(40, 40, 40);
  s.lineColour = RGB(200, 200, 200);
  ASSERT_TRUE(s.resize(width, height));
  s.setColumns(columns);
}

// Top and bottom row of the line-coloured run of pixel column x; false when
// the column holds none.
bool waveStripLineRows(suWaveStrip& s, int x, int& top, int& bottom) {
  // Only the first and last matching rows are kept, so the run is taken to be unbroken. The centre
  // line of a cleared strip has the same colour: a column no append has touched still answers
  // true, with top and bottom both on the middle row.
  top = -1;
  bottom = -1;
  for (int y = 0; y < s.bitmap.height(); ++y)
    if (s.bitmap.getPixel(x, y) == s.lineColour) {
      if (top < 0) top = y;
      bottom = y;
    }
  return top >= 0;
}

// Whether pixel column x was drawn by an append (it holds the fill colour).
bool waveStripDrawn(suWaveStrip& s, int x) {
  // The fill colour tells an appended column from a cleared one, which the line colour cannot. It
  // works only while the peak line leaves at least one row of the column uncovered.
  for (int y = 0; y < s.bitmap.height(); ++y)
    if (s.bitmap.getPixel(x, y) == s.fillColour) return true;
  return false;
}

}  // namespace

TEST(suWaveStrip, takesItsColoursFromTheSoundSkinOrItsDefaults) {
  // A skin left behind by another test would replace the defaults that the first half expects.
  qocGuiSkin::destroyGlobal();
  {
    suWaveStrip plain;
    qoColorSet defaults;
    EXPECT_EQ(defaults.fieldColour(qoColorSet::kSoundBackground), plain.background);
    EXPECT_EQ(defaults.fieldColour(qoColorSet::kSoundMark), plain.lineColour);
    EXPECT_EQ(defaults.fieldColour(qoColorSet::kSoundDarkShade), plain.frameColour);
    EXPECT_DOUBLE_EQ(1.0, plain.scale);
    EXPECT_EQ(50, plain.peakSamples);
  }
  ASSERT_TRUE(qocGuiSkin::createGlobal());
  qocGuiSkin* skin = qocGuiSkin::instance();
  skin->darkStyle.setFieldColour(qoColorSet::kSoundBackground, RGB(240, 10, 100));
  skin->darkStyle.setFieldColour(qoColorSet::kSoundMark, RGB(1, 2, 3));
  skin->darkStyle.setFieldColour(qoColorSet::kSoundDarkShade, RGB(7, 8, 9));
  // Built only after the skin is filled: the colours are checked with no further call, so they
  // must be taken up at construction.
  suWaveStrip s;
  EXPECT_EQ(RGB(240, 10, 100), s.background);
  EXPECT_EQ(RGB(1, 2, 3), s.lineColour);
  EXPECT_EQ(RGB(7, 8, 9), s.frameColour);
  // 240 + 30 = 270 is held at 255, while 10 and 100 become 40 and 130: each channel is clamped on
  // its own.
  EXPECT_EQ(RGB(255, 40, 130), s.fillColour);  // background + 30, clamped
  qocGuiSkin::destroyGlobal();
}

TEST(suWaveStrip, columnXAndCursorXAnswerZeroUntilTheRingHasPositions) {
  suWaveStrip s;
  waveStripReady(s, 100, 8, 0);
  struct Case {
    int columns, cursor, column;
    int cursorX, columnX;
  };
  // Positions scale as position * width / columns, rounded down: 199 * 100 / 200 gives 99. In the
  // last row 30000000 * 100 is 3000000000, more than a signed 32-bit product can hold, and the
  // answer must still be 75.
  const Case cases[] = {
      {0, 0, 5, 0, 0},       // no ring: no division by 0
      {0, 30, 5, 0, 0},
      {200, 50, 100, 25, 50},
      {200, 300, 199, 100, 99},  // cursor past the ring: the width
      {200, 200, 0, 100, 0},
      // Frames times pixels past 32 bits.
      {40000000, 30000000, 39999999, 75, 99},
  };
  for (const Case& c : cases) {
    s.setColumns(c.columns);
    s.setCursor(c.cursor);
    EXPECT_EQ(c.cursorX, s.cursorX()) << c.columns << " " << c.cursor;
    EXPECT_EQ(c.columnX, s.columnX(c.column)) << c.columns << " " << c.column;
  }
}

TEST(suWaveStrip, clearPaintsTheBackgroundAndTheCentreLine) {
  suWaveStrip s;
  waveStripReady(s, 6, 9, 6);
  // A moved write position and a stray pixel give clear something to undo.
  s.writePos = 4;
  s.bitmap.setPixel(1, 1, RGB(1, 1, 1));
  ASSERT_TRUE(s.clear());
  EXPECT_EQ(0, s.writePos);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 9; ++y)
      EXPECT_EQ(y == 4 ? s.lineColour : s.background, s.bitmap.getPixel(x, y)) << x << "," << y;
}

TEST(suWaveStrip, peaksPerColumnEqualADirectScan) {
  // 200 frames over 20 pixels: 10 per column; peakSamples 50 reads each.
  const int frames = 200, width = 20, height = 41;
  std::vector<double> v(frames);
  for (int i = 0; i < frames; ++i) v[i] = 0.9 * std::sin(i * 0.37) * std::cos(i * 0.051);
  suWaveStrip s;
  waveStripReady(s, width, height, frames);
  ASSERT_TRUE(s.appendFromBuffer(waveRef(v.data(), frames, 44100.0, 5), 0, frames));
  const int mid = height / 2;
  int start = 0;
  for (int i = 0; i < width; ++i) {
    // Column 0 ends at 200 * 1 / 20 - 1 = frame 9, and column 1 then runs from 9 to 19. Sharing
    // the end frame makes the lines of neighbouring columns meet even where the signal jumps.
    const int end = frames * (i + 1) / width - 1;
    double hi = 0.0, lo = 0.0;  // the peak finder starts both at 0
    for (int k = start; k <= end; ++k) {
      hi = std::max(hi, v[k]);
      lo = std::min(lo, v[k]);
    }
    int top = 0, bottom = 0;
    ASSERT_TRUE(waveStripLineRows(s, i, top, bottom)) << i;
    // The cast cuts toward zero, so both peaks round toward the centre: with mid 20, a peak of
    // 0.33 reaches 6 rows up, not 7.
    EXPECT_EQ(mid - static_cast<int>(hi * mid), top) << i;
    EXPECT_EQ(mid - static_cast<int>(lo * mid), bottom) << i;
    start = end;  // shared with the next column
  }
}

TEST(suWaveStrip, scaleZoomsAndLinesStayInsideTheBitmap) {
  std::vector<double> v = {0.5, -0.25};
  struct Case {
    double scale;
    int top, bottom;  // midY 10 of 21 rows
  };
  // With scale 1, 0.5 * 10 puts the top at 10 - 5 = 5, and -0.25 * 10 is cut to -2, giving bottom
  // 12. Scale 10 would reach rows -40 and 35, which are held to 0 and 20. Scale 0 leaves just the
  // centre row.
  const Case cases[] = {{1.0, 5, 12}, {2.0, 0, 15}, {10.0, 0, 20}, {0.0, 10, 10}};
  for (const Case& c : cases) {
    suWaveStrip s;
    waveStripReady(s, 1, 21, 2);
    s.setScale(c.scale);
    ASSERT_TRUE(s.appendFromBuffer(waveRef(v.data(), 2, 44100.0, 5), 0, 2));
    int top = 0, bottom = 0;
    ASSERT_TRUE(waveStripLineRows(s, 0, top, bottom)) << c.scale;
    EXPECT_EQ(c.top, top) << c.scale;
    EXPECT_EQ(c.bottom, bottom) << c.scale;
  }
}

TEST(suWaveStrip, appendingFiveColumnsAtEightOfTenDrawsEightNineZeroOneTwo) {
  std::vector<double> v(5, 0.5);
  waveBuffer buffer(5, 44100.0, 5);
  for (int i = 0; i < 5; ++i) buffer.writeSample(i, 0.5);
  const bool drawn[10] = {true, true, true, false, false, false, false, false, true, true};
  // Both ways of appending have to place the run alike: road 0 passes the doubles through a
  // waveRef, road 1 reads them from the waveBuffer.
  for (int road = 0; road < 2; ++road) {
    suWaveStrip s;
    waveStripReady(s, 10, 8, 10);
    s.writePos = 8;
    if (road == 0)
      ASSERT_TRUE(s.appendFromBuffer(waveRef(v.data(), 5, 44100.0, 5), 0, 5));
    else
      ASSERT_TRUE(s.appendFromReader(buffer, 0, 5));
    // 8 + 5 = 13, which wraps to 3 in a ring of 10.
    EXPECT_EQ(3, s.writePos) << road;
    for (int x = 0; x < 10; ++x) EXPECT_EQ(drawn[x], waveStripDrawn(s, x)) << road << " " << x;
  }
}

TEST(suWaveStrip, aRunPastTheRingsEndSplitsItsFramesBetweenTheTwoEnds) {
  // Two loud positive frames, then two negative ones, at writePos 8 of 10:
  // the positive ones belong to columns 8 and 9, the negative ones to 0, 1.
  std::vector<double> v = {0.8, 0.8, -0.8, -0.8};
  suWaveStrip s;
  waveStripReady(s, 10, 21, 10);
  s.writePos = 8;
  ASSERT_TRUE(s.appendFromBuffer(waveRef(v.data(), 4, 44100.0, 5), 0, 4));
  int top = 0, bottom = 0;
  for (int x : {8, 9}) {
    ASSERT_TRUE(waveStripLineRows(s, x, top, bottom));
    EXPECT_EQ(2, top) << x;
    EXPECT_EQ(10, bottom) << x;
  }
  for (int x : {0, 1}) {
    ASSERT_TRUE(waveStripLineRows(s, x, top, bottom));
    // Top 10 shows that column 0 does not share the last frame before the wrap: with that 0.8
    // included, its line would rise to row 2.
    EXPECT_EQ(10, top) << x;
    EXPECT_EQ(18, bottom) << x;
  }
}

TEST(suWaveStrip, appendFromBufferWalksTheSourceRingFromItsCursor) {
  // A ring of 6 frames whose cursor stands at 4: offset 0 reads frames 4,
  // 5, 0, 1 in two chunks.
  std::vector<double> v = {-0.5, -0.5, 0.0, 0.0, 0.5, 0.5};
  waveRef ring(v.data(), 6, 44100.0, 5);
  ring.seek(4);
  suWaveStrip s;
  waveStripReady(s, 4, 21, 4);
  ASSERT_TRUE(s.appendFromBuffer(ring, 0, 4));
  EXPECT_EQ(0, s.writePos);
  EXPECT_EQ(4, ring.cursorPos());  // the source's cursor stays
  int top = 0, bottom = 0;
  // Frames 4 and 5 at 0.5 rise to row 10 - 5 = 5, frames 0 and 1 at -0.5 fall to row 15. Column 2
  // has its top at 10, so no frame is shared across the two chunks either.
  const int expectedTop[4] = {5, 5, 10, 10};
  const int expectedBottom[4] = {10, 10, 15, 15};
  for (int x = 0; x < 4; ++x) {
    ASSERT_TRUE(waveStripLineRows(s, x, top, bottom)) << x;
    EXPECT_EQ(expectedTop[x], top) << x;
    EXPECT_EQ(expectedBottom[x], bottom) << x;
  }
}

TEST(suWaveStrip, positionsWiderThanPixelsReachTheRightEdge) {
  std::vector<double> v(10, 0.5);
  suWaveStrip s;
  waveStripReady(s, 20, 8, 10);
  ASSERT_TRUE(s.appendFromBuffer(waveRef(v.data(), 10, 44100.0, 5), 0, 10));
  // Each position is two pixels wide, and the last one covers 18 and 19. Drawing only the first
  // pixel of a position would leave the odd columns bare.
  for (int x = 0; x < 20; ++x) EXPECT_TRUE(waveStripDrawn(s, x)) << x;
}

TEST(suWaveStrip, moreFramesThanTheRingKeepOnlyTheLastLap) {
  // 15 frames into a 10-position ring from writePos 0: frames 5..14 end at
  // positions 5..4; frame 14 (the only negative one) lands on position 4.
  std::vector<double> v(15, 0.5);
  v[14] = -0.5;
  suWaveStrip s;
  waveStripReady(s, 10, 21, 10);
  ASSERT_TRUE(s.appendFromBuffer(waveRef(v.data(), 15, 44100.0, 5), 0, 15));
  // The frames that are not drawn still count: the position is 15 % 10 = 5, as if the whole run
  // had been drawn.
  EXPECT_EQ(5, s.writePos);
  int top = 0, bottom = 0;
  for (int x = 0; x < 10; ++x) {
    ASSERT_TRUE(waveStripLineRows(s, x, top, bottom)) << x;
    EXPECT_EQ(x == 4 ? 15 : 10, bottom) << x;
  }
}

TEST(suWaveStrip, appendFromReaderDrawsOnlyTheRunInsideTheBuffer) {
  waveBuffer buffer(6, 44100.0, 2);  // 16-bit mono
  for (int i = 0; i < 6; ++i) buffer.writeSample(i, 0.5);
  suWaveStrip s;
  waveStripReady(s, 10, 8, 10);
  // Frames -2 .. 7 asked, 0 .. 5 there: positions 2 .. 7 drawn.
  ASSERT_TRUE(s.appendFromReader(buffer, -2, 10));
  // The position moves by the 10 frames asked for and comes round to 0. Counting only the 6 drawn
  // frames would put later appends out of step with the time they stand for.
  EXPECT_EQ(0, s.writePos);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(x >= 2 && x <= 7, waveStripDrawn(s, x)) << x;
  EXPECT_FALSE(s.appendFromReader(buffer, 6, 3));  // nothing of the run is there
  // A refused append leaves the position alone, where counting its 3 frames would have given 3.
  EXPECT_EQ(0, s.writePos);
}

TEST(suWaveStrip, appendsRefuseWhatTheyCannotDraw) {
  std::vector<double> v(4, 0.5);
  waveRef source(v.data(), 4, 44100.0, 5);
  waveBuffer buffer(4, 44100.0, 5);
  suWaveStrip s;
  // No ring, no bitmap.
  EXPECT_FALSE(s.appendFromBuffer(source, 0, 4));
  waveStripReady(s, 10, 8, 0);
  EXPECT_FALSE(s.appendFromBuffer(source, 0, 4));
  EXPECT_FALSE(s.appendFromReader(buffer, 0, 4));
  // With bitmap and ring both present, the refusals that follow can only come from the arguments.
  s.setColumns(10);
  EXPECT_FALSE(s.appendFromBuffer(source, 0, 0));
  EXPECT_FALSE(s.appendFromBuffer(source, 0, -1));
  EXPECT_FALSE(s.appendFromBuffer(waveRef(), 0, 4));
  EXPECT_FALSE(s.appendFromReader(waveBuffer(), 0, 4));
  EXPECT_EQ(0, s.writePos);
  // The drawing primitives' own limits.
  EXPECT_FALSE(s.fillColumns(s.bitmap, -1, 2, 8));
  // Columns 9 and 10 are asked for and the bitmap ends at 9. A run that sticks out sideways is
  // refused whole, while too many rows are merely cut.
  EXPECT_FALSE(s.fillColumns(s.bitmap, 9, 2, 8));
  EXPECT_FALSE(s.fillColumns(s.bitmap, 0, 2, 0));
  EXPECT_TRUE(s.fillColumns(s.bitmap, 8, 2, 100));  // rows held to the bitmap
  EXPECT_FALSE(s.drawLine(s.bitmap, 10, 0, 3));
  EXPECT_FALSE(s.drawLine(s.bitmap, -1, 0, 3));
  // The ends may come in either order and lie outside: 50 and -50 are held to rows 7 and 0, so the
  // line fills the column.
  EXPECT_TRUE(s.drawLine(s.bitmap, 0, 50, -50));
  EXPECT_EQ(s.lineColour, s.bitmap.getPixel(0, 0));
  EXPECT_EQ(s.lineColour, s.bitmap.getPixel(0, 7));
  EXPECT_FALSE(s.drawPeaks(v.data(), 4, 5, 4, 10, 8, 5, 4));  // no column covered
}

TEST(suWaveStrip, resizeToTheSameSizeKeepsThePicture) {
  suWaveStrip s;
  waveStripReady(s, 6, 5, 6);
  s.bitmap.setPixel(1, 1, RGB(1, 2, 3));
  // False answers both for a size already in place and for a negative one, so by itself it does
  // not mean that the strip is unusable.
  EXPECT_FALSE(s.resize(6, 5));
  EXPECT_EQ(RGB(1, 2, 3), s.bitmap.getPixel(1, 1));
  EXPECT_FALSE(s.resize(-1, 5));
  EXPECT_TRUE(s.resize(6, 7));
  // A real change of size repaints without a call to clear: the centre line is on row 7 / 2 = 3.
  EXPECT_EQ(s.lineColour, s.bitmap.getPixel(1, 3));
}

TEST(suWaveStrip, paintRotatesAFullRingAndBlanksPastTheCursorOfAnother) {
  suWaveStrip s;
  waveStripReady(s, 10, 2, 10);
  // Each column carries its own number in the red channel, so a target pixel tells which column it
  // was copied from.
  for (int x = 0; x < 10; ++x) s.bitmap.setPixel(x, 0, RGB(x, 0, 0));
  qoBitmap target(10, 2);
  // A cursor at the ring's length means a full ring, whose oldest column is the one at writePos.
  // With writePos 7, target column 0 shows column 7 and target column 3 shows column 0.
  s.setCursor(10);
  s.writePos = 7;
  ASSERT_TRUE(s.paint(&target, 0, 0));
  for (int x = 0; x < 10; ++x) EXPECT_EQ(RGB((x + 7) % 10, 0, 0), target.getPixel(x, 0)) << x;
  // Below the ring's length nothing is rotated, although writePos is still 7; columns from the
  // cursor on show the background.
  s.setCursor(3);
  ASSERT_TRUE(s.paint(&target, 0, 0));
  for (int x = 0; x < 10; ++x)
    EXPECT_EQ(x < 3 ? RGB(x, 0, 0) : s.background, target.getPixel(x, 0)) << x;
  // A plain copy neither rotates nor blanks, and it shows that paint blanked only the target and
  // left the strip's own pixels alone.
  ASSERT_TRUE(s.copyTo(&target, 0, 0));
  for (int x = 0; x < 10; ++x) EXPECT_EQ(RGB(x, 0, 0), target.getPixel(x, 0)) << x;
  EXPECT_FALSE(s.paint(nullptr, 0, 0));
  EXPECT_FALSE(s.copyTo(nullptr, 0, 0));
}

TEST(suWaveStrip, aRenderThreadAppendsWhileTheInterfaceThreadPaints) {
  suWaveStrip s;
  waveStripReady(s, 100, 40, 1000);
  // Far past the 1000 positions, so every paint takes the rotating path, which depends on the
  // writePos that the other thread keeps moving.
  s.setCursor(1000000);
  std::vector<double> v(4096);
  for (int i = 0; i < 4096; ++i) v[i] = std::sin(i * 0.01);
  waveRef source(v.data(), 4096, 44100.0, 5);
  std::atomic<bool> failed(false);
  const int appends = 3000;
  std::thread render([&] {
    // The offsets climb to 2999 * 37 = 110963, well past the 4096 source frames, so the source
    // ring is walked round many times.
    for (int i = 0; i < appends; ++i)
      if (!s.appendFromBuffer(source, i * 37, 37)) failed = true;
  });
  qoBitmap target(100, 40);
  for (int i = 0; i < 300; ++i) {
    EXPECT_TRUE(s.paint(&target, 0, 0));
    s.setScale(1.0 + (i % 3));
    // A new surface under a running append: unguarded, the append writes
    // into freed pixels.
    if (i % 10 == 0) {
      // The height goes 41, 40, 41 and so on from a start of 40. Each call therefore changes the
      // size; with an unchanged one resize would answer false and replace nothing.
      EXPECT_TRUE(s.resize(100, 40 + (i / 10 + 1) % 2));
    }
  }
  // The join comes before the flag is read and before the strip and the source, which the thread
  // uses by reference, go out of scope.
  render.join();
  EXPECT_FALSE(failed.load());
}

TEST(suWaveStrip, anAppendWaitsWhileAnotherThreadHoldsTheLock) {
  suWaveStrip s;
  waveStripReady(s, 10, 8, 10);
  std::vector<double> v(4, 0.5);
  waveRef source(v.data(), 4, 44100.0, 5);
  std::atomic<bool> done(false);
  s.lock.enter();  // the interface thread in the middle of a paint
  std::thread render([&] {
    s.appendFromBuffer(source, 0, 4);
    done = true;
  });
  // Gives the thread time to reach the lock. If it starts later than that, the two checks below
  // still hold, so a slow machine cannot make them fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(done.load());
  // The position must not move before the lock is held, or a paint in progress would see it
  // change.
  EXPECT_EQ(0, s.writePos);
  // Has to come before the join: the append cannot finish while the lock is held, and the join
  // would wait for ever.
  s.lock.leave();
  render.join();
  EXPECT_TRUE(done.load());
  EXPECT_EQ(4, s.writePos);
}
