#include <gtest/gtest.h>

#include "qoGlyphMetrics.h"
#include "qocDrawFontBase.h"
#include "qocDrawFontBmp.h"
#include "qocNoteColumn.h"

namespace {

// A 4 x 4 step whose glyph c has the anchors (-(c % 10), c % 7) and
// (c % 10, -(c % 7)).
class AnchoredFont : public qocDrawFontBase {
 public:
  AnchoredFont() { resize(353); }
  int unitHeight() override { return 4; }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    int c = glyph->glyphIndex;
    glyph->anchor1.set(-(c % 10), c % 7);
    glyph->anchor2.set(c % 10, -(c % 7));
    return glyph->computeExtents();
  }
};

TEST(qocDrawFontBaseStems, BeamMetricsOfTheScreenStep) {
  qocDrawFontBmp screen;
  EXPECT_EQ(screen.stemWidth, 1);
  const int values[] = {4, 8, 16, 32, 64};
  const int extras[] = {0, 0, 0, 7, 14};
  for (int i = 0; i < 5; ++i) {
    int width = 0, gap = 0, extra = -1;
    ASSERT_TRUE(screen.beamMetrics(width, gap, extra, values[i]));
    EXPECT_EQ(width, 5);
    EXPECT_EQ(gap, 2);
    EXPECT_EQ(extra, extras[i]) << values[i];
  }
  // Without a step the beam keeps its smallest size.
  qocDrawFontBase bare;
  bare.setSize(qocScaledSize(0, 0), 0.0);
  int width = 0, gap = 0, extra = 0;
  bare.beamMetrics(width, gap, extra, 64);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(gap, 1);
  EXPECT_EQ(extra, 6);
}

TEST(qocDrawFontBaseStems, StemAttachesAtTheHeadOnItsSide) {
  AnchoredFont font;
  qocNoteColumn column;
  column.firstHeadKind = 3;
  column.secondHeadKind = 2;  // a half note: glyphs 61 and 59
  column.firstStep = -3;
  column.secondStep = 2;
  column.value = 2;
  column.offset = 30;
  int x = 0, y = 0;
  // Direction -1: the second (lowest) head, first anchor, less the stem.
  ASSERT_TRUE(font.stemAttachPoint(x, y, 100, 200, column, -1));
  EXPECT_EQ(x, 100 + 30 - 9 - 1 + 1);
  EXPECT_EQ(y, 200 + 8 + 59 % 7);
  font.stemWidth = 3;
  ASSERT_TRUE(font.stemAttachPoint(x, y, 100, 200, column, -1));
  EXPECT_EQ(x, 100 + 30 - 9 - 3);
  // Any other direction: the first (highest) head, second anchor.
  ASSERT_TRUE(font.stemAttachPoint(x, y, 100, 200, column, 1));
  EXPECT_EQ(x, 100 + 30 + 61 % 10);
  EXPECT_EQ(y, 200 - 12 - 61 % 7);
  // No glyph for the head kind: outputs stay.
  column.firstHeadKind = 8;
  x = y = 5;
  EXPECT_FALSE(font.stemAttachPoint(x, y, 100, 200, column, 1));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 5);
}

}  // namespace
