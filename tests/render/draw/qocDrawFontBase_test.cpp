#include "qocDrawFontBase.h"

#include <gtest/gtest.h>

#include "qoGlyphMetrics.h"

namespace {

// Counts its builds; every glyph is as wide as its code.
class CountingFont : public qocDrawFontBase {
 public:
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    ++builds;
    glyph->boxWidth = glyph->glyphIndex;
    return glyph->computeExtents();
  }
  int builds = 0;
};

TEST(qocDrawFontBase, GlyphsAreBuiltOnceUntilCleared) {
  CountingFont font;
  EXPECT_EQ(font.glyph(5), nullptr);  // no slots before resize
  EXPECT_EQ(font.resize(353), 1);
  qoGlyphMetrics* g = font.glyph(10);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->glyphIndex, 10);
  EXPECT_EQ(g->boxWidth, 10);
  EXPECT_EQ(font.glyph(10), g);
  EXPECT_EQ(font.builds, 1);
  EXPECT_TRUE(font.clearGlyphs());
  ASSERT_NE(font.glyph(10), nullptr);
  EXPECT_EQ(font.builds, 2);
  EXPECT_EQ(font.glyph(353), nullptr);
  EXPECT_EQ(font.glyph(-1), nullptr);
  EXPECT_TRUE(font.release());
  EXPECT_EQ(font.glyph(10), nullptr);
}

TEST(qocDrawFontBase, MultiRestValuesForTheScreenStep) {
  qocDrawFontBase font;
  EXPECT_EQ(font.multiRestValue1, 16);
  EXPECT_EQ(font.multiRestValue2, 1);
  EXPECT_EQ(font.multiRestValue3, 8);
  EXPECT_EQ(font.multiRestValue4, 1);
  EXPECT_TRUE(font.clearGlyphs());  // never resized
}

}  // namespace
