#include "qocDrawFontBase.h"

#include <gtest/gtest.h>

#include "qoGlyphMetrics.h"
#include "qoPoint.h"

namespace {

TEST(qocDrawFontBase, MultiRestValuesForTheScreenStep) {
  qocDrawFontBase font;
  EXPECT_EQ(font.multiRestValue1, 16);
  EXPECT_EQ(font.multiRestValue2, 1);
  EXPECT_EQ(font.multiRestValue3, 8);
  EXPECT_EQ(font.multiRestValue4, 1);
  EXPECT_TRUE(font.clearGlyphs());  // never resized
}

TEST(qocDrawFontBase, SymbolLinePensForTheScreenStep) {
  qocDrawFontBase font;
  const struct {
    const qoSize& pen;
    int width, height;
  } cases[] = {{font.symbolLinePen1, 1, 1}, {font.symbolLinePen2, 0, 0},
               {font.octaveLinePen, 0, 0},  {font.symbolLinePen3, 0, 0},
               {font.octaveDash, 2, 2}};
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    EXPECT_EQ(cases[i].pen.width, cases[i].width) << i;
    EXPECT_EQ(cases[i].pen.height, cases[i].height) << i;
  }
}

// A 4 x 4 step, as the screen's.
class SlurStepFont : public qocDrawFontBase {
 public:
  int unitWidth() override { return 4; }
  int unitHeight() override { return 4; }
};

TEST(qocDrawFontBase, SlurControlPointsFromRelativeOffsets) {
  const struct {
    int endX;
    unsigned char flagA, flagB;
    int p1x, p1y, p2x, p2y;
  } cases[] = {
      {200, 1, 1, 4, -8, 196, -8},
      {200, 1, 0, 4, -8, 196, -8},   // 1 in 25: not steep
      {40, 1, 0, 8, -5, 32, -5},     // 1 in 5: flattened to an eighth of the length
      {40, 0, 0, 4, -8, 36, -8},     // no flag: as given
      {6, 1, 1, 8, -8, -2, -8},      // too short: the points cross, as they are
  };
  SlurStepFont font;
  const double a[2] = {1.0, -2.0}, b[2] = {-1.0, -2.0};
  for (const auto& c : cases) {
    qoPoint p1, p2;
    EXPECT_TRUE(font.curveControls(p1, p2, qoPoint(0, 0), qoPoint(c.endX, 0), a, b, c.flagA,
                                   c.flagB));
    EXPECT_EQ(p1.x, c.p1x) << c.endX << " " << (int)c.flagA;
    EXPECT_EQ(p1.y, c.p1y) << c.endX << " " << (int)c.flagA;
    EXPECT_EQ(p2.x, c.p2x) << c.endX << " " << (int)c.flagA;
    EXPECT_EQ(p2.y, c.p2y) << c.endX << " " << (int)c.flagA;
  }
  // Offsets far beyond the int range stay at its edge.
  const double huge[2] = {1e300, -1e300};
  qoPoint p1, p2;
  font.curveControls(p1, p2, qoPoint(0, 0), qoPoint(200, 0), huge, b, 1, 1);
  EXPECT_EQ(p1.y, -1000000000);
}

TEST(qocDrawFontBase, SlurOutlineHoldsBothEdges) {
  SlurStepFont font;
  const double a[2] = {2.0, -2.0}, b[2] = {-2.0, -2.0};
  int count = 0;
  int* outline = font.slurPolygon(count, 0, 200, 8, 4, a, b, 0.0, 1.0, 1, 1, 10);
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(count, 80);
  // Lower edge from the start (y + k x a, one below), upper edge back to it.
  EXPECT_EQ(outline[0], 0);
  EXPECT_EQ(outline[1], 9);
  EXPECT_EQ(outline[38], 200);
  EXPECT_EQ(outline[39], 13);
  EXPECT_EQ(outline[40], 200);
  EXPECT_EQ(outline[41], 11);
  EXPECT_EQ(outline[78], 0);
  EXPECT_EQ(outline[79], 7);
  delete[] outline;
  EXPECT_EQ(font.slurPolygon(count, 0, 200, 8, 4, a, b, 0.0, 1.0, 1, 1, 0), nullptr);
  EXPECT_EQ(count, 0);
}

TEST(qocDrawFontBase, FlattenedCurveRunsFromFirstToLastPoint) {
  const qoPoint line[4] = {qoPoint(0, 0), qoPoint(10, 0), qoPoint(20, 0), qoPoint(30, 0)};
  qoPoint out[4];
  EXPECT_TRUE(qocDrawFontBase::flattenCurve(line, 3, out));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i].x, 10 * i);
  EXPECT_FALSE(qocDrawFontBase::flattenCurve(line, 0, out));
}

}  // namespace
