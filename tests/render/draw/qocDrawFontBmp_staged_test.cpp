// The screen's glyph font as the build generates it ("qomva.qbf" in the
// staged font folder), read by the screen font and compared with the print
// font it was rendered from.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qoBitmap.h"
#include "qoBmpData.h"
#include "qoBmpFont.h"
#include "qoGlyphMetrics.h"
#include "qocDrawFontBmp.h"
#include "qocDrawFontVect.h"
#include "qocGlyphCatalogue.h"
#include "qocNotationFontSet.h"

namespace {

const COLORREF kStagedPaper = RGB(255, 255, 255);
const double kStagedPi = 3.14159265358979323846;

std::string stagedFontFolder() {
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? std::string(stage) + "\\system\\fonts" : std::string();
}

bool hasScreenRole(int code) { return qocGlyphCatalogue::role(code) != qocGlyphCatalogue::kNoRole; }

class qocDrawFontBmpStaged : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = stagedFontFolder();
    if (folder.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(font.load(folder.c_str()));
    ASSERT_TRUE(file.load((folder + "\\qomva.qbf").c_str()));
  }

  std::string folder;
  qocDrawFontBmp font;
  qoBmpData file;
};

TEST_F(qocDrawFontBmpStaged, LoadsWithTheScreenStepAndOneRecordPerCode) {
  EXPECT_EQ(4, font.unitWidth());
  EXPECT_EQ(4, font.unitHeight());
  EXPECT_EQ(16, font.multiRestValue1);
  EXPECT_EQ(353, file.glyphs().count());
  // The last code has its own record, not the empty one of codes outside.
  EXPECT_EQ(352, font.glyph(352)->glyphIndex);
  EXPECT_EQ(file.glyphs().get(352)->width, font.glyph(352)->mapWidth);
  EXPECT_GT(font.glyph(352)->mapWidth, 0);
}

// Every code some caller draws shows ink on screen: a full-ink pixel (the
// grey levels of anti-aliasing alone would be a shape lost in rendering).
TEST_F(qocDrawFontBmpStaged, EveryCodeWithARoleHasInk) {
  for (int code = 0; code < 353; ++code) {
    if (!hasScreenRole(code)) continue;
    const qoBmpFont* r = file.glyphs().get(code);
    int darkest = 255;
    for (int i = 0; i < r->width * r->height; ++i)
      if (r->pixels[i] < darkest) darkest = r->pixels[i];
    EXPECT_LT(darkest, 64) << "code " << code << " has no ink";
  }
}

// Drawn at a point with each alignment, a glyph's ink stays inside its map
// placed there: the centre on the point, moved by half the box for the
// edge alignments.
TEST_F(qocDrawFontBmpStaged, AGlyphDrawnAtAPointKeepsItsInkInsideItsRecord) {
  const int aligns[][2] = {{4, 4}, {1, 5}, {2, 6}};
  const int x = 160;
  const int y = 80;
  qoBitmap b;
  ASSERT_TRUE(b.create(320, 160));
  for (int code = 0; code < 353; ++code) {
    qoGlyphMetrics* g = font.glyph(code);
    ASSERT_LE(g->mapWidth, 150) << code;
    ASSERT_LE(g->mapHeight, 70) << code;
    for (const auto& a : aligns) {
      b.clear(kStagedPaper);
      ASSERT_TRUE(font.drawGlyph(&b, x, y, g, 0, a[0], a[1], 0)) << code;
      int px = x, py = y;
      if (a[0] == 1) px += g->boxWidth / 2;
      if (a[0] == 2) px -= g->boxWidth - g->boxWidth / 2;
      if (a[1] == 5) py += g->boxHeight / 2;
      if (a[1] == 6) py -= g->boxHeight - g->boxHeight / 2;
      const int left = px - g->centreX;
      const int top = py - g->centreY;
      int inside = 0, outside = 0;
      for (int j = 0; j < b.height(); ++j) {
        for (int i = 0; i < b.width(); ++i) {
          if (b.getPixel(i, j) == kStagedPaper) continue;
          const bool in = i >= left && i < left + g->mapWidth && j >= top &&
                          j < top + g->mapHeight;
          if (in) {
            ++inside;
          } else {
            ++outside;
          }
        }
      }
      EXPECT_EQ(0, outside) << "code " << code << " align " << a[0] << "," << a[1];
      if (hasScreenRole(code)) {
        EXPECT_GT(inside, 0) << "code " << code;
      }
    }
  }
}

// Characters a code's vector form lays side by side (1 for one glyph).
int runLength(int code) {
  const qocGlyphCatalogue::Entry e = qocGlyphCatalogue::entry(code);
  if (e.make == qocGlyphCatalogue::kVoltaNumber) return 2;
  if (e.make != qocGlyphCatalogue::kText && e.make != qocGlyphCatalogue::kTwoTexts) return 1;
  return (int)(strlen(e.text1 ? e.text1 : "") + strlen(e.text2 ? e.text2 : ""));
}

// The screen records were rendered from the print font at 4 x 4: at step 8
// the print font's box of every code is twice the screen's, each side
// within 2 pixels plus an eighth of the side, widths also 2 pixels per
// character of a text (each character's width and its quarter-step gap
// truncate on their own). The screen-only codes are left out: their print
// form is the placeholder.
TEST_F(qocDrawFontBmpStaged, ScreenAndPrintBoxesShareTheirProportions) {
  qocNotationFontSet set;
  qocDrawFontVect print;
  ASSERT_TRUE(set.load((folder + "\\default.qovfont").c_str()));
  ASSERT_TRUE(print.load(set));
  ASSERT_TRUE(print.setSize(qocScaledSize(8, 8), 8.466666666666667));
  int compared = 0;
  for (int code = 0; code < 353; ++code) {
    if (qocGlyphCatalogue::role(code) == qocGlyphCatalogue::kScreenOnly) continue;
    const qoGlyphMetrics* s = font.glyph(code);
    const qoGlyphMetrics* p = print.glyph(code);
    EXPECT_NEAR(2.0 * s->boxWidth, p->boxWidth, 2.0 + p->boxWidth / 8.0 + 2.0 * runLength(code))
        << "width of code " << code;
    EXPECT_NEAR(2.0 * s->boxHeight, p->boxHeight, 2.0 + p->boxHeight / 8.0)
        << "height of code " << code;
    ++compared;
  }
  // 353 codes less 11 screen-only ones.
  EXPECT_EQ(342, compared);
}

// Wave segment 238 + k chains from its first to its second anchor along
// k x 11.25 degrees (0 down, 90 left; a direction and its opposite share
// one segment), so a glissando of any slant is drawn from whole periods.
TEST_F(qocDrawFontBmpStaged, WaveSegmentsPointAlongTheirSixteenDirections) {
  for (int k = 0; k < 16; ++k) {
    const qoGlyphMetrics* g = font.glyph(238 + k);
    const double dx = g->anchor2.x - g->anchor1.x;
    const double dy = g->anchor2.y - g->anchor1.y;
    ASSERT_GT(std::hypot(dx, dy), 4.0) << k;
    const double a = k * 11.25 * kStagedPi / 180.0;
    // |sin| of the angle between the anchors' line and the direction.
    const double cross = std::fabs(dx * std::cos(a) + dy * std::sin(a)) / std::hypot(dx, dy);
    EXPECT_LT(cross, std::sin(12.0 * kStagedPi / 180.0)) << "segment " << 238 + k;
  }
  // The horizontal one runs left to right like the print font's wave.
  EXPECT_GT(font.glyph(246)->anchor2.x, font.glyph(246)->anchor1.x);
}

// The screen-only drawings follow their callers: the multi-bar rest is a
// bar wider than high, the bar-repeat signs grow with their count from 1,
// the short letter slur is narrower than the lyric slur curve.
TEST_F(qocDrawFontBmpStaged, ScreenOnlyDrawingsHaveTheirRolesShapes) {
  EXPECT_GE(font.glyph(49)->boxWidth, 2 * font.glyph(49)->boxHeight);
  EXPECT_EQ(font.glyph(173)->boxWidth, font.glyph(174)->boxWidth);
  for (int code = 175; code <= 177; ++code)
    EXPECT_GT(font.glyph(code)->boxWidth, font.glyph(code - 1)->boxWidth) << code;
  EXPECT_LT(font.glyph(5)->boxWidth, font.glyph(6)->boxWidth);
  EXPECT_GT(font.glyph(5)->boxWidth, font.glyph(5)->boxHeight);
  for (int code = 345; code <= 347; ++code)
    EXPECT_EQ(font.glyph(code)->boxWidth, font.glyph(code)->boxHeight) << code;
}

}  // namespace
