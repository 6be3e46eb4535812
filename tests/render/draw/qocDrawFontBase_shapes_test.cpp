// Texts along slanted lines and the chevrons of unison and octave items.
#include <gtest/gtest.h>

#include "imgData.h"
#include "imgItemGlyph.h"
#include "imgItemPoly.h"
#include "qoBitmap.h"
#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qocDrawFontBase.h"
#include "qocStraightLine.h"

namespace {

// Letters 6 wide, the digits from 150 on 5 wide, all 8 high; a 4 x 4 step.
class LineTextFont : public qocDrawFontBase {
 public:
  LineTextFont() { resize(353); }
  int unitWidth() override { return 4; }
  int unitHeight() override { return 4; }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    glyph->boxWidth = glyph->glyphIndex >= 150 ? 5 : 6;
    glyph->boxHeight = 8;
    glyph->mapWidth = glyph->boxWidth;
    glyph->mapHeight = 8;
    return glyph->computeExtents();
  }
};

// "ab 1" is 6 + 6 + a space of two steps (8) + 5 = 25 wide.
TEST(qocDrawFontBaseShapes, TextSitsTwoStepsAboveTheMiddleOfItsLine) {
  const struct {
    int x1, y1, x2, y2;
    bool fits;
    int x, y;
  } cases[] = {
      {10, 0, 50, 20, true, 17, -5},   // rising: starts 7.5 after x1, line at 3.75
      {10, 20, 50, 0, true, 17, -5},   // falling: ends 7.5 before x2, line at 3.75
      {10, 40, 50, 0, true, 17, -1},   // steeper fall: the line is at 7.5 there
      {0, 0, 25, 10, true, 0, -8},     // exactly as wide as the text
      {0, 0, 24, 10, false, -99, -99}, // one short
      {30, 0, 10, 20, false, -99, -99}, // reversed
  };
  LineTextFont font;
  for (const auto& c : cases) {
    int x = -99, y = -99, w = -99;
    EXPECT_EQ(font.placeTextOnLine(x, y, w, c.x1, c.y1, c.x2, c.y2, "ab 1", 94), c.fits)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(x, c.x) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(y, c.y) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(w, c.fits ? 25 : -99);
  }
}

TEST(qocDrawFontBaseShapes, TextOnLineAddsItsGlyphsFromTheCellsBottomLeft) {
  LineTextFont font;
  imgData image;
  int x = 0, y = 0, w = 0;
  ASSERT_TRUE(font.drawTextOnLine(x, y, w, &image, 10, 0, 50, 20, "Ab 1", 94));
  ASSERT_EQ(image.items.count(), 3);
  const int codes[3] = {94, 95, 151};
  const int lefts[3] = {17, 23, 37};  // the space advances two steps
  for (int i = 0; i < 3; ++i) {
    imgItemGlyph* g = dynamic_cast<imgItemGlyph*>(image.items.get(i));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->glyph->glyphIndex, codes[i]);
    EXPECT_EQ(g->x - g->glyph->leftExtent, lefts[i]) << i;
    EXPECT_EQ(g->y + g->glyph->bottomExtent, -5) << i;
  }
  // Too short: nothing is added, by either form.
  EXPECT_FALSE(font.drawTextOnLine(x, y, w, &image, 0, 0, 20, 0, "Ab 1", 94));
  EXPECT_FALSE(font.drawTextOnLineAt(&image, 0, 0, 20, 0, "Ab 1", 94));
  EXPECT_EQ(image.items.count(), 3);
  EXPECT_TRUE(font.drawTextOnLineAt(&image, 0, 0, 40, 0, "Ab 1", 94));
  EXPECT_EQ(image.items.count(), 6);
}

TEST(qocDrawFontBaseShapes, ChevronMetricsAtFortyFiveDegrees) {
  const struct {
    int arm, stroke, l, w, h;
  } cases[] = {{8, 1, 0, 5, 0}, {8, 4, 2, 5, 2}, {16, 3, 1, 11, 2}, {0, 0, 0, 0, 0}};
  qocDrawFontBase font;
  for (const auto& c : cases) {
    int l = -1, w = -1, h = -1;
    EXPECT_TRUE(font.chevronMetrics(l, w, h, c.arm, c.stroke));
    EXPECT_EQ(l, c.l) << c.arm << " " << c.stroke;
    EXPECT_EQ(w, c.w) << c.arm << " " << c.stroke;
    EXPECT_EQ(h, c.h) << c.arm << " " << c.stroke;
  }
}

TEST(qocDrawFontBaseShapes, ChevronIsOneSixPointPolygonWithEdgesAboveAndBelow) {
  qocDrawFontBase font;
  imgData image;
  // Arm 16, stroke 3: L 1, W 11, H 2.
  ASSERT_TRUE(font.drawChevron(&image, 100, 50, 16, 3));
  ASSERT_EQ(image.items.count(), 1);
  imgItemPoly* poly = dynamic_cast<imgItemPoly*>(image.items.get(0));
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->x, 100);
  EXPECT_EQ(poly->y, 50);
  EXPECT_EQ(poly->flag, 1);
  ASSERT_EQ(poly->pointCount, 6);
  const int expected[12] = {1, 0, -10, 11, -12, 9, -1, 0, -12, -9, -10, -11};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(poly->points[i], expected[i]) << i;

  qocStraightLine lines[3];
  EXPECT_TRUE(font.chevronUpperEdge(lines, 1, 100, 50, 16, 3));
  EXPECT_TRUE(font.chevronLowerEdge(lines, 2, 100, 50, 16, 3));
  EXPECT_EQ(lines[1].start.x, 87);
  EXPECT_EQ(lines[1].start.y, 39);
  EXPECT_EQ(lines[1].end.x, 101);
  EXPECT_EQ(lines[1].end.y, 39);
  EXPECT_EQ(lines[2].start.x, 87);
  EXPECT_EQ(lines[2].start.y, 61);
  EXPECT_EQ(lines[2].end.x, 101);
  EXPECT_EQ(lines[2].end.y, 61);
  EXPECT_EQ(lines[0].start.x, 0);
  EXPECT_EQ(lines[0].start.y, 0);
}

// The box holds the tallest rehearsal letter or digit at the second size,
// measured on the target, plus one step.
TEST(qocDrawFontBaseShapes, RehearsalBoxGrowsWithTheSecondPointSize) {
  qoBitmap target;
  ASSERT_TRUE(target.create(16, 16));
  qocDrawFontBase font;
  EXPECT_TRUE(font.measureRehearsalLine(&target, 10, 12));
  EXPECT_EQ(font.rehearsalFont1.points, 10);
  EXPECT_EQ(font.rehearsalFont2.points, 12);
  const int small12 = font.rehearsalBoxHeight;
  EXPECT_GT(small12, 4 + 8);
  target.setFontScaled(font.rehearsalFont2, 1.0);
  EXPECT_EQ(small12, target.textSize("A").height + 4);
  EXPECT_TRUE(font.measureRehearsalLine(&target, 40, 24));
  EXPECT_GT(font.rehearsalBoxHeight, small12);
  EXPECT_EQ(font.rehearsalFont1.points, 40);
}

}  // namespace
