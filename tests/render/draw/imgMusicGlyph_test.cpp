// Dynamics texts, slur curves and the saved offset of the music glyph image,
// with hand-made glyph records and with the staged glyph files.
#include "imgMusicGlyph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "imgItemGlyph.h"
#include "imgItemLine.h"
#include "imgItemPoly.h"
#include "imgItemRect.h"
#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qocDrawFontBmp.h"
#include "qocDrawFontVect.h"
#include "qocNotationFontSet.h"

namespace {

// Glyph 86 (f) 10 wide and 20 high, 87 (m) 15 wide, 88 (p) 7 wide, the rest
// 9 wide and 12 high. The table stops before 93 (r), which it lacks.
class DynamicsFont : public qocDrawFontBase {
 public:
  // The kind decides how drawCurve draws: 1 gives lines as on screen, 2 one outline as in print,
  // and 0 nothing. Indexes run from 0 to 92.
  explicit DynamicsFont(int fontKind = 0) {
    kind = fontKind;
    resize(93);
  }
  int unitWidth() override { return 4; }
  int unitHeight() override { return 4; }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    int code = glyph->glyphIndex;
    glyph->boxWidth = code == 86 ? 10 : code == 87 ? 15 : code == 88 ? 7 : 9;
    glyph->boxHeight = code == 86 ? 20 : 12;
    glyph->mapWidth = glyph->boxWidth;
    glyph->mapHeight = glyph->boxHeight;
    return glyph->computeExtents();
  }
};

// Where an added glyph's cell starts.
int cellLeft(imgData& d, int i) {
  // The item stores its centre, so taking off the left extent gives back the cell's left edge.
  // Another item type or a missing glyph gives -9999, which no expected position equals.
  imgItemGlyph* g = dynamic_cast<imgItemGlyph*>(d.items.get(i));
  return g ? g->x - g->glyph->leftExtent : -9999;
}
int glyphCode(imgData& d, int i) {
  imgItemGlyph* g = dynamic_cast<imgItemGlyph*>(d.items.get(i));
  return g ? g->glyph->glyphIndex : -1;
}

TEST(imgMusicGlyph, DynamicsLettersMapToTheirGlyphs) {
  const char letters[] = "fmpszinr";
  // The order of the letters is the order of the glyphs: f is 86, s is 89 and r is 93.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(imgMusicGlyph::dynamicsCode(letters[i]), 86 + i);
  // The mapping is case sensitive, and 0 stands for a character without a glyph.
  for (char c : {'a', 'F', '-', ' ', '\0'}) EXPECT_EQ(imgMusicGlyph::dynamicsCode(c), 0) << c;
}

TEST(imgMusicGlyph, DynamicsMeasureSumsAdvancesAndKeepsTheTallest) {
  const struct {
    const char* text;
    int width, height;
  } cases[] = {{"fff", 30, 20}, {"mf", 25, 20}, {"mp", 22, 12}, {"sfz", 28, 20},
               {"abc", 0, 0},   {"", 0, 0},     {"p-f", 17, 20}, {"rp", 7, 12}};
  DynamicsFont font;
  imgMusicGlyph d;
  for (const auto& c : cases) {
    // Widths add up while the height is the maximum: "sfz" is 9 + 10 + 9 wide and 20 high because
    // of the f. In "rp" the r maps to 93, which the table lacks, so just the 7 of the p remains.
    qoSize s = d.measureDynamics(c.text, &font);
    EXPECT_EQ(s.width, c.width) << c.text;
    EXPECT_EQ(s.height, c.height) << c.text;
  }
  qoSize none = d.measureDynamics("ff", nullptr);
  EXPECT_EQ(none.width + none.height, 0);
  // Measuring must leave the image without items, since drawing measures first to align.
  EXPECT_EQ(d.items.count(), 0);
}

TEST(imgMusicGlyph, DynamicsArePlacedCellAfterCellByTheAlignment) {
  const struct {
    const char* text;
    int horizontal, count;
    int first, second;
  } cases[] = {
      {"p-f", 1, 2, 50, 57},  // the dash is skipped without advancing
      {"mf", 4, 2, 38, 53},   // width 25: half is 12
      {"mf", 2, 2, 25, 40},
      {"mf", 9, 2, 50, 65},   // no such code: x stays
      {"rf", 1, 1, 50, 0},    // no glyph for r: nothing, no advance
      {"abc", 1, 0, 0, 0},
  };
  DynamicsFont font;
  for (const auto& c : cases) {
    imgMusicGlyph d;
    // Codes 4 and 2 move the start left by half the width and by the whole width. For "mf" at 50
    // that is 50 - 12 = 38 and 50 - 25 = 25, with the f starting 15 further right after the m.
    EXPECT_EQ(d.drawDynamics(50, 30, c.text, &font, c.horizontal, 11), 0);
    ASSERT_EQ(d.items.count(), c.count) << c.text;
    if (c.count > 0) {
      EXPECT_EQ(cellLeft(d, 0), c.first) << c.text << " " << c.horizontal;
    }
    if (c.count > 1) {
      EXPECT_EQ(cellLeft(d, 1), c.second) << c.text << " " << c.horizontal;
    }
  }
  imgMusicGlyph d;
  d.drawDynamics(0, 0, "p-f", &font, 1, 11);
  EXPECT_EQ(glyphCode(d, 0), 88);
  EXPECT_EQ(glyphCode(d, 1), 86);
  // The vertical code places the cell's bottom on y.
  imgItemGlyph* g = dynamic_cast<imgItemGlyph*>(d.items.get(1));
  EXPECT_EQ(g->y + g->glyph->bottomExtent, 0);
}

// A derived image whose dynamics are all 40 wide.
class WideDynamics : public imgMusicGlyph {
 public:
  // The override ignores its text and font, so the width of 40 can reach the alignment just
  // through a virtual call.
  qoSize measureDynamics(qoStr, qocDrawFontBase*) override {
    qoSize wide;
    wide.width = 40;
    wide.height = 10;
    return wide;
  }
};

TEST(imgMusicGlyph, DynamicsAlignByTheDerivedMeasure) {
  DynamicsFont font;
  WideDynamics d;
  d.drawDynamics(100, 0, "f", &font, 2, 11);
  ASSERT_EQ(d.items.count(), 1);
  // Right-aligned at 100 by the derived width of 40; the f's own width of 10 would have given 90.
  EXPECT_EQ(cellLeft(d, 0), 60);
}

TEST(imgMusicGlyph, OffsetKeepsTheExtentsUntilCleared) {
  imgMusicGlyph d;
  EXPECT_EQ(d.offsetSet + d.savedLeft + d.savedRight, 0);
  d.addLine(-5, 0, 7, 3, 0, 0);
  EXPECT_TRUE(d.setOffset());
  EXPECT_EQ(d.offsetSet, 1);
  EXPECT_EQ(d.savedLeft, 5);
  EXPECT_EQ(d.savedRight, 7);
  // This line reaches further left than the saved extent, yet savedLeft stays 5: the offset is a
  // snapshot taken by setOffset, not a live value.
  d.addLine(-20, 0, 0, 0, 0, 0);
  EXPECT_EQ(d.savedLeft, 5);
  EXPECT_TRUE(d.clearOffset());
  EXPECT_EQ(d.offsetSet + d.savedLeft + d.savedRight, 0);
}

// Sorts the items by their dynamic type and returns the total, so an item of another kind shows up
// as a total larger than the expected sum.
int countItems(imgData& d, int& rects, int& lines, int& polys) {
  rects = lines = polys = 0;
  for (int i = 0; i < d.items.count(); ++i) {
    if (dynamic_cast<imgItemRect*>(d.items.get(i))) ++rects;
    if (dynamic_cast<imgItemLine*>(d.items.get(i))) ++lines;
    if (dynamic_cast<imgItemPoly*>(d.items.get(i))) ++polys;
  }
  return d.items.count();
}

// Passed to drawCurve as the values for its two ends. Negative second values bend the curve
// upwards, as y grows downwards.
const double kCurveA[2] = {2.0, -2.0};
const double kCurveB[2] = {-2.0, -2.0};

// An end contributes two markers when the handles are shown and that end's flag is set. With show
// at 0 both end flags are ignored.
TEST(imgMusicGlyph, ScreenCurveIsTenLinesAfterItsHandleMarkers) {
  const struct {
    unsigned char show, atStart, atEnd;
    int markers;
  } cases[] = {{1, 1, 1, 4}, {1, 1, 0, 2}, {1, 0, 1, 2}, {0, 1, 1, 0}, {1, 0, 0, 0}};
  DynamicsFont font(1);
  for (const auto& c : cases) {
    imgMusicGlyph d;
    EXPECT_TRUE(d.drawCurve(0, 0, 80, 8, kCurveA, kCurveB, c.show, c.atStart, c.atEnd, &font));
    int rects, lines, polys;
    EXPECT_EQ(countItems(d, rects, lines, polys), c.markers + 10);
    EXPECT_EQ(rects, c.markers);
    EXPECT_EQ(lines, 10);
    // Markers come first.
    for (int i = 0; i < c.markers; ++i) {
      EXPECT_NE(dynamic_cast<imgItemRect*>(d.items.get(i)), nullptr);
    }
  }
  imgMusicGlyph d;
  // With the handles off there are no markers, so items 0 to 9 are exactly the ten lines.
  d.drawCurve(0, 0, 80, 8, kCurveA, kCurveB, 0, 1, 1, &font);
  imgItemLine* first = dynamic_cast<imgItemLine*>(d.items.get(0));
  imgItemLine* last = dynamic_cast<imgItemLine*>(d.items.get(9));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(d.boxMin.x, 0);
  EXPECT_EQ(d.boxMax.x, 80);
  // The ends lie at y 0 and 8, so a top of -3 can come just from the bend.
  EXPECT_EQ(d.boxMin.y, -3);  // the curve bows up between its ends
}

TEST(imgMusicGlyph, PrintCurveIsOneOutlineDownTheLowerEdgeAndBackAlongTheUpper) {
  DynamicsFont font(2);
  imgMusicGlyph d;
  // Handles are never drawn in print.
  EXPECT_TRUE(d.drawCurve(10, 20, 90, 28, kCurveA, kCurveB, 1, 1, 1, &font));
  int rects, lines, polys;
  EXPECT_EQ(countItems(d, rects, lines, polys), 1);
  ASSERT_EQ(polys, 1);
  imgItemPoly* poly = dynamic_cast<imgItemPoly*>(d.items.get(0));
  EXPECT_EQ(poly->x, 0);
  EXPECT_EQ(poly->y, 0);
  ASSERT_EQ(poly->pointCount, 40);  // 2 x 10 segments, two points each
  // The array alternates x and y. Forty points take indexes 0 to 79, and the return path along the
  // upper edge starts at index 40.
  const int* p = poly->points;
  // Lower edge from the start to the end, the upper edge back; the end
  // points are shared.
  EXPECT_EQ(p[0], 10);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[38], 90);
  EXPECT_EQ(p[39], 28);
  EXPECT_EQ(p[40], 90);
  EXPECT_EQ(p[41], 28);
  EXPECT_EQ(p[78], 10);
  EXPECT_EQ(p[79], 20);
  // Halfway along, the lower edge lies one or two units below the upper.
  const int lowerMid = 4 * 4 + 2, upperMid = 40 + (10 - 5) * 4;
  EXPECT_EQ(p[lowerMid], p[upperMid]);
  // y grows downwards, so the lower edge has the larger value.
  EXPECT_GE(p[lowerMid + 1] - p[upperMid + 1], 1);
  EXPECT_LE(p[lowerMid + 1] - p[upperMid + 1], 2);
}

TEST(imgMusicGlyph, CurveWithoutAScreenOrPrintFontAddsNothing) {
  DynamicsFont base(0);
  imgMusicGlyph d;
  // A font of kind 0 counts as success although nothing is added; a null font is reported as
  // failure.
  EXPECT_TRUE(d.drawCurve(0, 0, 80, 8, kCurveA, kCurveB, 1, 1, 1, &base));
  EXPECT_FALSE(d.drawCurve(0, 0, 80, 8, kCurveA, kCurveB, 1, 1, 1, nullptr));
  EXPECT_EQ(d.items.count(), 0);
}

// The staged glyph files: the screen font and the print font.
std::string stagedFonts() {
  // An unset variable gives an empty folder, which the staged tests take as the sign to skip.
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? std::string(stage) + "\\system\\fonts" : std::string();
}

TEST(imgMusicGlyphStaged, ScreenFontDynamicsAndCurve) {
  const std::string folder = stagedFonts();
  if (folder.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  qocDrawFontBmp font;
  ASSERT_TRUE(font.load(folder.c_str()));
  imgMusicGlyph d;
  qoSize mf = d.measureDynamics("mf", &font);
  EXPECT_GT(font.glyph(86)->boxWidth, 0);
  EXPECT_EQ(mf.width, font.glyph(87)->boxWidth + font.glyph(86)->boxWidth);
  // The advance comes from the box width but the height from the map height. The made-up font has
  // these equal, so just real glyphs can tell them apart.
  EXPECT_EQ(mf.height, std::max(font.glyph(87)->mapHeight, font.glyph(86)->mapHeight));
  d.drawDynamics(100, 40, "sfz", &font, 4, 11);
  ASSERT_EQ(d.items.count(), 3);
  qoSize sfz = d.measureDynamics("sfz", &font);
  EXPECT_EQ(cellLeft(d, 0), 100 - sfz.width / 2);
  // The letters s, f and z are glyphs 89, 86 and 90.
  EXPECT_EQ(glyphCode(d, 0), 89);
  EXPECT_EQ(glyphCode(d, 1), 86);
  EXPECT_EQ(glyphCode(d, 2), 90);
  EXPECT_EQ(cellLeft(d, 2), cellLeft(d, 1) + font.glyph(86)->boxWidth);

  imgMusicGlyph curve;
  EXPECT_TRUE(curve.drawCurve(0, 0, 120, 0, kCurveA, kCurveB, 1, 1, 1, &font));
  int rects, lines, polys;
  // Two markers for each of the two ends, then ten lines.
  EXPECT_EQ(countItems(curve, rects, lines, polys), 14);
  EXPECT_EQ(rects, 4);
  EXPECT_EQ(lines, 10);
}

TEST(imgMusicGlyphStaged, PrintFontCurveIsOnePolygon) {
  const std::string folder = stagedFonts();
  if (folder.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  qocNotationFontSet set;
  qocDrawFontVect font;
  // The set is loaded first because the font is filled from it, and the font gets its size before
  // it is used for drawing.
  ASSERT_TRUE(set.load((folder + "\\default.qovfont").c_str()));
  ASSERT_TRUE(font.load(set));
  ASSERT_TRUE(font.setSize(qocScaledSize(21, 21, 1.0, 1.0), 8.0));
  imgMusicGlyph d;
  EXPECT_TRUE(d.drawCurve(0, 0, 600, 0, kCurveA, kCurveB, 1, 1, 1, &font));
  int rects, lines, polys;
  EXPECT_EQ(countItems(d, rects, lines, polys), 1);
  EXPECT_EQ(polys, 1);
  // The print font's dynamics keep the same mapping.
  imgMusicGlyph text;
  text.drawDynamics(0, 0, "mp", &font, 1, 11);
  ASSERT_EQ(text.items.count(), 2);
  EXPECT_EQ(glyphCode(text, 0), 87);
  EXPECT_EQ(glyphCode(text, 1), 88);
  // Left-aligned at 0, the m starts at 0 and the p one box width of the m later.
  EXPECT_EQ(cellLeft(text, 1), font.glyph(87)->boxWidth);
}

}  // namespace
