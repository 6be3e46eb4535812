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

// The octave figure lengthens a clef at its own end, so the centre of an
// 8va clef lies above that of its plain clef and that of an 8vb clef below.
TEST(qocDrawFontBase, ClefOffsetsFollowTheOctaveFigures) {
  qocDrawFontBase font;
  EXPECT_LT(font.clefGlyphOffset(5), font.clefGlyphOffset(1));
  EXPECT_GT(font.clefGlyphOffset(6), font.clefGlyphOffset(1));
  EXPECT_LT(font.clefGlyphOffset(7), font.clefGlyphOffset(2));
  EXPECT_GT(font.clefGlyphOffset(8), font.clefGlyphOffset(2));
  for (int kind : {-1, 0, 9, 1000}) EXPECT_EQ(font.clefGlyphOffset(kind), 0) << kind;
}

}  // namespace
