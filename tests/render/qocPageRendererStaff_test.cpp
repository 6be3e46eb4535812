// Staff rows, staff lines, bar lines, repeat dots, row labels and region
// brackets of the page renderer, on the screen font (thin bar line 1,
// medium 2, thick 3, gap 2, repeat-dot distance 3, staff line 1, 4 x 4
// grid).
#include <gtest/gtest.h>

#include <vector>

#include "qoGlyphMetrics.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocPageRendererTestEnv.h"
#include "qocPartBar.h"
#include "qocPartDrum.h"

namespace {

// Checks pixel by pixel how the page renderer draws staff rows and their parts. Some tests call
// one drawing method at fixed coordinates; the others build a score, draw a row with drawStaffRow
// and take the expected places from the layout of its bars and parts. SetUp first pins the font's
// widths, since the expected columns and rows are written out as numbers. Results are read back as
// fully inked rows or columns, ink boxes and pixel counts, so a surface used for several drawings
// is cleared to the desk colour wherever older ink would disturb the next check.
class qocPageRendererStaffTest : public qocPageRendererTestEnv {
protected:
  // A skip in the base fixture ends only the base's own SetUp, so this one has to return by itself
  // before it reads the font.
  void SetUp() override {
    qocPageRendererTestEnv::SetUp();
    if (IsSkipped()) return;
    // The tables below are written for the screen font's values.
    ASSERT_EQ(1, font.barlineWidth);
    ASSERT_EQ(2, font.heavyBarlineWidth);
    ASSERT_EQ(3, font.thickBarlineWidth);
    ASSERT_EQ(2, font.barlineGap);
    ASSERT_EQ(3, font.repeatDotOffset);
    ASSERT_EQ(1, font.staffLineWidth);
    // The staff tables rest on this grid: neighbouring staff lines are two units apart, 2 * 4 = 8
    // pixels, as in 84, 92, 100.
    ASSERT_EQ(4, font.unitWidth());
    ASSERT_EQ(4, font.unitHeight());
  }
  // Samples every third column of every third row, about a ninth of the surface. Whatever covers 3
  // x 3 pixels or more is sure to hit a sample.
  std::vector<COLORREF> snapshot() {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kSurfaceHeight; y += 3)
      for (int x = 0; x < kSurfaceWidth; x += 3) pixels.push_back(pixel(x, y));
    return pixels;
  }
  // Passed to the single drawing methods. The tests of whole rows pass no ink but still compare
  // with this black, so the row has to come out black there as well.
  const COLORREF ink = RGB(0, 0, 0);
};

// The lines are centred on y = 100. An odd number puts one on it (100 - 16 = 84 up to 100 + 16 =
// 116); the six of style 3 leave it free between 96 and 104. Styles without lines still answer
// true.
TEST_F(qocPageRendererStaffTest, StaffStylesDrawFiveOneAndSixLines) {
  struct Case {
    int style;
    std::vector<int> rows;
  } cases[] = {{1, {84, 92, 100, 108, 116}},
               {2, {100}},
               {3, {80, 88, 96, 104, 112, 120}},
               {0, {}},
               {4, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    surface.clear(kDesk);
    EXPECT_TRUE(renderer.drawStaffByStyle(&surface, 20, 100, 200, c.style, &font, ink));
    EXPECT_EQ(c.rows, fullRows(20, 60, 200, 80, ink));
    // Each line is exactly the width long: nothing before or after it.
    EXPECT_EQ((int)c.rows.size() * 200, countColour(0, 0, 400, 200, ink));
  }
}

TEST_F(qocPageRendererStaffTest, WideBarLinesMakeStaffLinesReachUnderTheirOuterHalves) {
  font.barlineWidth = 3;
  EXPECT_TRUE(renderer.drawStaffLines(&surface, 20, 100, 200, 0, 0, false, &font, ink));
  EXPECT_EQ(std::vector<int>({100}), fullRows(19, 100, 203, 1, ink));
  EXPECT_EQ(kDesk, pixel(18, 100));
  EXPECT_EQ(kDesk, pixel(222, 100));
}

// The columns follow from the font's widths. Kind 2 at x = 50 has its thick line on 48..50, the
// gap on 46 and 47 and the thin line on 45; kind 3 is its mirror image. Kind 6 ends at 47, which
// leaves two columns free before x.
TEST_F(qocPageRendererStaffTest, BarLinesOfEveryKindStandAtTheirColumns) {
  const int x = 50, top = 20, bottom = 60;
  struct Case {
    int kind;
    std::vector<int> columns;
  } cases[] = {
      {0, {}},
      {1, {47, 50}},              // two thin lines, gap 2
      {2, {45, 48, 49, 50}},      // thin, then thick ending at x
      {3, {50, 51, 52, 55}},      // thick from x, then thin
      {4, {45, 48, 49, 50}},      // as kind 2
      {5, {50, 51}},              // one medium line from x
      {6, {46, 47}},              // one medium line before x
      {7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    surface.clear(kDesk);
    EXPECT_TRUE(renderer.drawBarLine(&surface, x, top, bottom, c.kind, &font, ink));
    EXPECT_EQ(c.columns, fullColumns(30, top, 40, bottom - top + 1, ink));
    // Both end rows belong to the line, so each column holds 60 - 20 + 1 = 41 pixels and kind 2
    // must give 4 * 41 = 164. The count also catches partial columns and lines that run past top
    // or bottom, which the column list alone would miss.
    EXPECT_EQ((int)c.columns.size() * (bottom - top + 1), countColour(0, 0, 120, 100, ink));
  }
}

TEST_F(qocPageRendererStaffTest, ThinLineIsOneColumnFromTopToBottom) {
  // From 10 to 20 with both ends included makes the 11 pixels counted below.
  EXPECT_TRUE(renderer.drawThinLine(&surface, 30, 10, 20, &font, ink));
  EXPECT_EQ(std::vector<int>({30}), fullColumns(20, 10, 20, 11, ink));
  EXPECT_EQ(11, countColour(0, 0, 60, 40, ink));
}

TEST_F(qocPageRendererStaffTest, RepeatDotsOnlyBesideKindsThreeToSix) {
  const int x = 100, y = 80;
  qoGlyphMetrics* dots = font.glyph(187);
  // The dots' centre is derived from the line's columns. Kind 3 passes thick 3, gap 2, thin 1 and
  // the dot distance 3, so 100 + 9 = 109. Kind 4 has its outermost column at 95 and kind 6 at 96,
  // and 3 to the left of these are 92 and 93. Kind 5 ends at 101, giving 104.
  struct Case {
    int kind;
    int dotsX;  // -1: no dots
  } cases[] = {{0, -1}, {1, -1}, {2, -1}, {3, 109}, {4, 92}, {5, 104}, {6, 93}, {7, -1}};
  qoBitmap reference(kSurfaceWidth, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    surface.clear(kDesk);
    EXPECT_TRUE(renderer.drawRepeatDots(&surface, x, y, c.kind, &font, ink));
    PixelBox found = inkBox(60, 40, 80, 80);
    if (c.dotsX < 0) {
      EXPECT_TRUE(found.empty());
      continue;
    }
    reference.clear(kDesk);
    // The expected box comes from the font's own drawing of the glyph, so the test checks where
    // the dots are placed and does not depend on their shape.
    font.drawGlyphCentred(&reference, c.dotsX, y, dots, (int)ink, 0);
    PixelBox expected = inkBoxOf(reference, 60, 40, 80, 80);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.left, found.left);
    EXPECT_EQ(expected.right, found.right);
    EXPECT_EQ(expected.top, found.top);
    EXPECT_EQ(expected.bottom, found.bottom);
    // Two dots, one over the other around the middle line.
    EXPECT_LT(found.top, y);
    EXPECT_GT(found.bottom, y);
  }
}

TEST_F(qocPageRendererStaffTest, RowDrawsBarLinesAndDotsAtTheBarEdgesOverTheStaff) {
  buildScore(1, 3, 20);
  // A middle bar is used so that a neighbour's bar line meets each of its edges and the overlap is
  // tested too.
  qocBar* bar = score->bars.get(2);
  bar->leftBarLine = 3;
  bar->rightBarLine = 4;
  ASSERT_TRUE(renderer.drawStaffRow(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, 0,
                                    score->bars.count() - 1, nullptr, &data, &font));
  qocPart* part = score->shownParts.get(0);
  int top = part->topLineA, bottom = part->bottomLineA, centre = part->staffTopA;
  int left = bar->layoutXStart, right = bar->layoutXStart + bar->layoutWidth;
  // The thick-thin opening; bar 1's own thin right line stands on the same x.
  EXPECT_EQ(std::vector<int>({left, left + 1, left + 2, left + 5}),
            fullColumns(left - 6, top, 14, bottom - top + 1, ink));
  // The thin-thick closing over the normal bar's thin line.
  EXPECT_EQ(std::vector<int>({right - 5, right - 2, right - 1, right}),
            fullColumns(right - 10, top, 14, bottom - top + 1, ink));
  // Nothing above or below the staff.
  EXPECT_EQ(0, countColour(left - 6, top - 8, 14, 7, ink));
  // The dots right of the opening and left of the closing.
  EXPECT_FALSE(inkBox(left + 6, centre - 6, 6, 12).empty());
  // Kind 4 centres its dots at right - 8. The box covers right - 11 to right - 6 and stops just
  // before the thin line at right - 5, so only dots can fill it.
  EXPECT_FALSE(inkBox(right - 11, centre - 6, 6, 12).empty());
  // A normal bar without repeats has no dots beside its lines.
  qocBar* plain = score->bars.get(1);
  // (The bar content's middle staff line runs between the two boxes.)
  EXPECT_TRUE(inkBox(plain->layoutXStart + 3, centre - 6, 10, 6).empty());
  EXPECT_TRUE(inkBox(plain->layoutXStart + 3, centre + 1, 10, 6).empty());
}

TEST_F(qocPageRendererStaffTest, ConductorRowStandsOnTheFirstShownStaff) {
  buildScore(2, 2, 20);
  qocBar* bar = score->bars.get(1);
  bar->rightBarLine = 1;
  // Row -1 asks for the conductor part, which has no staff of its own.
  ASSERT_TRUE(renderer.drawStaffRow(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, -1, 0,
                                    score->bars.count() - 1, nullptr, &data, &font));
  qocPart* first = score->shownParts.get(0);
  qocPart* second = score->shownParts.get(1);
  int right = bar->layoutXStart + bar->layoutWidth;
  EXPECT_EQ(std::vector<int>({right - 3, right}),
            fullColumns(right - 6, first->topLineA, 10, first->bottomLineA - first->topLineA + 1,
                        ink));
  EXPECT_TRUE(inkBox(right - 6, second->topLineA, 10, second->bottomLineA - second->topLineA)
                  .empty());
  // The conductor part has no label.
  EXPECT_TRUE(inkBox(0, first->topLineA - 10, score->bars.get(0)->layoutXStart - 2,
                     first->bottomLineA - first->topLineA + 20)
                  .empty());
}

TEST_F(qocPageRendererStaffTest, StaleRowsAndBarRangesDrawNothingAndAnswerFalse) {
  buildScore(2, 2, 20);
  int last = score->bars.count() - 1;
  std::vector<COLORREF> before = snapshot();
  // With two shown parts the valid rows are -1, 0 and 1, so 2 and -2 are the nearest wrong ones.
  // The bar ranges end too late, start too early or start after their end.
  struct Case {
    int row, first, last;
  } cases[] = {{2, 0, last}, {-2, 0, last}, {0, 0, last + 1}, {0, -1, last}, {0, 3, 2}};
  for (const Case& c : cases) {
    EXPECT_FALSE(renderer.drawStaffRow(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, c.row,
                                       c.first, c.last, nullptr, &data, &font))
        << c.row << " " << c.first << ".." << c.last;
  }
  // One comparison is enough for all the cases, because nothing is cleared between them and stray
  // ink would still be there.
  EXPECT_EQ(before, snapshot());
}

TEST_F(qocPageRendererStaffTest, WithoutShownPartsTheConductorRowHasNoStaff) {
  buildScore(1, 1, 20);
  score->getPart(1)->shown = 0;
  // The list of shown parts is taken from the layout, so hiding the part has to be followed by a
  // new one. Row -1 is otherwise valid and fails here only for want of a staff to stand on.
  relayout();
  ASSERT_EQ(0, score->shownParts.count());
  EXPECT_FALSE(renderer.drawStaffRow(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, -1, 0,
                                     score->bars.count() - 1, nullptr, &data, &font));
}

TEST_F(qocPageRendererStaffTest, TwoRegionItemsDrawOpenCloseOpenClose) {
  buildScore(1, 2, 30);
  qocItemFactory* factory = qocItemFactory::instance();
  for (int position : {5, 12}) {
    qocItem* item = factory->createFromText("x");
    ASSERT_NE(nullptr, item);
    item->startPos = position;
    item->startRow = 0;
    ASSERT_TRUE(score->placeItem(1, 1, item));
    // The test still owns the item after placing it and deletes it here.
    delete item;
  }
  qocBar* bar = score->bars.get(1);
  qocPart* part = score->shownParts.get(0);
  ASSERT_TRUE(renderer.drawStaffRow(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, 0,
                                    score->bars.count() - 1, nullptr, &data, &font));
  int u = 4, v = 4;
  // The first region opens at 5 and closes at 11, one position before the second opens at 12; the
  // second closes 3 units before the bar's end. In pixels from X these are 20, 44, 48 and W - 12.
  // The search starts at X + 1 and is W - 2 wide to keep the bar lines out.
  int X = bar->layoutXStart, W = bar->layoutWidth;
  int top = part->topLineA, bottom = part->bottomLineA;
  // Vertical strokes over the staff and one row beyond it.
  EXPECT_EQ(std::vector<int>({X + 5 * u, X + 11 * u, X + 12 * u, X + W - 3 * u}),
            fullColumns(X + 1, top - v, W - 2, bottom - top + 2 * v + 1, ink));
  // Openings slant right, closings left, at both ends.
  for (int y : {top - 2 * v, bottom + 2 * v}) {
    // The slanted ends lie two units beyond the staff, past the vertical strokes, and are tested
    // one unit to the side of their stroke.
    EXPECT_EQ(ink, pixel(X + 5 * u + u, y)) << y;
    EXPECT_EQ(ink, pixel(X + 12 * u + u, y)) << y;
    EXPECT_EQ(ink, pixel(X + 11 * u - u, y)) << y;
    EXPECT_EQ(ink, pixel(X + W - 3 * u - u, y)) << y;
  }
}

// Without a text the mark is left out as well, and the call still answers true. The surface needs
// no clearing between the two cases since neither may leave ink.
TEST_F(qocPageRendererStaffTest, AnEmptyLabelDrawsNothingMarkedOrNot) {
  buildScore(1, 1, 20);
  qocPart* part = score->shownParts.get(0);
  part->name = "";
  part->shortName = "";
  for (unsigned char marked : {0, 1}) {
    EXPECT_TRUE(renderer.drawRowLabel(&surface, 200, 100, part, 1, 1, marked, &data, &font));
    EXPECT_TRUE(inkBox(0, 0, 400, 200).empty());
  }
}

TEST_F(qocPageRendererStaffTest, LabelsStandRightAlignedOrBeforeTheirMark) {
  buildScore(1, 1, 20);
  qocPart* part = score->shownParts.get(0);
  part->name = "Flute";
  EXPECT_TRUE(renderer.drawRowLabel(&surface, 200, 100, part, 1, 1, 0, &data, &font));
  PixelBox plain = inkBox(0, 50, 300, 100);
  ASSERT_FALSE(plain.empty());
  // The label's right edge is x - 2 = 198. Four columns of play allow for the blank space a last
  // letter may have on its right.
  EXPECT_LE(plain.right, 198);
  EXPECT_GE(plain.right, 194);
  EXPECT_NEAR(100, (plain.top + plain.bottom) / 2.0, 4.0);

  surface.clear(kDesk);
  EXPECT_TRUE(renderer.drawRowLabel(&surface, 200, 100, part, 1, 1, 1, &data, &font));
  PixelBox marked = inkBox(0, 50, 300, 100);
  ASSERT_FALSE(marked.empty());
  // The text moves left by its mark; the mark is a small triangle, apex up.
  PixelBox text = inkBox(0, 50, 190, 100);
  EXPECT_LE(text.right, 190);
  // The search for the text ends at column 189. Equal widths therefore show that the text was
  // moved as a whole and that nothing of it reaches into the mark's columns.
  EXPECT_EQ(plain.width(), text.width());
  PixelBox mark = inkBox(191, 50, 20, 100);
  EXPECT_EQ(7, mark.width());
  EXPECT_EQ(4, mark.height());
  // Seven columns centred on 195 are 192..198, so the mark ends at x - 2 just as a plain label
  // does. Its rows widen from one pixel at the top to seven at the base.
  EXPECT_EQ(195, (mark.left + mark.right) / 2);
  EXPECT_EQ(1, countColour(191, mark.top, 20, 1, data.inkColour));
  EXPECT_EQ(7, countColour(191, mark.bottom, 20, 1, data.inkColour));
}

TEST_F(qocPageRendererStaffTest, TheFirstRowLabelOfANormalPartIsMarked) {
  buildScore(1, 2, 20);
  qocPart* part = score->shownParts.get(0);
  part->name = "Flute";
  int x = score->bars.get(0)->layoutXStart - score->bracketColumnWidth;
  ASSERT_TRUE(renderer.drawStaffRow(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, 0,
                                    score->bars.count() - 1, nullptr, &data, &font));
  // The box is exactly the mark's columns, x - 8 to x - 2, so a width of 7 means that it is filled
  // from side to side.
  PixelBox mark = inkBox(x - 8, part->staffTopA - 12, 7, 24);
  EXPECT_EQ(7, mark.width());
  EXPECT_EQ(4, mark.height());
  // From a later bar on the label is plain, right-aligned at x - 2.
  surface.clear(kDesk);
  // The label stands before the first bar drawn, so its x has to be taken anew from bar 1.
  int x1 = score->bars.get(1)->layoutXStart - score->bracketColumnWidth;
  ASSERT_TRUE(renderer.drawStaffRow(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, 1,
                                    score->bars.count() - 1, nullptr, &data, &font));
  PixelBox label = inkBox(x1 - 120, part->staffTopA - 12, 120, 24);
  ASSERT_FALSE(label.empty());
  EXPECT_LE(label.right, x1 - 2);
  EXPECT_GE(label.right, x1 - 6);
}

TEST_F(qocPageRendererStaffTest, ADrumPartIsMarkedOnlyWithoutDrumEntries) {
  ASSERT_NE(nullptr, score->appendPart(1));
  qocPartDrum* drums = dynamic_cast<qocPartDrum*>(score->appendPart(3));
  ASSERT_NE(nullptr, drums);
  ASSERT_GT(drums->drumCount(), 0);
  drums->name = "Drums";
  ASSERT_TRUE(score->insertSection(0, 20, 1));
  // This score is put together by hand, so it must be laid out before the bar and staff positions
  // below are read.
  relayout();
  int x = score->bars.get(0)->layoutXStart - score->bracketColumnWidth;
  // The case with drums has to come first, because the other one empties the part's drum list for
  // good.
  for (bool withDrums : {true, false}) {
    SCOPED_TRACE(withDrums);
    if (!withDrums) {
      ASSERT_TRUE(drums->drums.deleteAll());
    }
    surface.clear(kDesk);
    // Row 0 is expected to be the drum part, although it was appended second.
    ASSERT_TRUE(renderer.drawStaffRow(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, 0,
                                      score->bars.count() - 1, nullptr, &data, &font));
    PixelBox mark = inkBox(x - 8, drums->staffTopA - 12, 7, 24);
    if (withDrums) {
      // A plain label ends left of x - 2, where the mark's base would reach.
      EXPECT_FALSE(inkBox(x - 40, drums->staffTopA - 12, 38, 24).empty());
      EXPECT_TRUE(inkBox(x - 2, drums->staffTopA - 12, 1, 24).empty());
    } else {
      EXPECT_EQ(7, mark.width());
      EXPECT_EQ(4, mark.height());
    }
  }
}

}  // namespace
