/*
 * Builds glyphs in memory and checks their pixel sizes, their copies, the outlines made from them
 * and the pixels drawn. The helpers fill contours and sizes directly, without a file, and pointsOf
 * turns a finished outline contour into a plain list of x, y pairs for comparison. Sizes, boxes
 * and halves are separate fields that do not follow each other, so a test sets the ones its call
 * depends on. Coordinates are chosen so that scaling, truncation and the order of steps show up in
 * the expected numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoOutline.h"
#include "qoVectFont.h"
#include "qoVectObj.h"

namespace {

struct Pt {
  int kind;
  double x, y;
};

// The points and the contour are allocated here and handed to the lists; the helper keeps no
// pointer and deletes nothing.
void addContour(qoVectFont& g, const std::vector<Pt>& pts) {
  qoVectObj* c = new qoVectObj();
  for (const Pt& p : pts) {
    qoVectPos* v = new qoVectPos();
    v->kind = p.kind;
    v->x = p.x;
    v->y = p.y;
    c->points.append(v);
  }
  g.contours.append(c);
}

// A glyph of the given size, its halves set as the reader sets them.
void sizeGlyph(qoVectFont& g, double w, double h) {
  g.width = w;
  g.height = h;
  // Changing width or height does not update the halves, so they are set along with them. Left at
  // 0 they would put the drawing corner, not the middle, on the position given to fillGlyph.
  g.halfWidth = w / 2.0;
  g.halfHeight = h / 2.0;
}

// The outline stores x and y alternately, so count points take 2 x count doubles.
std::vector<double> pointsOf(const qoOutline& o, int contour) {
  const qoOutlineData* d = o.contours.get(contour);
  return std::vector<double>(d->points, d->points + 2 * d->count);
}

}  // namespace

// The halves start at 0 and not at half of the default size 1.0: they are not valid until someone
// sets them.
TEST(qoVectFont, StartsWithTheDefaultSizeAndBox) {
  qoVectFont g;
  EXPECT_EQ(g.width, 1.0);
  EXPECT_EQ(g.height, 1.0);
  EXPECT_EQ(g.boxLeft, 0.0);
  EXPECT_EQ(g.boxTop, 0.0);
  EXPECT_EQ(g.boxWidth, 1.0);
  EXPECT_EQ(g.boxHeight, 1.0);
  EXPECT_EQ(g.anchor1.x, 0.0);
  EXPECT_EQ(g.anchor2.y, 0.0);
  EXPECT_EQ(g.halfWidth, 0.0);
  EXPECT_EQ(g.halfHeight, 0.0);
  EXPECT_EQ(g.contours.count(), 0);
}

// Each side is trunc(scale x size) + 2, one pixel of margin at either end. So 2.9 x 1 gives 2 + 2
// = 4 without rounding up, and a glyph of size 0 still gets 2 pixels.
TEST(qoVectFont, PixelSizeAddsAOnePixelMargin) {
  struct Case {
    double scale, size;
    int pixels;
  } cases[] = {{10, 2.5, 27}, {0.5, 3, 3}, {1, 0, 2}, {2.9, 1, 4}};
  for (const Case& c : cases) {
    qoVectFont g;
    sizeGlyph(g, c.size, c.size);
    int w = 0, h = 0;
    EXPECT_TRUE(g.pixelSize(c.scale, c.scale, &w, &h));
    EXPECT_EQ(w, c.pixels) << c.scale << " x " << c.size;
    EXPECT_EQ(h, c.pixels) << c.scale << " x " << c.size;
  }
}

// The + 1 moves the box past the margin. The centre is taken from the truncated integers, so for a
// width of 9 it is 4 + 2 = 6; the height gives 4 / 2 + 3 = 5.
TEST(qoVectFont, PixelBoxTruncatesAndCentres) {
  qoVectFont g;
  g.boxLeft = 0.5;
  g.boxTop = 1.25;
  g.boxWidth = 3.3;
  g.boxHeight = 2;
  int left, top, w, h, cx, cy;
  EXPECT_TRUE(g.pixelBox(3, 2, &left, &top, &w, &h, &cx, &cy));
  EXPECT_EQ(left, 2);  // trunc(1.5) + 1
  EXPECT_EQ(top, 3);   // trunc(2.5) + 1
  EXPECT_EQ(w, 9);     // trunc(9.9)
  EXPECT_EQ(h, 4);
  EXPECT_EQ(cx, 6);  // 9 / 2 + 2
  EXPECT_EQ(cy, 5);
}

TEST(qoVectFont, ScalesAndExtents) {
  qoVectFont g;
  sizeGlyph(g, 4, 8);
  EXPECT_EQ(g.scaleForWidth(10), 2.5);
  EXPECT_EQ(g.scaleForHeight(4), 0.5);
  EXPECT_EQ(g.scaledLeftExtent(3), 6);
  // With the half width at 2 both extents would be 6 and could not be told apart. At 1 the right
  // extent is 3 x (4 - 1) = 9.
  g.halfWidth = 1;
  EXPECT_EQ(g.scaledRightExtent(3), 9);  // s * (width - half width)
  EXPECT_TRUE(g.reservedA(1.0));
  EXPECT_TRUE(g.reservedB(2.0));
  EXPECT_TRUE(g.onGeometryChanged());
}

// Size, box and halves do not travel with a copy: a clone has the defaults and an assigned glyph
// keeps its own. Code that wants to measure or centre a copy must set these fields itself.
TEST(qoVectFont, CloneAndAssignCopyTheContoursOnly) {
  qoVectFont g;
  sizeGlyph(g, 5, 6);
  g.boxLeft = 2;
  addContour(g, {{1, 0, 0}, {1, 1, 0}});
  addContour(g, {{1, 3, 3}});
  qoVectFont* copy = g.clone();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->contours.count(), 2);
  EXPECT_NE(copy->contours.get(0), g.contours.get(0));
  EXPECT_EQ(copy->contours.get(0)->points.get(1)->x, 1);
  EXPECT_EQ(copy->width, 1.0);
  EXPECT_EQ(copy->boxLeft, 0.0);
  EXPECT_EQ(copy->halfWidth, 0.0);
  delete copy;

  qoVectFont other;
  addContour(other, {{1, 9, 9}});
  sizeGlyph(other, 7, 7);
  EXPECT_TRUE(other.assign(g));
  EXPECT_EQ(other.contours.count(), 2);
  EXPECT_EQ(other.width, 7);
}

// The order shows in the result: (1, 1) moves to (2, 3) and then scales to (6, -3). Scaling first
// would give (4, 1).
TEST(qoVectFont, TranslateAndScaleReachEveryContour) {
  qoVectFont g;
  addContour(g, {{1, 1, 1}});
  addContour(g, {{1, 2, 3}});
  EXPECT_TRUE(g.translate(1, 2));
  EXPECT_TRUE(g.scale(3, -1));
  EXPECT_EQ(g.contours.get(0)->points.get(0)->x, 6);
  EXPECT_EQ(g.contours.get(0)->points.get(0)->y, -3);
  EXPECT_EQ(g.contours.get(1)->points.get(0)->x, 9);
  EXPECT_EQ(g.contours.get(1)->points.get(0)->y, -5);
}

TEST(qoVectFont, BuildOutlineFlattensScalesAndSkipsEmptyContours) {
  qoVectFont g;
  addContour(g, {{1, 0, 0}, {1, 2, 0}, {1, 2, 1}, {1, 0, 1}});
  addContour(g, {{1, 0, 0}, {0, 5, 0}, {0, 5, 5}});  // no points of its own
  addContour(g, {{1, 0, 0}, {0, 8, 0}, {0, 8, 8}, {1, 0, 8}});
  qoOutline out;
  out.addRect(0, 0, 1, 1);  // replaced
  EXPECT_TRUE(g.buildOutline(out, 3, 2, 0));  // 0 segments means 8
  // The middle contour has a single on-curve point and yields nothing, so outline index 1 is the
  // glyph's third contour. Outline and glyph indices need not match.
  ASSERT_EQ(out.contours.count(), 2);
  EXPECT_EQ(pointsOf(out, 0), (std::vector<double>{0, 0, 6, 0, 6, 0, 6, 2, 6, 2, 0, 2, 0, 2, 0, 0}));
  ASSERT_EQ(out.contours.get(1)->count, 19);
  EXPECT_EQ(out.contours.get(1)->points[8 * 2], 24);  // M (8, 4) scaled
  EXPECT_EQ(out.contours.get(1)->points[8 * 2 + 1], 8);

  EXPECT_TRUE(g.buildOutline(out, 1, 1, 1));
  ASSERT_EQ(out.contours.count(), 2);
  EXPECT_EQ(out.contours.get(1)->count, 5);
}

TEST(qoVectFont, BuildOutlineSizedScalesToTheRequestedSize) {
  qoVectFont g;
  sizeGlyph(g, 2, 4);
  addContour(g, {{1, 0, 0}, {1, 2, 4}});
  qoOutline out;
  // The factors are 10 / 2 = 5 across and 2 / 4 = 0.5 down, so (2, 4) lands on (10, 2). Two
  // on-curve points give a line there and a line back.
  EXPECT_TRUE(g.buildOutlineSized(out, 10, 2, 8));
  ASSERT_EQ(out.contours.count(), 1);
  EXPECT_EQ(pointsOf(out, 0), (std::vector<double>{0, 0, 10, 2, 10, 2, 0, 0}));
}

TEST(qoVectFont, BuildOutlineRotatedTurnsTheScaledPoints) {
  qoVectFont g;
  addContour(g, {{1, 1, 0}, {1, 1, 2}});
  qoOutline out;
  // Scaling comes before turning: (1, 0) becomes (2, 0) and then (0, 2). Turned first, it would
  // end at (0, 1). The comparison allows 1e-12 because the cosine of 90 degrees is not exactly 0
  // in doubles.
  EXPECT_TRUE(g.buildOutlineRotated(out, 90, 2, 1, 8));
  ASSERT_EQ(out.contours.count(), 1);
  // (2, 0) -> (0, 2); (2, 2) -> (-2, 2).
  const double expected[8] = {0, 2, -2, 2, -2, 2, 0, 2};
  ASSERT_EQ(out.contours.get(0)->count, 4);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out.contours.get(0)->points[i], expected[i], 1e-12) << i;
}

TEST(qoVectFont, FillGlyphCentresTheSizeRectangleOnThePosition) {
  qoVectFont g;
  sizeGlyph(g, 3, 3);
  addContour(g, {{1, 0, 0}, {1, 3, 0}, {1, 3, 3}, {1, 0, 3}});
  qoBitmap b(20, 20);
  fillAll(b, {255, 255, 255});
  EXPECT_TRUE(g.fillGlyph(b, 10, 10, 1.0, RGB(0, 0, 0)));
  // Half width 1.5 truncates to 1: the left edge is at x - 1.
  EXPECT_EQ(pixelAt(b, 9, 10), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(b, 10, 9), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(b, 11, 11), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(b, 8, 10), (Rgb{255, 255, 255}));
  EXPECT_EQ(pixelAt(b, 10, 8), (Rgb{255, 255, 255}));
  EXPECT_EQ(pixelAt(b, 15, 15), (Rgb{255, 255, 255}));
}

TEST(qoVectFont, RenderImageOfNoContoursIsWhite) {
  qoVectFont g;
  sizeGlyph(g, 2.5, 4);
  qoBitmap image;
  // The bitmap starts without a size; renderImage gives it one from the glyph and the scale, and
  // the white ground appears even when there is nothing to fill.
  EXPECT_TRUE(g.renderImage(image, 2));
  ASSERT_EQ(image.width(), 7);  // trunc(5) + 2
  ASSERT_EQ(image.height(), 10);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      EXPECT_EQ(pixelAt(image, x, y), (Rgb{255, 255, 255})) << x << ", " << y;
}

TEST(qoVectFont, RenderImageIsBlackInkOnWhiteWithAMargin) {
  qoVectFont g;
  sizeGlyph(g, 3, 3);
  addContour(g, {{1, 0, 0}, {1, 3, 0}, {1, 3, 3}, {1, 0, 3}});
  qoBitmap image;
  EXPECT_TRUE(g.renderImage(image, 1));
  ASSERT_EQ(image.width(), 5);
  ASSERT_EQ(image.height(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      // The image is 3 + 2 = 5 pixels each way and the glyph is shifted by the one-pixel margin,
      // so ink covers 1 to 3 and the outermost ring stays white.
      const bool ink = x >= 1 && x <= 3 && y >= 1 && y <= 3;
      const int v = ink ? 0 : 255;
      EXPECT_EQ(pixelAt(image, x, y), (Rgb{v, v, v})) << x << ", " << y;
    }
  }
}
