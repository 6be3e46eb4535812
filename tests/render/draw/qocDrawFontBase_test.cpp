/*
 * These tests pin the numbers the base font starts with and the geometry it derives from a step:
 * rest and key signature sizes, line pens and the parts of a slur. Slur offsets are given in steps
 * and come out as whole pixels, first as control points, then as an outline or a row of points on
 * the curve. Each function is called directly with small inputs, so its expected results can be
 * recomputed from the step of 4.
 */
#include "qocDrawFontBase.h"

#include <gtest/gtest.h>

#include "qoGlyphMetrics.h"
#include "qoPoint.h"
#include "qoStr.h"

namespace {

// The values the constructor sets for the screen's 4 x 4 step.
TEST(qocDrawFontBase, ParameterBlockForTheScreenStep) {
  qocDrawFontBase font;
  EXPECT_EQ(font.kind, 0);
  EXPECT_EQ(font.size.x, 4);
  EXPECT_EQ(font.size.y, 4);
  // Each row copies a field right after construction and carries its name, so a failure tells
  // which field differs. The copies don't follow later changes to the font.
  const struct {
    const char* name;
    int value, expected;
  } ints[] = {
      {"stemWidth", font.stemWidth, 1},           {"staffLineWidth", font.staffLineWidth, 1},
      {"ledgerLineWidth", font.ledgerLineWidth, 1}, {"barlineWidth", font.barlineWidth, 1},
      {"heavyBarlineWidth", font.heavyBarlineWidth, 2},
      {"thickBarlineWidth", font.thickBarlineWidth, 3}, {"barlineGap", font.barlineGap, 2},
      {"frameLineWidth", font.frameLineWidth, 1}, {"printLineWidth1", font.printLineWidth1, 1},
      {"printLineWidth2", font.printLineWidth2, 1}, {"repeatDotOffset", font.repeatDotOffset, 3},
      {"printValue1", font.printValue1, 2},       {"printValue2", font.printValue2, 0},
      {"headGap", font.headGap, 3},               {"printValue4", font.printValue4, 2},
      {"printValue5", font.printValue5, 32},      {"printValue6", font.printValue6, 4},
      {"layoutValue1", font.layoutValue1, 4},     {"layoutValue2", font.layoutValue2, 8},
      {"layoutValue3", font.layoutValue3, 0},     {"layoutValue4", font.layoutValue4, 0},
      {"layoutValue5", font.layoutValue5, 4},     {"layoutValue6", font.layoutValue6, 4},
      {"layoutValue7", font.layoutValue7, 0},     {"chevronStroke", font.chevronStroke, 1},
      {"chevronArm", font.chevronArm, 8},         {"multiRestValue1", font.multiRestValue1, 16},
      {"multiRestValue2", font.multiRestValue2, 1}, {"multiRestValue3", font.multiRestValue3, 8},
      {"multiRestValue4", font.multiRestValue4, 1}, {"keySigValue1", font.keySigValue1, 2},
      {"keySigValue2", font.keySigValue2, 1},     {"keySigValue3", font.keySigValue3, 1},
      {"rehearsalBoxHeight", font.rehearsalBoxHeight, 24},
      {"layoutValue8", font.layoutValue8, 2},     {"textGap1", font.textGap1, 3},
      {"textGap2", font.textGap2, 4},             {"textGap3", font.textGap3, 1},
      {"textGap4", font.textGap4, 1},
  };
  for (const auto& c : ints) EXPECT_EQ(c.value, c.expected) << c.name;
  for (double scale : {font.pageNumberScale, font.titleScale, font.bracketNameScale,
                       font.rehearsalScale, font.printTextScale, font.memoScale})
    EXPECT_EQ(scale, 1.0);
  EXPECT_STREQ(font.dashText, "-");
  EXPECT_STREQ(font.openParenText, "(");
  EXPECT_STREQ(font.closeParenText, ")");
  // Both fonts start out equal but are separate objects, since measureRehearsalLine gives each its
  // own point size.
  for (const qoFontSpec* f : {&font.rehearsalFont1, &font.rehearsalFont2}) {
    EXPECT_STREQ(f->face.text(), "Bookman Old Style");
    EXPECT_EQ(f->points, 14);
    EXPECT_EQ(f->weight, 700);
    EXPECT_EQ(f->italic, 0);
    EXPECT_EQ(f->charSet, 0);
  }
}

TEST(qocDrawFontBase, MultiRestAndKeySignatureFollowTheGivenStep) {
  qocDrawFontBase font;
  // The step is passed in, so the font's own 4 x 4 size plays no part. Width and height differ on
  // purpose: 48 is 4 x 12 and 18 is 2 x 9, while swapped axes would give 36 and 24.
  EXPECT_TRUE(font.updateMultiRest(qocScaledSize(12, 9)));
  EXPECT_TRUE(font.updateKeySig(qocScaledSize(12, 9)));
  EXPECT_EQ(font.multiRestValue1, 48);
  EXPECT_EQ(font.multiRestValue2, 3);
  EXPECT_EQ(font.multiRestValue3, 18);
  EXPECT_EQ(font.multiRestValue4, 3);
  EXPECT_EQ(font.keySigValue1, 6);
  EXPECT_EQ(font.keySigValue2, 3);
  EXPECT_EQ(font.keySigValue3, 3);
}

TEST(qocDrawFontBase, SymbolLinePensForTheScreenStep) {
  qocDrawFontBase font;
  const struct {
    const qoSize& pen;
    int width, height;
  } cases[] = {{font.symbolLinePen1, 1, 1}, {font.symbolLinePen2, 0, 0},
               {font.octaveLinePen, 0, 0},  {font.symbolLinePen3, 0, 0},
               {font.octaveDash, 2, 2}};
  // The rows have no names, so the index in a failure message is the row's place in the table: 0
  // is symbolLinePen1, 4 is octaveDash.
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
  // In the third row the height 8 over a length of 40 is too steep, so it drops to 40 / 8 = 5 and
  // the points move to 8 from each end. The last row also moves them to 8 from each end, which on
  // a length of 6 gives 8 and 6 - 8 = -2.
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
  // Offsets count in steps, a from the start and b from the end: with a step of 4, a is (4, -8)
  // and b lands at endX - 4, -8.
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
  // The limit is one billion, inside the range of a 32-bit int, which leaves room to add the start
  // point without overflow. Converting 1e300 to int directly would be undefined in C++.
  EXPECT_EQ(p1.y, -1000000000);
}

TEST(qocDrawFontBase, SlurOutlineHoldsBothEdges) {
  SlurStepFont font;
  const double a[2] = {2.0, -2.0}, b[2] = {-2.0, -2.0};
  int count = 0;
  // The centre line runs from 8 + 4 x 0.0 = 8 to 8 + 4 x 1.0 = 12, and the edges lie one pixel to
  // either side of it: 9 and 7 at the start, 13 and 11 at the end.
  int* outline = font.slurPolygon(count, 0, 200, 8, 4, a, b, 0.0, 1.0, 1, 1, 10);
  ASSERT_NE(outline, nullptr);
  // The count is of ints, not points: 80 are 40 x, y pairs, 20 for each edge. The lower edge
  // therefore ends at index 38 and the upper one starts at 40, at the same x.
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
  // The outline is allocated with new[] and belongs to the caller.
  delete[] outline;
  // With 0 as the last argument there is no outline to free, and count must fall from 80 to 0 so
  // that a caller doesn't read through null.
  EXPECT_EQ(font.slurPolygon(count, 0, 200, 8, 4, a, b, 0.0, 1.0, 1, 1, 0), nullptr);
  EXPECT_EQ(count, 0);
}

TEST(qocDrawFontBase, FlattenedCurveRunsFromFirstToLastPoint) {
  const qoPoint line[4] = {qoPoint(0, 0), qoPoint(10, 0), qoPoint(20, 0), qoPoint(30, 0)};
  qoPoint out[4];
  // Three segments write four points, so the output array needs one more place than the segment
  // count. Evenly spaced control points on a straight line give evenly spaced results, 30 / 3 = 10
  // apart.
  EXPECT_TRUE(qocDrawFontBase::flattenCurve(line, 3, out));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i].x, 10 * i);
  EXPECT_FALSE(qocDrawFontBase::flattenCurve(line, 0, out));
}

}  // namespace
