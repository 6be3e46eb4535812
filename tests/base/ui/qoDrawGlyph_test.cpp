/*
 * Draws glyphs and outlines into small bitmaps and checks the pixels that come out. Each bitmap is
 * filled with a background colour first, then probed on both sides of an expected edge or compared
 * whole with a second bitmap built another way. The vector glyph tests share a fixture that writes
 * a one-glyph font to a scratch folder and loads it back.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoBmpData.h"
#include "qoBmpFont.h"
#include "qoGlyphFixture.h"
#include "qoOutline.h"
#include "qoStr.h"
#include "qoVectData.h"

namespace {

// kInk and kInkRgb hold one colour in two types, one to draw with and one to compare with, so they
// must change together.
const Rgb kPaper = {255, 255, 255};
const COLORREF kInk = RGB(200, 30, 60);
const Rgb kInkRgb = {200, 30, 60};

bool samePixels(qoBitmap& a, qoBitmap& b) {
  // GDI may batch drawing calls, so it is flushed before the memory is read directly. Requiring a
  // size above zero keeps two bitmaps without pixels from counting as equal.
  GdiFlush();
  return a.imageSize() == b.imageSize() && a.imageSize() > 0 &&
         memcmp(a.pixels(), b.pixels(), a.imageSize()) == 0;
}

// A 5 x 3 glyph, all ink, whose box is the whole map: centre (2, 1), left
// extent 2, right 3, top 1, bottom 2.
struct SolidGlyph {
  SolidGlyph() {
    glyph.width = glyph.boxWidth = 5;
    glyph.height = glyph.boxHeight = 3;
    glyph.centreX = 2;
    glyph.centreY = 1;
    // The map stays all zero, which is full ink. The pointer leads into this same object, so a
    // copied SolidGlyph would still refer to the first one's map.
    glyph.pixels = map;
  }
  unsigned char map[15] = {0};
  qoBmpFont glyph;
};

}  // namespace

// A glyph read from a file composes exactly by the ink rule
// d = min(c + d * v / 255, 255), with its centre on the position.
TEST(qoDrawGlyph, BitmapGlyphFromAFileComposesExactly) {
  ScratchFolder folder;
  const std::string path = folder.file("one.qbf");
  // 3 x 2 map, box (0, 0, 3, 2): centre (1, 1).
  ASSERT_TRUE(glyphfix::writeBmpFile(path, 0, {{0, 0, 0, 3, 2, 0, 0, 3, 2, 0, 0, 0, 0}},
                                     {0, 128, 255, 64, 255, 200}));
  qoBmpData set;
  ASSERT_TRUE(set.load(path.c_str()));
  qoBitmap b(10, 10);
  fillAll(b, {100, 150, 200});
  EXPECT_TRUE(b.drawGlyph(5, 5, set.glyphs().get(0), RGB(10, 20, 30)));

  qoBitmap expected(10, 10);
  fillAll(expected, {100, 150, 200});
  // The map's top left lands at 5 - 1 = 4 on both axes. For v 128 the red is 10 + 100 * 128 / 255
  // = 60, cut to a whole number. A value of 255 leaves the paper as it was, without adding the
  // colour.
  putPixel(expected, 4, 4, {10, 20, 30});    // v 0: the colour
  putPixel(expected, 5, 4, {60, 95, 130});   // v 128
  putPixel(expected, 4, 5, {35, 57, 80});    // v 64
  putPixel(expected, 6, 5, {88, 137, 186});  // v 200; (6, 4) and (5, 5) are paper
  EXPECT_TRUE(samePixels(b, expected));
  EXPECT_EQ(pixelAt(b, 6, 5), (Rgb{88, 137, 186}));
}

TEST(qoDrawGlyph, AnchorsShiftByTheBoxExtents) {
  // dx and dy are the shift the anchor should cause. Horizontal 1 adds the left extent 2, and 2
  // takes away the right extent 3. Vertical 5 adds the top extent 1, and 6 takes away the bottom
  // extent 2. The other values tried here shift nothing.
  struct Case {
    int h, v, dx, dy;
  } cases[] = {{1, 0, 2, 0}, {2, 0, -3, 0}, {0, 5, 0, 1},  {0, 6, 0, -2},
               {1, 6, 2, -2}, {2, 5, -3, 1}, {4, 4, 0, 0}, {3, 7, 0, 0}};
  SolidGlyph g;
  for (const Case& c : cases) {
    qoBitmap anchored(20, 20);
    qoBitmap plain(20, 20);
    fillAll(anchored, kPaper);
    fillAll(plain, kPaper);
    EXPECT_TRUE(anchored.drawGlyphAnchored(10, 10, &g.glyph, kInk, c.h, c.v));
    EXPECT_TRUE(plain.drawGlyph(10 + c.dx, 10 + c.dy, &g.glyph, kInk));
    // Proves that ink was drawn at all, as two untouched bitmaps would also compare equal.
    EXPECT_EQ(pixelAt(plain, 10 + c.dx, 10 + c.dy), kInkRgb);
    EXPECT_TRUE(samePixels(anchored, plain)) << c.h << ", " << c.v;
  }
}

TEST(qoDrawGlyph, LeftAnchorPutsTheBoxLeftEdgeOnThePosition) {
  SolidGlyph g;
  qoBitmap b(20, 20);
  fillAll(b, kPaper);
  EXPECT_TRUE(b.drawGlyphAnchored(10, 10, &g.glyph, kInk, 1, 5));
  // Columns 10 .. 14 and rows 10 .. 12.
  EXPECT_EQ(pixelAt(b, 10, 10), kInkRgb);
  EXPECT_EQ(pixelAt(b, 14, 12), kInkRgb);
  EXPECT_EQ(pixelAt(b, 9, 10), kPaper);
  EXPECT_EQ(pixelAt(b, 15, 10), kPaper);
  EXPECT_EQ(pixelAt(b, 10, 9), kPaper);
  EXPECT_EQ(pixelAt(b, 10, 13), kPaper);
}

TEST(qoDrawGlyph, NoGlyphDrawsNothing) {
  qoBitmap b(4, 4);
  fillAll(b, kPaper);
  qoBitmap untouched(4, 4);
  fillAll(untouched, kPaper);
  EXPECT_TRUE(b.drawGlyphAnchored(1, 1, nullptr, kInk, 1, 5));
  EXPECT_TRUE(b.drawVectGlyph(1, 1, 4, 4, nullptr, 0, kInk, 1, 0, 0));
  EXPECT_TRUE(b.fillOutline(0, 0, nullptr, kInk));
  EXPECT_TRUE(b.strokeOutline(0, 0, nullptr, kInk, 1));
  EXPECT_TRUE(samePixels(b, untouched));
  // The plain interface has no pixel memory: drawGlyph does nothing there.
  qoDraw plain;
  SolidGlyph g;
  EXPECT_TRUE(plain.drawGlyphAnchored(1, 1, &g.glyph, kInk, 1, 5));
}

TEST(qoDrawGlyph, FillOutlinePaintsTheInsideOnly) {
  qoOutline o;
  o.addRect(0, 0, 10, 10);
  qoBitmap b(60, 60);
  fillAll(b, kPaper);
  EXPECT_TRUE(b.fillOutline(20, 20, &o, kInk));
  EXPECT_EQ(pixelAt(b, 20, 20), kInkRgb);
  EXPECT_EQ(pixelAt(b, 25, 25), kInkRgb);
  // addRect takes a position and a size, so the square spans 20 .. 30. The probe at 28 keeps clear
  // of the right and bottom edge lines.
  EXPECT_EQ(pixelAt(b, 28, 28), kInkRgb);
  EXPECT_EQ(pixelAt(b, 5, 5), kPaper);
  EXPECT_EQ(pixelAt(b, 19, 25), kPaper);
  EXPECT_EQ(pixelAt(b, 45, 45), kPaper);

  qoBitmap scaled(60, 60);
  fillAll(scaled, kPaper);
  EXPECT_TRUE(scaled.fillOutlineScaled(5, 5, &o, 2.5, kInk));  // 5 .. 30
  EXPECT_EQ(pixelAt(scaled, 6, 6), kInkRgb);
  EXPECT_EQ(pixelAt(scaled, 28, 28), kInkRgb);
  EXPECT_EQ(pixelAt(scaled, 3, 3), kPaper);
  EXPECT_EQ(pixelAt(scaled, 40, 40), kPaper);
}

TEST(qoDrawGlyph, FillOutlineTruncatesPointsTowardZero) {
  qoOutline o;
  // Right and bottom are -0.9 + 10.8 = 9.9, cut to 9. The cut comes before the position is added:
  // 3 + 0 = 3, where cutting 3 - 0.9 = 2.1 would start the fill at 2.
  o.addRect(-0.9, -0.9, 10.8, 10.8);  // truncates to 0 .. 9
  qoOutline exact;
  exact.addRect(0, 0, 9, 9);
  qoBitmap a(20, 20), b(20, 20);
  fillAll(a, kPaper);
  fillAll(b, kPaper);
  a.fillOutline(3, 3, &o, kInk);
  b.fillOutline(3, 3, &exact, kInk);
  EXPECT_TRUE(samePixels(a, b));
  EXPECT_EQ(pixelAt(a, 5, 5), kInkRgb);
}

TEST(qoDrawGlyph, StrokeOutlineDrawsTheEdgesWithoutClosingThem) {
  qoOutline o;
  o.addRect(0, 0, 20, 20);
  qoBitmap b(60, 60);
  fillAll(b, kPaper);
  EXPECT_TRUE(b.strokeOutline(10, 10, &o, kInk, 1));
  EXPECT_EQ(pixelAt(b, 20, 10), kInkRgb);  // top
  EXPECT_EQ(pixelAt(b, 30, 20), kInkRgb);  // right
  EXPECT_EQ(pixelAt(b, 20, 30), kInkRgb);  // bottom
  EXPECT_EQ(pixelAt(b, 10, 20), kPaper);   // the open left side
  EXPECT_EQ(pixelAt(b, 20, 20), kPaper);   // inside
  EXPECT_EQ(pixelAt(b, 50, 50), kPaper);

  qoBitmap wide(80, 80);
  fillAll(wide, kPaper);
  // The edge lies at 10 + 20 * 2 = 50. A pen 3 wide covers 49 .. 51, so the probe at 51 tells it
  // from a pen 1 wide.
  EXPECT_TRUE(wide.strokeOutlineScaled(10, 10, &o, 2, kInk, 3));  // right edge x = 50
  EXPECT_EQ(pixelAt(wide, 50, 30), kInkRgb);
  EXPECT_EQ(pixelAt(wide, 51, 30), kInkRgb);
  EXPECT_EQ(pixelAt(wide, 30, 30), kPaper);
  EXPECT_EQ(pixelAt(wide, 70, 30), kPaper);
}

namespace {

// One square glyph of 10 x 10 units with its box the whole square.
class qoDrawVectGlyph : public ::testing::Test {
protected:
  void SetUp() override {
    glyphfix::VectGlyph g;
    g.width = g.height = 10;
    g.boxWidth = g.boxHeight = 10;
    g.contours = {{{1, 0, 0}, {1, 10, 0}, {1, 10, 10}, {1, 0, 10}}};
    const std::string path = folder.file("square.qvf");
    // The font goes through the file loader, and a failed write or load stops the test before its
    // body runs.
    ASSERT_TRUE(glyphfix::writeVectFile(path, {g}));
    ASSERT_TRUE(font.load(path.c_str()));
  }

  ScratchFolder folder;
  qoVectData font;
};

}  // namespace

// At 20 x 20 pixels the box is 1 .. 20 with centre (11, 11); the outline is
// the square 0 .. 20 moved by minus the centre.
TEST_F(qoDrawVectGlyph, FillsTheGlyphAroundItsCentre) {
  qoBitmap b(100, 100);
  fillAll(b, kPaper);
  // The square runs from 50 - 11 = 39 to 59, and the fill stops at 58, one short of the far edge.
  EXPECT_TRUE(b.drawVectGlyph(50, 50, 20, 20, &font, 0, kInk, 0, 0, 0));
  EXPECT_EQ(pixelAt(b, 39, 39), kInkRgb);
  EXPECT_EQ(pixelAt(b, 50, 50), kInkRgb);
  EXPECT_EQ(pixelAt(b, 58, 58), kInkRgb);
  EXPECT_EQ(pixelAt(b, 38, 50), kPaper);
  EXPECT_EQ(pixelAt(b, 50, 37), kPaper);
  EXPECT_EQ(pixelAt(b, 70, 70), kPaper);
}

TEST_F(qoDrawVectGlyph, AnchorsShiftByTheMetricsExtents) {
  struct Case {
    int h, v, dx, dy;
  } cases[] = {{1, 0, 10, 0}, {2, 0, -10, 0}, {0, 5, 0, 10}, {0, 6, 0, -10}, {3, 4, 0, 0}};
  for (const Case& c : cases) {
    qoBitmap b(100, 100);
    fillAll(b, kPaper);
    EXPECT_TRUE(b.drawVectGlyph(50, 50, 20, 20, &font, 0, kInk, 0, c.h, c.v));
    // The square now spans 39 + dx .. 58 + dx and 39 + dy .. 58 + dy.
    EXPECT_EQ(pixelAt(b, 40 + c.dx, 40 + c.dy), kInkRgb) << c.h << ", " << c.v;
    EXPECT_EQ(pixelAt(b, 57 + c.dx, 57 + c.dy), kInkRgb) << c.h << ", " << c.v;
    EXPECT_EQ(pixelAt(b, 37 + c.dx, 48 + c.dy), kPaper) << c.h << ", " << c.v;
    EXPECT_EQ(pixelAt(b, 48 + c.dx, 61 + c.dy), kPaper) << c.h << ", " << c.v;
  }
}

TEST_F(qoDrawVectGlyph, OutlinedAlsoStrokesTheEdges) {
  qoBitmap filled(100, 100), outlined(100, 100);
  fillAll(filled, kPaper);
  fillAll(outlined, kPaper);
  filled.drawVectGlyph(50, 50, 20, 20, &font, 0, kInk, 0, 0, 0);
  // Only the outline switch after the colour differs from the call above, so a change in pixels
  // comes from the stroke.
  outlined.drawVectGlyph(50, 50, 20, 20, &font, 0, kInk, 1, 0, 0);
  // The fill leaves the right and bottom edge lines (x = 59, y = 59) out; the
  // stroke draws them.
  EXPECT_EQ(pixelAt(filled, 59, 50), kPaper);
  EXPECT_EQ(pixelAt(outlined, 59, 50), kInkRgb);
  EXPECT_EQ(pixelAt(outlined, 50, 59), kInkRgb);
  EXPECT_EQ(pixelAt(outlined, 50, 50), kInkRgb);
  EXPECT_EQ(pixelAt(outlined, 70, 70), kPaper);
}

TEST_F(qoDrawVectGlyph, ACodeOutsideTheSetDrawsNothing) {
  qoBitmap b(30, 30), untouched(30, 30);
  fillAll(b, kPaper);
  fillAll(untouched, kPaper);
  // The set holds one glyph, so 0 is its only valid code: 1 is the first past the end and -1 lies
  // below the start. The capture starts before both calls, which answer true and log nothing.
  LogCapture log;
  EXPECT_TRUE(b.drawVectGlyph(15, 15, 20, 20, &font, 1, kInk, 1, 0, 0));
  EXPECT_TRUE(b.drawVectGlyph(15, 15, 20, 20, &font, -1, kInk, 1, 0, 0));
  EXPECT_TRUE(samePixels(b, untouched));
  EXPECT_EQ(log.text(), "");
}
