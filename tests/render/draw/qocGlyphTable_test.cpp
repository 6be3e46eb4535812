#include "qocGlyphTable.h"

#include <gtest/gtest.h>

#include "qoGlyphMetrics.h"

namespace {

// Counts its builds; every glyph is as wide as its code.
class CountingTable : public qocGlyphTable {
 public:
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    ++builds;
    glyph->boxWidth = glyph->glyphIndex;
    return glyph->computeExtents();
  }
  int builds = 0;
};

// Records the alignment it was asked to draw with.
class SpyTable : public qocGlyphTable {
 public:
  bool drawGlyph(qoDraw*, int x, int y, qoGlyphMetrics*, int colour, int h, int v,
                 int scale) override {
    got = {x, y, colour, h, v, scale};
    return true;
  }
  std::vector<int> got;
};

TEST(qocGlyphTable, UnitsAreTheStepOrOne) {
  const struct {
    int x, y, width, height;
  } cases[] = {{0, 0, 1, 1}, {-3, -1, 1, 1}, {4, 4, 4, 4}, {13, 7, 13, 7}};
  for (const auto& c : cases) {
    qocGlyphTable table;
    EXPECT_TRUE(table.setSize(qocScaledSize(c.x, c.y, 2.5, 0.5), 123.0));
    EXPECT_EQ(table.unitWidth(), c.width) << c.x;
    EXPECT_EQ(table.unitHeight(), c.height) << c.y;
    EXPECT_EQ(table.size.x, c.x);
    EXPECT_EQ(table.size.sx, 2.5);
    EXPECT_EQ(table.size.sy, 0.5);
  }
  qocScaledSize fresh;
  EXPECT_EQ(fresh.x, 0);
  EXPECT_EQ(fresh.sx, 1.0);
  EXPECT_EQ(fresh.sy, 1.0);
}

TEST(qocGlyphTable, GlyphsAreBuiltOnceUntilCleared) {
  CountingTable table;
  EXPECT_EQ(table.resize(353), 1);
  qoGlyphMetrics* g = table.glyph(10);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->glyphIndex, 10);
  EXPECT_EQ(g->boxWidth, 10);
  EXPECT_EQ(table.glyph(10), g);
  EXPECT_EQ(table.builds, 1);
  EXPECT_TRUE(table.clearGlyphs());
  ASSERT_NE(table.glyph(10), nullptr);
  EXPECT_EQ(table.glyph(10)->boxWidth, 10);
  EXPECT_EQ(table.builds, 2);
  // release, then resize: 353 empty slots, each built on its first call.
  EXPECT_TRUE(table.release());
  EXPECT_EQ(table.resize(353), 1);
  EXPECT_EQ(table.glyph(352)->glyphIndex, 352);
  EXPECT_EQ(table.builds, 3);
}

// Codes outside the slots (or before any resize) answer one empty record
// that is never built and names no code, so no font draws it.
TEST(qocGlyphTable, CodesOutsideTheSlotsGiveAnEmptyGlyph) {
  CountingTable table;
  EXPECT_TRUE(table.clearGlyphs());  // never resized
  qoGlyphMetrics* before = table.glyph(5);
  ASSERT_NE(before, nullptr);
  table.resize(353);
  for (int code : {353, 400, -1, 1 << 30}) {
    qoGlyphMetrics* g = table.glyph(code);
    ASSERT_NE(g, nullptr) << code;
    EXPECT_EQ(g, before) << code;
    EXPECT_EQ(g->glyphIndex, -1);
    EXPECT_EQ(g->boxWidth, 0);
    EXPECT_EQ(g->mapWidth, 0);
  }
  EXPECT_EQ(table.builds, 0);
}

TEST(qocGlyphTable, CentredDrawingUsesTheCentringCodes) {
  SpyTable table;
  EXPECT_TRUE(table.drawGlyphCentred(nullptr, 3, 5, nullptr, 0xff, 75));
  EXPECT_EQ(table.got, (std::vector<int>{3, 5, 0xff, 4, 4, 75}));
}

}  // namespace
