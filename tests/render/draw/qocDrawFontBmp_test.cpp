#include "qocDrawFontBmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "../../base/ui/qoBitmapTestUtil.h"
#include "../../base/ui/qoGlyphFixture.h"
#include "qoBitmap.h"
#include "qoBmpFont.h"
#include "qoGlyphMetrics.h"

namespace {

TEST(qocDrawFontBmp, LyricValuesForTheScreenGrid) {
  qocDrawFontBmp font;
  EXPECT_EQ(font.cellWidth, font.unitWidth());
  EXPECT_EQ(font.alignIndent, 4);
  EXPECT_EQ(font.textGap, 4);
  EXPECT_EQ(font.lineGap, 2);
  EXPECT_EQ(font.slurHeight, 6);
  EXPECT_EQ(std::string(font.textFont.face.text()), "ＭＳ Ｐゴシック");
  EXPECT_EQ(font.textFont.points, 9);
}

TEST(qocDrawFontBmp, TextFontIsMeasuredWithTheSystem) {
  qocDrawFontBmp font;
  EXPECT_EQ(font.textWidth(""), 0);
  int one = font.textWidth("あ");
  EXPECT_GT(one, 0);
  EXPECT_GT(font.textWidth("あいう"), one);
  EXPECT_GT(font.textAscent(), 0);
  EXPECT_GE(font.textLineHeight(), font.textAscent());
  // A larger face measures wider.
  font.textFont.points = 18;
  EXPECT_GT(font.textWidth("あ"), one);
}

}  // namespace

// A glyph file of three records made here: record 0 a 3 x 2 block of ink
// (box 3 x 2, anchors at its corners), record 1 a 5 x 3 map with one inked
// pixel, record 2 sharing record 0's pixels.
namespace {

class qocDrawFontBmpFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<glyphfix::BmpGlyph> glyphs = {
        {0, 0, 0, 3, 2, 0, 0, 3, 2, 0, 0, 2, 1},
        {6, 0, 0, 5, 3, 1, 0, 3, 3, 1, 2, 4, 0},
        {0, 0, 0, 3, 2, 0, 0, 3, 2, 0, 0, 0, 0},
    };
    std::vector<unsigned char> pixels(6, 0);
    std::vector<unsigned char> second(15, 255);
    second[7] = 0;  // (2, 1)
    pixels.insert(pixels.end(), second.begin(), second.end());
    pixels.resize(6 + 15 + 6, 255);  // the block is as long as all maps together
    ASSERT_TRUE(glyphfix::writeBmpFile(folder.file("qomva.qbf"), 0, glyphs, pixels));
  }
  ScratchFolder folder;
};

// A white surface with the glyph drawn at (20, 20): the ink's bounding box.
RECT inkAfterDrawing(qocDrawFontBmp& font, int code, int h, int v, int scale) {
  qoBitmap surface(40, 40);
  RECT all = {0, 0, 40, 40};
  surface.fillRect(all, RGB(255, 255, 255));
  font.drawGlyph(&surface, 20, 20, font.glyph(code), RGB(0, 0, 0), h, v, scale);
  RECT ink = {40, 40, -1, -1};
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (surface.getPixel(x, y) != RGB(255, 255, 255)) {
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        ink.right = std::max<LONG>(ink.right, x);
        ink.bottom = std::max<LONG>(ink.bottom, y);
      }
  return ink;
}

TEST_F(qocDrawFontBmpFile, LoadTakesTheRecordsAndTheScreenStep) {
  qocDrawFontBmp font;
  font.setSize(qocScaledSize(9, 7, 3.0, 2.0), 0.0);
  ASSERT_TRUE(font.load(folder.path.c_str()));
  EXPECT_EQ(font.kind, 1);
  EXPECT_EQ(font.unitWidth(), 4);
  EXPECT_EQ(font.unitHeight(), 4);
  EXPECT_EQ(font.size.sx, 3.0);  // the scale factors keep their values
  EXPECT_EQ(font.multiRestValue1, 16);
  EXPECT_EQ(font.keySigValue1, 2);
  EXPECT_EQ(font.glyphSet.glyphs().count(), 3);
  EXPECT_GT(font.textWidths.singleWidths[(unsigned char)'W'], 0);

  qoGlyphMetrics* g = font.glyph(1);
  EXPECT_EQ(g->glyphIndex, 1);
  EXPECT_EQ(g->mapWidth, 5);
  EXPECT_EQ(g->mapHeight, 3);
  EXPECT_EQ(g->boxLeft, 1);
  EXPECT_EQ(g->boxWidth, 3);
  EXPECT_EQ(g->centreX, 2);
  EXPECT_EQ(g->centreY, 1);
  EXPECT_EQ(g->anchor1.x, -1);
  EXPECT_EQ(g->anchor1.y, 1);
  EXPECT_EQ(g->anchor2.x, 2);
  EXPECT_EQ(g->leftExtent, 1);
  EXPECT_EQ(g->rightExtent, 2);
  EXPECT_EQ(font.glyph(1), g);  // built once
}

TEST_F(qocDrawFontBmpFile, GlyphLandsCentredAndAlignedIgnoringTheScale) {
  qocDrawFontBmp font;
  ASSERT_TRUE(font.load(folder.path.c_str()));
  // Record 0: centre (1, 1), so the 3 x 2 ink covers x 19..21, y 19..20.
  RECT centred = inkAfterDrawing(font, 0, 4, 4, 0);
  EXPECT_EQ(centred.left, 19);
  EXPECT_EQ(centred.right, 21);
  EXPECT_EQ(centred.top, 19);
  EXPECT_EQ(centred.bottom, 20);
  RECT scaled = inkAfterDrawing(font, 0, 4, 4, 75);
  EXPECT_TRUE(EqualRect(&centred, &scaled));
  // Left edge and top edge at the point.
  RECT topLeft = inkAfterDrawing(font, 0, 1, 5, 0);
  EXPECT_EQ(topLeft.left, 20);
  EXPECT_EQ(topLeft.top, 20);
  // Record 1's one inked pixel (2, 1) is its centre.
  RECT dot = inkAfterDrawing(font, 1, 4, 4, 0);
  EXPECT_EQ(dot.left, 20);
  EXPECT_EQ(dot.top, 20);
  EXPECT_EQ(dot.right, 20);
}

TEST_F(qocDrawFontBmpFile, CodesWithoutARecordDrawNothing) {
  qocDrawFontBmp font;
  ASSERT_TRUE(font.load(folder.path.c_str()));
  for (int code : {3, 352, 353, -1, 1000}) {
    qoGlyphMetrics* g = font.glyph(code);
    ASSERT_NE(g, nullptr) << code;
    EXPECT_EQ(g->mapWidth, 0) << code;
    EXPECT_EQ(inkAfterDrawing(font, code, 4, 4, 0).right, -1) << code;
  }
}

TEST_F(qocDrawFontBmpFile, MissingFileFailsWithEmptySlots) {
  qocDrawFontBmp font;
  font.setSize(qocScaledSize(6, 6), 0.0);
  qoTraceCapture log;
  EXPECT_FALSE(font.load((folder.path + "\\nowhere").c_str()));
  EXPECT_NE(log.contents().find("E:qocDrawFontBmp:38"), std::string::npos);
  EXPECT_EQ(font.unitWidth(), 6);  // the step stays as it was
  EXPECT_EQ(font.glyph(0)->glyphIndex, 0);
  EXPECT_EQ(font.glyph(0)->mapWidth, 0);
  EXPECT_EQ(inkAfterDrawing(font, 0, 4, 4, 0).right, -1);
  // A later good load replaces the empty state.
  EXPECT_TRUE(font.load(folder.path.c_str()));
  EXPECT_EQ(font.glyph(0)->mapWidth, 3);
}

}  // namespace
