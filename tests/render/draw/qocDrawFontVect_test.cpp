/*
 * Checks the vector notation font against generated font files: the widths and gaps it derives
 * from a step size, the glyph records it returns for codes, and the ink it draws. The fixture
 * loads a font set from the staged folder, passes it to the font, then sets an 8 x 8 step. Several
 * tests read a code's record through glyph() and compare it with one built directly by makeGlyph
 * or measureRuns. Two tests without the fixture cover a font before a load and after a failed one;
 * the last scans staged files as bytes.
 */
#include "qocDrawFontVect.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoDPoint.h"
#include "qoGlyphMetrics.h"
#include "qoOutline.h"
#include "qoStr.h"
#include "qoVectFont.h"
#include "qocNotationFontSet.h"
#include "qocTextRun.h"

namespace {

// The generated font folder of the staged install tree.
std::string fontFolder() {
  // getenv answers null for an unset variable, and a std::string must not be built from null. The
  // empty result is the signal on which callers skip.
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? std::string(stage) + "\\system\\fonts" : std::string();
}

class qocDrawFontVectTest : public ::testing::Test {
 protected:
  // The order matters: the set names the families, the font loads them from it, and only then is a
  // size applied. A skip or a failed ASSERT in SetUp keeps the test body from running, so the
  // tests can rely on a loaded font at step 8 x 8.
  void SetUp() override {
    const std::string folder = fontFolder();
    if (folder.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(set.load((folder + "\\default.qovfont").c_str()));
    ASSERT_TRUE(font.load(set));
    ASSERT_TRUE(font.setSize(qocScaledSize(8, 8, 1.0, 1.0), 8.0));
  }

  // The metrics a maker gives at a size, for comparison with a code's record.
  qoGlyphMetrics made(qoVectData* family, int index, qocScaledSize size) {
    // Builds into a local record, so the result is independent of the one glyph() returns for a
    // code. The outline is only needed for the call and is dropped.
    qoGlyphMetrics g;
    qoOutline outline;
    font.makeGlyph(&g, &outline, size, family, index);
    return g;
  }

  qocNotationFontSet set;
  qocDrawFontVect font;
};

// Compares map size, box and centre only. glyphIndex is left out because records of different
// codes are compared too, and anchors and extents are not covered. The code is streamed so that a
// failure inside a loop names its glyph.
void expectSameMetrics(const qoGlyphMetrics& a, const qoGlyphMetrics& b, int code) {
  EXPECT_EQ(a.mapWidth, b.mapWidth) << code;
  EXPECT_EQ(a.mapHeight, b.mapHeight) << code;
  EXPECT_EQ(a.boxLeft, b.boxLeft) << code;
  EXPECT_EQ(a.boxTop, b.boxTop) << code;
  EXPECT_EQ(a.boxWidth, b.boxWidth) << code;
  EXPECT_EQ(a.boxHeight, b.boxHeight) << code;
  EXPECT_EQ(a.centreX, b.centreX) << code;
  EXPECT_EQ(a.centreY, b.centreY) << code;
}

// Any pixel that is not pure white counts, so the bitmap must be cleared to white before drawing.
int inkCount(qoBitmap& b) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.getPixel(x, y) != RGB(255, 255, 255)) ++n;
  return n;
}

// The minimum counts leave room for the indices the catalogue uses: with indices from 0, sans
// needs 99 glyphs for index 98 (code 267) and sig needs 21 for index 20 (code 41).
TEST_F(qocDrawFontVectTest, DefaultListLoadsAllSevenFamilies) {
  EXPECT_EQ(std::string("default"), set.name.text());
  for (int i = 0; i < 7; ++i) EXPECT_GT(font.family(i)->glyphs.count(), 0) << i;
  EXPECT_GE(font.music.glyphs.count(), 110);
  EXPECT_GE(font.sans.glyphs.count(), 99);
  EXPECT_GE(font.sig.glyphs.count(), 21);
  EXPECT_GE(font.tempo.glyphs.count(), 23);
  EXPECT_GE(font.drawing.glyphs.count(), 11);
  EXPECT_TRUE(font.loaded());
}

// The fixture passes scale factors of 1.0, yet sx reads 2.0 and sy 2.1167 here: setSize replaces
// them with its own. The 2.0 fits step / 4, the same ratio as the 1.5 used with step 6 in the
// tests below.
TEST_F(qocDrawFontVectTest, StepEightGivesTheVectorScalesAndValues) {
  EXPECT_EQ(2, font.kind);
  EXPECT_DOUBLE_EQ(2.0, font.size.sx);
  EXPECT_DOUBLE_EQ(2.1166666666666667, font.size.sy);
  EXPECT_EQ(8, font.unitWidth());
  EXPECT_EQ(8, font.unitHeight());
  EXPECT_EQ(2, font.stemWidth);
  EXPECT_EQ(1, font.staffLineWidth);
  EXPECT_EQ(3, font.ledgerLineWidth);
  EXPECT_EQ(5, font.barlineGap);
  EXPECT_EQ(1, font.textGap4);
  EXPECT_EQ(32, font.multiRestValue1);
  EXPECT_EQ(4, font.keySigValue1);
  EXPECT_EQ(4, font.octaveDash.width);
}

// One engraving value read from the font.
struct Engraving {
  const char* name;
  // A pointer to member of the base class, so one loop can read each value from the derived font
  // with font.*field.
  int qocDrawFontBase::*field;
};

const Engraving kEngraving[] = {
    {"stemWidth", &qocDrawFontBase::stemWidth},
    {"staffLineWidth", &qocDrawFontBase::staffLineWidth},
    {"ledgerLineWidth", &qocDrawFontBase::ledgerLineWidth},
    {"barlineWidth", &qocDrawFontBase::barlineWidth},
    {"heavyBarlineWidth", &qocDrawFontBase::heavyBarlineWidth},
    {"thickBarlineWidth", &qocDrawFontBase::thickBarlineWidth},
    {"barlineGap", &qocDrawFontBase::barlineGap},
    {"frameLineWidth", &qocDrawFontBase::frameLineWidth},
    {"printLineWidth1", &qocDrawFontBase::printLineWidth1},
    {"printLineWidth2", &qocDrawFontBase::printLineWidth2},
    {"repeatDotOffset", &qocDrawFontBase::repeatDotOffset},
    {"printValue1", &qocDrawFontBase::printValue1},
    {"printValue2", &qocDrawFontBase::printValue2},
    {"headGap", &qocDrawFontBase::headGap},
    {"printValue4", &qocDrawFontBase::printValue4},
    {"printValue5", &qocDrawFontBase::printValue5},
    {"printValue6", &qocDrawFontBase::printValue6},
    {"layoutValue1", &qocDrawFontBase::layoutValue1},
    {"layoutValue2", &qocDrawFontBase::layoutValue2},
    {"layoutValue3", &qocDrawFontBase::layoutValue3},
    {"layoutValue4", &qocDrawFontBase::layoutValue4},
    {"layoutValue5", &qocDrawFontBase::layoutValue5},
    {"layoutValue6", &qocDrawFontBase::layoutValue6},
    {"layoutValue7", &qocDrawFontBase::layoutValue7},
    {"chevronStroke", &qocDrawFontBase::chevronStroke},
    {"chevronArm", &qocDrawFontBase::chevronArm},
    {"multiRestValue1", &qocDrawFontBase::multiRestValue1},
    {"multiRestValue2", &qocDrawFontBase::multiRestValue2},
    {"multiRestValue3", &qocDrawFontBase::multiRestValue3},
    {"multiRestValue4", &qocDrawFontBase::multiRestValue4},
    {"keySigValue1", &qocDrawFontBase::keySigValue1},
    {"keySigValue2", &qocDrawFontBase::keySigValue2},
    {"keySigValue3", &qocDrawFontBase::keySigValue3},
    {"rehearsalBoxHeight", &qocDrawFontBase::rehearsalBoxHeight},
    {"layoutValue8", &qocDrawFontBase::layoutValue8},
    {"textGap1", &qocDrawFontBase::textGap1},
    {"textGap2", &qocDrawFontBase::textGap2},
    {"textGap3", &qocDrawFontBase::textGap3},
    {"textGap4", &qocDrawFontBase::textGap4},
};
// Names and expected numbers are matched by position alone. This guards the name table; a StepCase
// row with too few numbers would still compile, with zeros filled in at its end.
static_assert(sizeof(kEngraving) / sizeof(kEngraving[0]) == 39, "one name per value");

// Every engraving value in the order above, then the six pens and the
// octave dash as width, height pairs, at steps 8 x 8, 3 x 3 (where the
// "at least 1" values show) and 16 x 12 (x and y apart). The layout values
// 5 to 7, the rehearsal box and layoutValue8 keep the screen's values.
struct StepCase {
  // The step's width and height. With 16 x 12 they can be told apart: multiRestValue1 is 64, four
  // times x, while chevronArm is 24, twice y.
  int x;
  int y;
  int values[39];
  int pens[7][2];
};

// Small steps show which values have a lower limit. At step 3, stemWidth fits 3 / 4 = 0 raised to
// 1, while printValue2 is allowed to reach 0; at step 8 both are 2.
const StepCase kSteps[] = {
    {8, 8,
     {2, 1, 3, 4, 6, 9, 5, 2, 1, 1, 8, 4, 2, 6, 4, 64, 8, 8, 16, 0, 0, 4, 4, 0, 2, 16, 32, 2,
      16, 2, 4, 2, 2, 24, 2, 4, 8, 4, 1},
     {{2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}, {1, 1}, {4, 4}}},
    {3, 3,
     {1, 1, 1, 1, 1, 3, 1, 1, 1, 1, 3, 1, 0, 2, 1, 24, 3, 3, 6, 0, 0, 4, 4, 0, 1, 6, 12, 1, 6,
      0, 1, 0, 0, 24, 2, 1, 3, 1, 1},
     {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {1, 1}}},
    {16, 12,
     {4, 2, 4, 8, 12, 18, 10, 3, 2, 1, 16, 8, 4, 12, 8, 128, 16, 16, 32, 0, 0, 4, 4, 0, 4, 24,
      64, 4, 24, 4, 8, 4, 4, 24, 2, 6, 12, 8, 1},
     {{5, 4}, {4, 3}, {4, 3}, {4, 3}, {4, 3}, {3, 2}, {8, 6}}},
};

// The same font is resized from case to case, so a value left over from the previous step would
// show up as a mismatch.
TEST_F(qocDrawFontVectTest, EveryEngravingValueFollowsTheStep) {
  for (const StepCase& c : kSteps) {
    ASSERT_TRUE(font.setSize(qocScaledSize(c.x, c.y, 1.0, 1.0), 8.0)) << c.x;
    for (int i = 0; i < 39; ++i)
      EXPECT_EQ(c.values[i], font.*(kEngraving[i].field))
          << kEngraving[i].name << " at step " << c.x << " x " << c.y;
    // This order must match the pairs in StepCase::pens. The sixth, hairpinPen, is the one that
    // falls to 0 x 0 at step 3.
    const qoSize* pens[7] = {&font.symbolLinePen1, &font.symbolLinePen2, &font.octaveLinePen,
                             &font.symbolLinePen3, &font.rendererLinePen, &font.hairpinPen,
                             &font.octaveDash};
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(c.pens[i][0], pens[i]->width) << "pen " << i << " at step " << c.x;
      EXPECT_EQ(c.pens[i][1], pens[i]->height) << "pen " << i << " at step " << c.x;
    }
  }
}

// A refused size must leave nothing half changed: step, scale and glyph records stay as they were.
// The width is copied first, since glyph() may hand back the same record and comparing that with
// itself would prove nothing.
TEST_F(qocDrawFontVectTest, StaffHeightOfZeroOrBelowKeepsTheSize) {
  qoGlyphMetrics* before = font.glyph(60);
  ASSERT_NE(nullptr, before);
  const int width = before->boxWidth;
  EXPECT_FALSE(font.setSize(qocScaledSize(16, 16, 1.0, 1.0), 0.0));
  EXPECT_FALSE(font.setSize(qocScaledSize(16, 16, 1.0, 1.0), -3.0));
  EXPECT_EQ(8, font.size.x);
  EXPECT_DOUBLE_EQ(2.1166666666666667, font.size.sy);
  EXPECT_EQ(width, font.glyph(60)->boxWidth);
}

// Both codes are italic glyph 71; 128 is built at three quarters of the step, 8 * 3 / 4 = 6, with
// sx 6 / 4 = 1.5.
TEST_F(qocDrawFontVectTest, ItalicGAtFullAndThreeQuarterSize) {
  expectSameMetrics(made(&font.italic, 71, qocScaledSize(8, 8, 2.0, 1.0)), *font.glyph(100), 100);
  expectSameMetrics(made(&font.italic, 71, qocScaledSize(6, 6, 1.5, 1.0)), *font.glyph(128), 128);
  EXPECT_LT(font.glyph(128)->boxHeight, font.glyph(100)->boxHeight);
  EXPECT_GT(font.glyph(128)->boxHeight, 0);
}

// Two runs are measured together into one record, figure first and full stop second, at the
// three-quarter step of 6. Code 178 is the figure 1 and code 186 the letter n.
TEST_F(qocDrawFontVectTest, VoltaNumbersAreTheSigFigureAndAFullStop) {
  const qocScaledSize small(6, 6, 1.5, 1.0);
  qocTextRun one[2] = {qocTextRun(&font.sig, "1", 37), qocTextRun(&font.sig, ".", 36)};
  qocTextRun n[2] = {qocTextRun(&font.sig, "n", 108), qocTextRun(&font.sig, ".", 36)};
  qoGlyphMetrics expected1, expectedN;
  font.measureRuns(&expected1, small, one, 2);
  font.measureRuns(&expectedN, small, n, 2);
  expectSameMetrics(expected1, *font.glyph(178), 178);
  expectSameMetrics(expectedN, *font.glyph(186), 186);
  // The full stop widens the cell beyond the figure alone.
  EXPECT_GT(font.glyph(178)->boxWidth, made(&font.sig, 12, small).boxWidth);
}

// The record takes its metrics from the frame alone, sig glyph 1, while the outline holds the
// contours of frame and letter together. The contour sum would fail if the second glyph replaced
// the first. The half size halves the step to 4 but keeps sx at 2.0.
TEST_F(qocDrawFontVectTest, FramedNIsTheFrameWithSigGlyphTwoInside) {
  const qocScaledSize half(4, 4, 2.0, 1.0);
  qoGlyphMetrics* g = font.glyph(202);
  expectSameMetrics(made(&font.sig, 1, half), *g, 202);
  qoOutline frame, inner;
  font.sig.glyph(1)->buildOutline(frame, 4, 4, 8);
  font.sig.glyph(2)->buildOutline(inner, 4, 4, 8);
  qoGlyphMetrics record;
  qoOutline built;
  ASSERT_TRUE(font.makeFramedGlyph(&record, &built, half, 'n'));
  EXPECT_EQ(frame.contours.count() + inner.contours.count(), built.contours.count());
}

// Only full-size placeholders are listed; code 148 is also one, but the catalogue gives it
// three-quarter size. The final check makes sure the comparisons were not between empty records.
TEST_F(qocDrawFontVectTest, PlaceholderCodesBuildMusicGlyphZero) {
  const qoGlyphMetrics zero = made(&font.music, 0, font.size);
  for (int code : {0, 5, 49, 177, 345, 352}) expectSameMetrics(zero, *font.glyph(code), code);
  EXPECT_GT(zero.boxWidth, 0);
}

// In the first loop odd codes are compared with 303 and even ones with 304, for example 306 with
// 303 + 3 % 2 = 304. The second pairs 232 to 234 with 235 to 237.
TEST_F(qocDrawFontVectTest, CodesSharingAFormBuildIdenticalGlyphs) {
  for (int code = 305; code <= 310; ++code)
    expectSameMetrics(*font.glyph(303 + (code - 303) % 2), *font.glyph(code), code);
  for (int code = 232; code <= 234; ++code)
    expectSameMetrics(*font.glyph(code), *font.glyph(code + 3), code);
}

// The whole text must exceed the word "Repeat" by more than three steps, 24 at step 8, so a record
// covering only the first word fails.
TEST_F(qocDrawFontVectTest, RepeatAndFadeOutIsOneRecordOverTheWholeText) {
  qoGlyphMetrics* whole = font.glyph(344);
  qoGlyphMetrics repeat;
  qocTextRun run(&font.italic, "Repeat");
  font.measureRuns(&repeat, font.size, &run, 1);
  EXPECT_GT(whole->boxWidth, repeat.boxWidth + 3 * font.size.x);
  EXPECT_GE(whole->boxHeight, repeat.boxHeight);
}

// The box is measured whatever the alignment, but contours are not added for the value 12. A width
// above 0 is therefore no proof that a run leaves ink.
TEST_F(qocDrawFontVectTest, RunWithAnotherAlignmentIsMeasuredButNotDrawn) {
  qocTextRun run(&font.roman, "AB");
  run.align = 12;
  qoGlyphMetrics g;
  qoOutline outline;
  font.buildRuns(&g, &outline, font.size, &run, 1);
  EXPECT_GT(g.boxWidth, 0);
  EXPECT_EQ(0, outline.contours.count());
}

TEST_F(qocDrawFontVectTest, MissingIndexGivesAnEmptyGlyph) {
  qoGlyphMetrics g;
  qoOutline outline;
  // The outline starts with a rectangle in it, so the last check shows that a failed makeGlyph
  // also empties what the caller passed in.
  outline.addRect(0, 0, 4, 4);
  EXPECT_FALSE(font.makeGlyph(&g, &outline, font.size, &font.sig, 5000));
  EXPECT_EQ(0, g.boxWidth);
  EXPECT_EQ(0, g.mapWidth);
  EXPECT_EQ(0, outline.contours.count());
}

// The last drawGlyph argument is a percentage, with 0 meaning unscaled. Ink shrinks with the area,
// 0.75 * 0.75 = 0.56, so the bounds of 40 and 70 percent leave room for pixel rounding.
TEST_F(qocDrawFontVectTest, ScaledDrawingKeepsTheCentreAndShrinksTheInk) {
  qoBitmap full, small;
  ASSERT_TRUE(full.create(200, 200));
  ASSERT_TRUE(small.create(200, 200));
  full.clear(RGB(255, 255, 255));
  small.clear(RGB(255, 255, 255));
  qoGlyphMetrics* head = font.glyph(20);
  EXPECT_TRUE(font.drawGlyph(&full, 100, 100, head, 0, 4, 4, 0));
  EXPECT_TRUE(font.drawGlyph(&small, 100, 100, head, 0, 4, 4, 75));
  const int a = inkCount(full);
  const int b = inkCount(small);
  EXPECT_GT(a, 50);
  EXPECT_LT(b, a * 7 / 10);
  EXPECT_GT(b, a * 4 / 10);
}

// The offsets 300 and 400 give a length of exactly 500. The count is truncated and the remainder
// split evenly between both ends: a period of 12 would give 41 waves, 492 long, and a margin of 4.
TEST_F(qocDrawFontVectTest, WavyLineFitsWholePeriods) {
  qoDPoint a1, a2;
  int count = 0;
  double length = 0, period = 0, margin = 0;
  ASSERT_TRUE(font.waveMetrics(a1, a2, count, length, period, margin, 0, 0, 300, 400));
  EXPECT_DOUBLE_EQ(500.0, length);
  EXPECT_GT(period, 0.0);
  EXPECT_EQ((int)(500.0 / period), count);
  EXPECT_NEAR((500.0 - count * period) / 2.0, margin, 1e-9);
}

// The glissando's wave segments 238 + k print as the family's wave turned
// to k x 11.25 degrees (0 down, 90 left): anchors one period apart along
// that direction, the horizontal one (246) the wave itself, left to right.
TEST_F(qocDrawFontVectTest, WaveSegmentsPrintAlongTheirSixteenDirections) {
  const double pi = 3.14159265358979323846;
  // The music family's wave (glyph 59 of the family, not code 59).
  const qoGlyphMetrics made59 = made(&font.music, 59, font.size);
  const qoGlyphMetrics* wave = &made59;
  const double period = std::hypot(wave->anchor2.x - wave->anchor1.x,
                                   wave->anchor2.y - wave->anchor1.y);
  ASSERT_GT(period, 4.0);
  for (int k = 0; k < 16; ++k) {
    const qoGlyphMetrics* g = font.glyph(238 + k);
    const double dx = g->anchor2.x - g->anchor1.x;
    const double dy = g->anchor2.y - g->anchor1.y;
    EXPECT_NEAR(period, std::hypot(dx, dy), 1.5) << "segment " << 238 + k;
    const double a = k * 11.25 * pi / 180.0;
    // The direction at angle a is (-sin a, cos a), so this is the sine of the deviation from it.
    // The limit of 6 degrees rejects a neighbouring segment, 11.25 degrees away. The absolute
    // value ignores which way the anchors run, hence the separate left-to-right check on 246.
    const double cross = std::fabs(dx * std::cos(a) + dy * std::sin(a)) / std::hypot(dx, dy);
    EXPECT_LT(cross, std::sin(6.0 * pi / 180.0)) << "segment " << 238 + k;
    EXPECT_GT(g->boxWidth + g->boxHeight, 0) << "segment " << 238 + k;
  }
  const qoGlyphMetrics* flat = font.glyph(246);
  EXPECT_GT(flat->anchor2.x, flat->anchor1.x);
  EXPECT_NEAR(wave->boxWidth, flat->boxWidth, 1);
  EXPECT_NEAR(wave->boxHeight, flat->boxHeight, 1);
  // The vertical one is the wave standing up: as high as the flat one is wide.
  EXPECT_NEAR(flat->boxWidth, font.glyph(238)->boxHeight, 1);
}

// Drawing and building report failure instead of needing a loaded family. The hand-made record
// carries code 60, which has a music glyph, so the refusal comes from the missing load and not
// from the code.
TEST(qocDrawFontVect, NothingIsBuiltOrDrawnBeforeLoad) {
  qocDrawFontVect font;
  EXPECT_EQ(2, font.kind);
  // The base's 4 x 4 step until the first setSize.
  EXPECT_EQ(4, font.unitWidth());
  // Before a load every code answers an empty record that draws nothing.
  ASSERT_NE(nullptr, font.glyph(60));
  EXPECT_EQ(0, font.glyph(60)->boxWidth);
  qoGlyphMetrics g;
  g.glyphIndex = 60;
  EXPECT_FALSE(font.buildGlyph(&g));
  qoBitmap b;
  ASSERT_TRUE(b.create(40, 40));
  b.clear(RGB(255, 255, 255));
  EXPECT_FALSE(font.drawGlyph(&b, 20, 20, &g, 0, 4, 4, 0));
  EXPECT_FALSE(font.drawText(&b, 20, 20, qocScaledSize(8, 8, 2.0, 1.0), &font.roman, "A", 0, 4,
                             4));
  EXPECT_EQ(0, inkCount(b));
}

// After a failed load glyph() still answers a record that is not null, only empty, so callers can
// read its metrics without a check.
TEST(qocDrawFontVect, MissingFamilyFileFailsTheLoad) {
  qocNotationFontSet set;
  set.setDefaults("Z:\\nonexistent-folder");
  qocDrawFontVect font;
  EXPECT_FALSE(font.load(set));
  EXPECT_FALSE(font.loaded());
  ASSERT_NE(nullptr, font.glyph(60));
  EXPECT_EQ(0, font.glyph(60)->boxWidth);
}

// Names the donor fonts' licences reserve; none may reach our files.
TEST(qocDrawFontVectFiles, NoReservedFontNameAndTheLicenceIsStaged) {
  const std::string folder = fontFolder();
  if (folder.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  // These must be lower case, because the file bytes are lowered before the search.
  const char* const names[] = {"emmentaler", "feta", "liberation", "arimo", "tinos", "cousine"};
  const char* const files[] = {"dwk-music-normal.qvf", "dwk-roman.qvf", "dwk-roman-italic.qvf",
                               "dwk-sans.qvf", "dwk-sig.qvf", "dwk-tempo.qvf", "dwk-draw.qvf",
                               "default.qovfont", "qomva.qbf"};
  for (const char* f : files) {
    // Binary mode keeps the C runtime from translating line ends or stopping at a Ctrl-Z byte, so
    // the whole file is searched.
    FILE* file = fopen((folder + "\\" + f).c_str(), "rb");
    ASSERT_NE(nullptr, file) << f;
    std::string bytes;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    fclose(file);
    // tolower is only defined for unsigned char values and EOF, so bytes from 128 up need the
    // cast.
    for (char& c : bytes) c = (char)tolower((unsigned char)c);
    for (const char* name : names) EXPECT_EQ(std::string::npos, bytes.find(name)) << f << name;
  }
  FILE* ofl = fopen((folder + "\\OFL.txt").c_str(), "rb");
  ASSERT_NE(nullptr, ofl);
  // Only the first 8192 bytes are read, and the text is cut to what fread delivered, so the
  // licence title must stand within that part.
  std::string text(8192, '\0');
  text.resize(fread(&text[0], 1, text.size(), ofl));
  fclose(ofl);
  EXPECT_NE(std::string::npos, text.find("SIL OPEN FONT LICENSE Version 1.1"));
}

}  // namespace
