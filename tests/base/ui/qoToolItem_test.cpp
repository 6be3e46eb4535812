/*
 * Checks the items a tool frame can hold: the plain base item, the icon and the page counter. An
 * icon finds its picture in the sheet of its registry and centres it in its box; the counter keeps
 * a page within a page count, turns both into text and sizes itself to that text in measure. Most
 * items are set up by hand without a frame, so their fields are written directly, and drawing is
 * judged by reading pixels back.
 */
#include "qoToolItem.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "qoBitmapTestUtil.h"
#include "qoToolData.h"
#include "qoToolFrame.h"
#include "qoToolTestUtil.h"

namespace {

// The three channels differ, so a mix-up of red and blue would be noticed; a pixel that still has
// this colour was not drawn on.
const Rgb background{10, 20, 30};

// Splits a Win32 colour value into channels, so that the sheet's mark colours can be compared with
// pixels read back.
Rgb rgbOf(COLORREF c) {
  return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)};
}

TEST(qoToolItem, DefaultsOfTheKinds) {
  qoToolItem item;
  EXPECT_EQ(item.kind, 0);
  EXPECT_EQ(item.id, 0);
  EXPECT_EQ(item.text.length(), 0);
  EXPECT_EQ(item.position.x, 0);
  EXPECT_EQ(item.position.y, 0);
  EXPECT_EQ(item.size.width, 0);
  EXPECT_EQ(item.size.height, 0);
  EXPECT_EQ(item.registry, nullptr);
  EXPECT_EQ(item.frame, nullptr);

  qoToolIcon icon;
  EXPECT_EQ(icon.kind, 1);
  EXPECT_EQ(icon.iconIndex, 0);

  qoToolPageCounter counter;
  EXPECT_EQ(counter.kind, 2);
  EXPECT_EQ(counter.page, 0);
  EXPECT_EQ(counter.pageCount, 0);
  EXPECT_EQ(counter.margin, 1);
}

TEST(qoToolItem, BaseMeasuresAndDrawsNothing) {
  qoBitmap target(40, 40);
  fillAll(target, background);
  qoToolItem item;
  // A size other than 0 is needed here: it would show a measure that resets the box, and it gives
  // draw an area to paint.
  item.size.set(24, 24);
  EXPECT_TRUE(item.measure(target));
  EXPECT_TRUE(item.draw(target, 0, 0));
  EXPECT_EQ(item.size.width, 24);
  EXPECT_EQ(item.size.height, 24);
  EXPECT_EQ(pixelAt(target, 12, 12), background);
}

// ---- icon cells ----

struct CellCase {
  int iconIndex;
  int column, row;  // the sheet cell expected, -1 for none
};

class qoToolIconCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(qoToolIconCell, DrawsTheCellOfItsIndexWithWhiteLeftOut) {
  const CellCase& c = GetParam();
  qoToolData data;
  sheetWithMarks(data.icons);
  qoToolIcon icon;
  // The icon reaches the sheet through the registry alone; no frame is needed to draw it.
  icon.registry = &data;
  icon.iconIndex = c.iconIndex;
  // The box is as large as a cell, so centring adds nothing and the cell lands exactly at (20,
  // 10).
  icon.size.set(24, 24);
  qoBitmap target(60, 60);
  fillAll(target, background);

  EXPECT_TRUE(icon.draw(target, 20, 10));

  // The mark lies at (7, 7) of the cell; the rest of the cell is white and
  // left out.
  if (c.column >= 0) {
    // First and last pixel of the mark: 20 + 7 = 27 and 10 + 7 = 17, then 9 further each way. For
    // index 17 the expected colour is that of cell 1 * 16 + 1.
    EXPECT_EQ(pixelAt(target, 27, 17), rgbOf(markColour(c.row * 16 + c.column)));
    EXPECT_EQ(pixelAt(target, 36, 26), rgbOf(markColour(c.row * 16 + c.column)));
  } else {
    EXPECT_EQ(pixelAt(target, 27, 17), background);
  }
  // Two opposite corners of the cell and the pixel just past the mark are white in the sheet, so
  // the ground must show through.
  EXPECT_EQ(pixelAt(target, 20, 10), background);
  EXPECT_EQ(pixelAt(target, 43, 33), background);
  EXPECT_EQ(pixelAt(target, 37, 27), background);
}

// Division and remainder truncate toward zero, so a negative index names a
// cell outside the sheet and nothing is drawn.
INSTANTIATE_TEST_SUITE_P(Indexes, qoToolIconCell,
                         ::testing::Values(CellCase{0, 0, 0}, CellCase{5, 5, 0},
                                           CellCase{15, 15, 0}, CellCase{16, 0, 1},
                                           CellCase{17, 1, 1}, CellCase{31, 15, 1},
                                           CellCase{32, -1, -1}, CellCase{-1, -1, -1},
                                           CellCase{-17, -1, -1}));

struct CentreCase {
  int width, height;
  int markX, markY;  // where the cell's mark starts in the target
};

class qoToolIconCentre : public ::testing::TestWithParam<CentreCase> {};

TEST_P(qoToolIconCentre, CellIsCentredInTheItemBox) {
  const CentreCase& c = GetParam();
  qoToolData data;
  sheetWithMarks(data.icons);
  qoToolIcon icon;
  icon.registry = &data;
  icon.iconIndex = 3;
  icon.size.set(c.width, c.height);
  qoBitmap target(80, 80);
  fillAll(target, background);

  icon.draw(target, 20, 20);

  // The five points pin down the mark exactly: its first pixel, the neighbours to the left and
  // above, its last pixel and the one after that. A cell shifted by one pixel fails at least one
  // of them. A box 30 wide, for example, gives 20 + 3 + 7 = 30.
  EXPECT_EQ(pixelAt(target, c.markX, c.markY), rgbOf(markColour(3)));
  EXPECT_EQ(pixelAt(target, c.markX - 1, c.markY), background);
  EXPECT_EQ(pixelAt(target, c.markX, c.markY - 1), background);
  EXPECT_EQ(pixelAt(target, c.markX + 9, c.markY + 9), rgbOf(markColour(3)));
  EXPECT_EQ(pixelAt(target, c.markX + 10, c.markY + 10), background);
}

// The cell lands at (size - 24) / 2, truncated toward zero: 0 for 24, 3
// for 30 and 31, -2 for 20 and 19, 8 for 40; its mark 7 pixels further.
INSTANTIATE_TEST_SUITE_P(Boxes, qoToolIconCentre,
                         ::testing::Values(CentreCase{24, 24, 27, 27}, CentreCase{30, 24, 30, 27},
                                           CentreCase{31, 31, 30, 30}, CentreCase{20, 19, 25, 25},
                                           CentreCase{24, 40, 27, 35}));

TEST(qoToolIcon, WithoutARegistryDrawsNothingAndAnswersFalse) {
  qoToolIcon icon;
  icon.size.set(24, 24);
  qoBitmap target(30, 30);
  fillAll(target, background);
  // Without a registry there is no sheet to copy from. The call answers false, and the loop below
  // checks that no pixel changed.
  EXPECT_FALSE(icon.draw(target, 0, 0));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(pixelAt(target, x, y), background) << x << "," << y;
}

// ---- page counter ----

struct TextCase {
  int page, pageCount;
  const char* text;
};

class qoToolPageCounterText : public ::testing::TestWithParam<TextCase> {};

// The text shows the page counted from 1, so page 2 of 5 reads 3/5. A count of 0 or less gives a
// dash.
TEST_P(qoToolPageCounterText, ShowsPageOfCountOrADash) {
  qoToolPageCounter counter;
  counter.page = GetParam().page;
  counter.pageCount = GetParam().pageCount;
  // Turned into a string, so that the characters are compared and not two pointers.
  EXPECT_EQ(std::string(counter.counterText().text()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counts, qoToolPageCounterText,
                         ::testing::Values(TextCase{0, 0, "-"}, TextCase{2, 5, "3/5"},
                                           TextCase{0, 1, "1/1"}, TextCase{4, -3, "-"},
                                           TextCase{11, 12, "12/12"}));

// First and Last take no argument; their cases carry a 0 that is not used.
enum Op { SetCount, First, Last, Step };

struct RuleCase {
  const char* name;
  int page, pageCount;
  Op op;
  int arg;
  bool answer;
  int pageAfter, countAfter;
};

class qoToolPageCounterRule : public ::testing::TestWithParam<RuleCase> {};

// The start state is written straight into the fields, so each case tests one call alone. The
// answer tells whether page or count changed, not whether the call was allowed: a step on the last
// page is accepted and answers false.
TEST_P(qoToolPageCounterRule, KeepsThePageInRangeAndReportsChanges) {
  const RuleCase& c = GetParam();
  qoToolPageCounter counter;
  counter.page = c.page;
  counter.pageCount = c.pageCount;
  bool answer = false;
  switch (c.op) {
    case SetCount: answer = counter.setPageCount(c.arg); break;
    case First: answer = counter.firstPage(); break;
    case Last: answer = counter.lastPage(); break;
    case Step: answer = counter.stepPage(c.arg); break;
  }
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(counter.page, c.pageAfter);
  EXPECT_EQ(counter.pageCount, c.countAfter);
}

// The page stays between 0 and count - 1: page 4 of 5 becomes page 2 when the count drops to 3.
// Without pages the page is 0, yet a negative count is stored as given. In the huge step, 1 +
// INT_MAX does not fit in an int, and the page must still stop at 4 instead of wrapping to a
// negative value.
INSTANTIATE_TEST_SUITE_P(
    Rules, qoToolPageCounterRule,
    ::testing::Values(
        RuleCase{"FewerPagesPullThePageBack", 4, 5, SetCount, 3, true, 2, 3},
        RuleCase{"SameCountIsNoChange", 4, 5, SetCount, 5, false, 4, 5},
        RuleCase{"MorePagesKeepThePage", 1, 5, SetCount, 9, true, 1, 9},
        RuleCase{"NoPagesMeansPageZero", 3, 5, SetCount, 0, true, 0, 0},
        RuleCase{"NegativeCountMeansPageZero", 3, 5, SetCount, -2, true, 0, -2},
        RuleCase{"FirstFromAPage", 3, 5, First, 0, true, 0, 5},
        RuleCase{"FirstOnTheFirst", 0, 5, First, 0, false, 0, 5},
        RuleCase{"LastFromAPage", 1, 5, Last, 0, true, 4, 5},
        RuleCase{"LastOnTheLast", 4, 5, Last, 0, false, 4, 5},
        RuleCase{"LastWithoutPages", 0, 0, Last, 0, false, 0, 0},
        RuleCase{"StepStopsAtTheLastPage", 0, 5, Step, 10, true, 4, 5},
        RuleCase{"StepStopsAtTheFirstPage", 3, 5, Step, -10, true, 0, 5},
        RuleCase{"StepBack", 3, 5, Step, -2, true, 1, 5},
        RuleCase{"StepPastTheEndIsNoChange", 4, 5, Step, 1, false, 4, 5},
        RuleCase{"StepBeforeTheStartIsNoChange", 0, 5, Step, -1, false, 0, 5},
        RuleCase{"StepWithoutPages", 0, 0, Step, 1, false, 0, 0},
        RuleCase{"HugeStepDoesNotWrap", 1, 5, Step, INT_MAX, true, 4, 5},
        RuleCase{"HugeStepBackDoesNotWrap", 3, 5, Step, INT_MIN, true, 0, 5}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// The font the counter uses, selected on target, and the size of text in it.
qoSize counterTextSize(qoBitmap& target, const char* text) {
  target.setFontFace("ＭＳ ゴシック", 12, 0, 0, 1);
  qoSize size = target.textSize(text);
  // Released at once, so the target is handed to the counter without a font and a later check for
  // a null font is meaningful.
  target.releaseFont();
  return size;
}

TEST(qoToolPageCounter, MeasureFitsTheTextAndTheMargins) {
  qoBitmap target(100, 40);
  qoSize text = counterTextSize(target, "3/5");
  // A width of 0 would mean that the font or the measuring failed, and the sums below would then
  // prove little.
  ASSERT_GT(text.width, 0);

  qoToolPageCounter counter;
  counter.size.set(24, 24);
  counter.page = 2;
  counter.pageCount = 5;
  EXPECT_TRUE(counter.measure(target));
  // The margin of 1 counts on both sides, hence 2 here and 10 for a margin of 5. The height keeps
  // the value set before.
  EXPECT_EQ(counter.size.width, text.width + 2);
  EXPECT_EQ(counter.size.height, 24);
  // The font is released again.
  EXPECT_EQ(target.font(), nullptr);

  counter.margin = 5;
  counter.measure(target);
  EXPECT_EQ(counter.size.width, text.width + 10);
}

TEST(qoToolPageCounter, MeasureFollowsTheText) {
  qoBitmap target(100, 40);
  qoToolPageCounter counter;
  counter.measure(target);
  EXPECT_EQ(counter.size.width, counterTextSize(target, "-").width + 2);
  counter.setPageCount(120);
  // With 120 pages the last page is number 119 inside, shown as 120/120.
  counter.lastPage();
  // The width is taken anew from the current text, so measure has to follow a change of page or
  // count before the size is used.
  counter.measure(target);
  EXPECT_EQ(counter.size.width, counterTextSize(target, "120/120").width + 2);
}

// The ink's bounding box on a white surface.
struct Ink {
  // The start values lie outside any surface, so the first inked pixel replaces them all. If
  // nothing is drawn, right stays at -1, which the tests check first.
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  // Numbers of pixels with more red than blue and the other way round; they tell the text colour
  // even where the edges of the letters are blended with white.
  int redder = 0, bluer = 0;
};

Ink inkOf(qoBitmap& target) {
  Ink ink;
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) {
      Rgb p = pixelAt(target, x, y);
      if (p == Rgb{255, 255, 255}) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x);
      ink.bottom = std::max(ink.bottom, y);
      if (p.r > p.b) ++ink.redder;
      if (p.b > p.r) ++ink.bluer;
    }
  }
  return ink;
}

TEST(qoToolPageCounter, DrawsItsTextCentredInTheFramesTextColour) {
  qoToolFrame frame;
  qoToolPageCounter* counter = new qoToolPageCounter();
  // The frame takes the counter over and deletes it, so it is made with new and not freed here.
  frame.addItem(3, "ページ数", counter);
  counter->setPageCount(5);
  counter->stepPage(2);

  for (COLORREF colour : {RGB(200, 0, 0), RGB(0, 0, 200)}) {
    // The colour changes after the counter was added, so the second round passes only if draw asks
    // the frame each time.
    frame.textColour = colour;
    qoBitmap target(120, 50);
    fillAll(target, Rgb{255, 255, 255});
    counter->measure(target);
    // Widened after measure, which would otherwise set the width back to that of the text. Half of
    // the 20 goes to each side, so at least 10 pixels stay free on the left.
    counter->size.width += 20;  // room on both sides to see the centring
    EXPECT_TRUE(counter->draw(target, 30, 10));
    EXPECT_EQ(target.font(), nullptr);

    Ink ink = inkOf(target);
    ASSERT_GE(ink.right, 0) << "nothing drawn";
    // Within the item box, with about as much room left as right.
    EXPECT_GE(ink.left, 30);
    EXPECT_LT(ink.right, 30 + counter->size.width);
    EXPECT_GE(ink.top, 10);
    EXPECT_LT(ink.bottom, 10 + counter->size.height);
    int leftRoom = ink.left - 30;
    // The last column of the box is 30 + width - 1, so both rooms count the free pixels up to the
    // ink.
    int rightRoom = 30 + counter->size.width - 1 - ink.right;
    // Letters do not fill their measured width evenly, so a difference of a few pixels is allowed.
    EXPECT_NEAR(leftRoom, rightRoom, 3);
    EXPECT_GE(leftRoom, 10);
    if (colour == RGB(200, 0, 0)) {
      EXPECT_GT(ink.redder, 0);
      EXPECT_EQ(ink.bluer, 0);
    } else {
      EXPECT_GT(ink.bluer, 0);
      EXPECT_EQ(ink.redder, 0);
    }
  }
}

TEST(qoToolPageCounter, DrawsInBlackOutsideAFrame) {
  qoToolPageCounter counter;
  // The size is set by hand, because a counter made outside a frame starts with a box of 0 x 0. It
  // has no pages, so the text drawn is the dash.
  counter.size.set(40, 24);
  qoBitmap target(60, 40);
  fillAll(target, Rgb{255, 255, 255});
  EXPECT_TRUE(counter.draw(target, 5, 5));
  Ink ink = inkOf(target);
  ASSERT_GE(ink.right, 0);
  // Black and its blends with white have equal red and blue, so neither count may rise; the check
  // above makes sure that something was drawn at all.
  EXPECT_EQ(ink.redder, 0);
  EXPECT_EQ(ink.bluer, 0);
}

}  // namespace
