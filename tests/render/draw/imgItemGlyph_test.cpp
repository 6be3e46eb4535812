/*
 * Checks where added glyphs, digit runs, lines and filled rectangles end up in an imgData. A small
 * font derives each glyph's width from its index, so expected coordinates can be worked out by
 * hand. The tests add items to fresh images and read back the item centres, the extents, the item
 * count and the box that grows with each item.
 */
#include "imgItemGlyph.h"

#include <gtest/gtest.h>

#include "imgData.h"
#include "imgItemLine.h"
#include "imgItemRect.h"
#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qocDrawFontBase.h"

namespace {

// Glyph c is (c % 100) wide and 10 high.
class BoxFont : public qocDrawFontBase {
 public:
  // The table holds indexes 0 to 352, so glyph 400 used below lies beyond it.
  BoxFont() { resize(353); }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    glyph->boxWidth = glyph->glyphIndex % 100;
    glyph->boxHeight = 10;
    glyph->mapWidth = glyph->boxWidth;
    glyph->mapHeight = 10;
    return glyph->computeExtents();
  }
};

// Code 1 puts the left edge at 100, so the centre is 100 + 3; code 2 puts the right edge there,
// 100 - 4.
TEST(imgItemGlyph, AlignmentMovesTheCentreByTheGlyphsHalves) {
  BoxFont font;
  struct Case {
    int h, v;
    int x, y;
  } cases[] = {{4, 4, 100, 50}, {1, 5, 103, 55}, {2, 6, 96, 45}, {12, 12, 100, 50}};
  for (const Case& c : cases) {
    imgData d;
    imgItemGlyph* g = d.addGlyph(100, 50, &font, 7, c.h, c.v, 0);  // 7 wide: 3 left, 4 right
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->x, c.x);
    EXPECT_EQ(g->y, c.y);
    EXPECT_EQ(d.boxMax.x, c.x + 4);
    EXPECT_EQ(d.boxMax.y, c.y + 5);
  }
  imgData none;
  EXPECT_EQ(none.addGlyph(0, 0, nullptr, 7, 4, 4, 0), nullptr);
  // A code beyond the table: an empty glyph, nothing wide.
  imgItemGlyph* empty = none.addGlyph(0, 0, &font, 400, 4, 4, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->glyph->boxWidth, 0);
  EXPECT_EQ(empty->glyph->mapWidth, 0);
}

TEST(imgItemGlyph, DigitsAdvanceByTheirWidths) {
  BoxFont font;
  imgData d;
  // Digits from glyph 32: "1" is 33 wide, "2" 34 wide.
  qoSize size = d.measureDigits("1-2", &font, 32);
  // 33 + 34; the dash adds no width.
  EXPECT_EQ(size.width, 67);
  EXPECT_EQ(size.height, 10);
  d.addDigits(100, 0, "12", &font, 32, 2, 4);
  ASSERT_EQ(d.items.count(), 2);
  imgItemGlyph* first = static_cast<imgItemGlyph*>(d.items.get(0));
  imgItemGlyph* second = static_cast<imgItemGlyph*>(d.items.get(1));
  // Right-aligned at 100: starts at 33; each glyph's left edge at its x.
  EXPECT_EQ(first->x, 33 + 16);
  // The second cell starts at 66, and half of 34 is 17.
  EXPECT_EQ(second->x, 33 + 33 + 17);
}

TEST(imgItemGlyph, LinesAndRectanglesGrowTheBox) {
  imgData d;
  imgItemLine* line = d.addLine(-5, -3, 4, 6, 0, 0);
  ASSERT_NE(line, nullptr);
  // Extents are distances from the origin, so x -5 gives 5.
  EXPECT_EQ(d.leftExtent, 5);
  EXPECT_EQ(d.bottomExtent, 6);
  imgItemRect* rect = d.addFilledRect(10, 2, 5, 3);
  ASSERT_NE(rect, nullptr);
  EXPECT_TRUE(rect->filled);
  // The last covered column is 10 + 5 - 1.
  EXPECT_EQ(d.boxMax.x, 14);
  EXPECT_EQ(d.boxMax.y, 6);
  EXPECT_EQ(d.items.count(), 2);
}

}  // namespace
