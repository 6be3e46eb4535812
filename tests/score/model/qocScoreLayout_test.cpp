// The score's layout on the screen font (4 x 4 pixels per unit).
#include <vector>

#include "qoArea.h"
#include "qoRect.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocDrawFontBmp.h"
#include "qocLyricSurface.h"
#include "qocPage.h"
#include "qocPart.h"
#include "qocPartChipSource.h"
#include "qocScorePosition.h"
#include "qocScoreRange.h"
#include "qocScoreTestEnv.h"

namespace {

// Base of the layout tests, which share one sequence: build parts and bars, run layout with the
// screen font, then read the results from the score, its parts, bars and pages. Lengths in bar
// records are units and laid out values are pixels, so a bar of 50 becomes 200. Nothing is
// recomputed when a field changes, so a test that hides a part or renames one calls layout again
// before it reads on.
class qocScoreLayoutTest : public qocScoreTestEnv {
protected:
  // A conductor part and `count` normal parts, no bars.
  void makeParts(int count) {
    // The conductor goes in first, so it has index 0 and the normal parts have indices 1 to count.
    // The tests rely on this when they call getPart(1) for the first normal part. A failed ASSERT
    // here leaves only this helper, and the calling test goes on.
    ASSERT_NE(score->appendPart(1), nullptr);
    for (int i = 0; i < count; ++i) ASSERT_NE(score->appendPart(2), nullptr);
  }
  // Bars by kind, each of the given length.
  void makeBars(const std::vector<int>& kinds, int length) {
    for (size_t i = 0; i < kinds.size(); ++i) {
      // Each bar is inserted at its own index in the kinds list. This gives the wanted order when
      // the score has no bars yet, as in the tests that call this helper. Kind 1 is a section
      // head, 0 a counted bar and 2 a section end.
      ASSERT_NE(score->insertBars((int)i, 1, kinds[i], length), nullptr);
    }
  }
  qocDrawFontBmp font;
};

// The chip picture the application would hand over.
class layoutTestChipSource : public qocPartChipSource {
public:
  // The size is that of the whole picture, and a chip takes the full width but half the height.
  // The 20 x 12 given here must therefore lead to chips of 20 x 6.
  bool partChipBitmapSize(int* width, int* height) override {
    *width = 20;
    *height = 12;
    return true;
  }
};

TEST_F(qocScoreLayoutTest, SizeValuesFollowTheUnits) {
  makeParts(2);
  // The fields start at 1, a value layout would not produce, so an untouched field shows up. The
  // expected 24 is 6 units of 4 pixels and 32 is 8 units.
  score->topMargin = score->bottomMargin = score->pageHeadWidth = 1;
  score->pageTailWidth = score->headGap = 1;
  EXPECT_TRUE(score->layout(&font));
  EXPECT_EQ(score->topMargin, 24);
  EXPECT_EQ(score->bottomMargin, 24);
  EXPECT_EQ(score->pageHeadWidth, 32);
  EXPECT_EQ(score->pageTailWidth, 32);
  EXPECT_EQ(score->headGap, 32);
  // No title block text: the title area is two steps.
  EXPECT_EQ(score->titleHeight, 8);
  EXPECT_EQ(score->partsTop, 24 + 8 + 32);
}

TEST_F(qocScoreLayoutTest, OneSectionGivesOnePageWithItsTail) {
  makeParts(2);
  ASSERT_TRUE(score->insertSection(0, 50, 2));  // head 8, 50, 50, end 1
  ASSERT_TRUE(score->layout(&font));
  ASSERT_EQ(score->pages.count(), 1);
  qocPage* page = score->pages.get(0);
  int head = 32 + score->partNameWidth + score->bracketColumnWidth;
  EXPECT_GT(score->partNameWidth, 0);
  EXPECT_EQ(page->firstBar, 0);
  EXPECT_EQ(page->lastBar, 3);
  EXPECT_EQ(page->startOffset, 0);
  EXPECT_EQ(page->reserved, 0);
  EXPECT_EQ(page->headerExtent, head);
  // Traced in pixels: the head bar is 8 * 4 = 32, the two counted bars are 2 * 50 * 4 = 400, and
  // the section end adds 1. The page extent then adds the tail of 32 and 2 more, which makes head
  // + 467.
  EXPECT_EQ(page->contentEnd, head + 32 + 400 + 1);
  EXPECT_EQ(page->extent, head + 32 + 400 + 1 + 32 + 2);
  EXPECT_EQ(score->pagesWidth, page->extent);
  // The page takes over the vertical values of the score. With partsTop at 24 + 8 + 32 = 64,
  // layoutValue2 is 32, the lower edge of the title area.
  EXPECT_EQ(page->layoutValue, score->layoutBottom);
  EXPECT_EQ(page->layoutValue2, score->partsTop - 32);
  EXPECT_EQ(page->layoutValue3, score->partsTop);
  EXPECT_EQ(page->layoutValue4, score->partsBottom);
  // The head bar starts after the page head.
  EXPECT_EQ(score->getBar(0)->layoutXStart, head);
  EXPECT_EQ(score->getBar(1)->layoutXStart, head + 32);
}

TEST_F(qocScoreLayoutTest, TwoSectionsGiveTwoPagesEachWithItsTail) {
  makeParts(2);
  ASSERT_TRUE(score->insertSection(0, 50, 1));
  ASSERT_TRUE(score->insertSection(3, 50, 1));
  ASSERT_TRUE(score->layout(&font));
  ASSERT_EQ(score->pages.count(), 2);
  qocPage* first = score->pages.get(0);
  qocPage* second = score->pages.get(1);
  int head = first->headerExtent;
  EXPECT_EQ(first->lastBar, 2);
  // The 34 is the page tail of 32 plus the 2 extra pixels, so each page has a tail of its own and
  // not just the last one.
  EXPECT_EQ(first->extent, head + 32 + 200 + 1 + 34);
  EXPECT_EQ(second->firstBar, 3);
  EXPECT_EQ(second->lastBar, 5);
  // startOffset is where the page begins in the whole row of pages, while extent is the page's own
  // width. The bars use the row's coordinates too, so bar 3 starts at the first page's extent plus
  // the second page's header.
  EXPECT_EQ(second->startOffset, first->extent);
  EXPECT_EQ(second->extent, first->extent);
  EXPECT_EQ(score->getBar(3)->layoutXStart, first->extent + head);
  EXPECT_EQ(score->pagesWidth, 2 * first->extent);
}

TEST_F(qocScoreLayoutTest, BarExtentsAndViewValues) {
  makeParts(1);
  makeBars({1, 0, 2}, 7);  // the section end is 7 long on purpose
  ASSERT_TRUE(score->layout(&font));
  struct {
    int bar, width;
  } cases[] = {{0, 28}, {1, 28}, {2, 1}};
  // Bars 0 and 1 are 7 * 4 = 28 pixels wide. The section end is 1 pixel wide whatever its length
  // says; scaled like the others it would be 28 as well. The end coordinate is the last pixel
  // inside the bar, hence the minus 1, and the next bar starts one pixel after it.
  for (const auto& c : cases) {
    qocBar* bar = score->getBar(c.bar);
    EXPECT_EQ(bar->layoutWidth, c.width) << "bar " << c.bar;
    EXPECT_EQ(bar->layoutXEnd, bar->layoutXStart + c.width - 1) << "bar " << c.bar;
    // Both view edges are the layout edges moved left by the same 100, so the width is unchanged.
    // The test does not set this shift itself.
    EXPECT_EQ(bar->viewXStart, bar->layoutXStart - 100) << "bar " << c.bar;
    EXPECT_EQ(bar->viewXEnd, bar->layoutXEnd - 100) << "bar " << c.bar;
  }
  EXPECT_EQ(score->getBar(2)->layoutXStart, score->getBar(1)->layoutXEnd + 1);
}

TEST_F(qocScoreLayoutTest, FiveLineBandAndDocumentTotals) {
  makeParts(2);
  ASSERT_TRUE(score->insertSection(0, 50, 1));
  ASSERT_TRUE(score->layout(&font));
  qocPart* part = score->getPart(1);
  int top = score->partsTop;
  // From top to bottom the part is made up of 4 + 36 + 16 pixels above the middle line and 16 + 36
  // + 4 below it, 112 in all. That puts the middle at 56, the outer staff lines at 40 and 72, and
  // the margins at 4 and 108.
  EXPECT_EQ(part->ledgerSpaceAbove, 36);
  EXPECT_EQ(part->ledgerSpaceBelow, 36);
  EXPECT_EQ(part->staffSpaceAbove, 16);
  EXPECT_EQ(part->staffSpaceBelow, 16);
  EXPECT_EQ(part->lyricHeight, 0);
  EXPECT_EQ(part->totalHeight, 112);
  EXPECT_EQ(part->middleOffset, 56);
  EXPECT_EQ(part->topLineOffset, 40);
  EXPECT_EQ(part->bottomLineOffset, 72);
  EXPECT_EQ(part->lyricOffset, 112);
  EXPECT_EQ(part->pageTop, top);
  EXPECT_EQ(part->pageLast, top + 111);
  // staffTopA holds the middle line of the staff, not its top line, which is topLineA. Code that
  // places items by row counts from this middle line.
  EXPECT_EQ(part->staffTopA, top + 56);
  EXPECT_EQ(part->marginTopA, top + 4);
  EXPECT_EQ(part->belowStaffA, top + 108);
  EXPECT_EQ(part->lyricTop, top + 112);
  EXPECT_EQ(part->topLineA, top + 40);
  EXPECT_EQ(part->bottomLineA, top + 72);
  EXPECT_EQ(score->getPart(2)->pageTop, top + 112);
  EXPECT_EQ(score->shownPartsHeight, 224);
  EXPECT_EQ(score->partsBottom, top + 224);
  // Below the last part come the bottom margin of 24 and 2 more pixels.
  EXPECT_EQ(score->layoutBottom, top + 224 + 24 + 2);
  EXPECT_EQ(score->firstStaffTop, top + 40);
  EXPECT_EQ(score->lastStaffBottom, top + 112 + 72);
}

TEST_F(qocScoreLayoutTest, TwoLyricLinesAdd54Pixels) {
  makeParts(2);
  qocPart* part = score->getPart(1);
  part->showLyrics = 1;
  part->lyricLines = 2;
  ASSERT_TRUE(score->layout(&font));
  EXPECT_EQ(part->lyricHeight, 54);
  // Part 2 has no lyrics and serves as the measure, so the check covers just the added height and
  // not the staff's own size.
  EXPECT_EQ(part->totalHeight, score->getPart(2)->totalHeight + 54);
  // Lines are counted only while the lyrics are shown.
  part->showLyrics = 0;
  ASSERT_TRUE(score->layout(&font));
  EXPECT_EQ(part->totalHeight, score->getPart(2)->totalHeight);
}

TEST_F(qocScoreLayoutTest, ConductorStandsOnTheFirstShownStaff) {
  makeParts(3);
  // With part 1 hidden, part 2 is the first shown staff and the conductor must take its positions.
  // The conductor's own height stays 0, so it moves no other part down.
  score->getPart(1)->shown = 0;
  ASSERT_TRUE(score->layout(&font));
  qocPart* conductor = score->getPart(0);
  qocPart* first = score->getPart(2);
  EXPECT_EQ(conductor->totalHeight, 0);
  EXPECT_EQ(conductor->lyricOffset, 0);
  EXPECT_EQ(conductor->staffTopA, first->staffTopA);
  EXPECT_EQ(conductor->topLineA, first->topLineA);
  EXPECT_EQ(conductor->bottomLineA, first->bottomLineA);
  EXPECT_EQ(conductor->pageTop, first->pageTop);
  EXPECT_EQ(conductor->pageLast, first->pageLast);
  EXPECT_EQ(conductor->middleOffset, first->middleOffset);
  // The list of shown parts leaves out the conductor and counts from 0: part 2 has index 0 and
  // part 3 has index 1. Hidden parts and the conductor give -1.
  EXPECT_EQ(score->shownParts.count(), 2);
  EXPECT_EQ(score->shownPartIndex(1), -1);
  EXPECT_EQ(score->shownPartIndex(3), 1);
  EXPECT_EQ(score->shownPartIndex(0), -1);
}

TEST_F(qocScoreLayoutTest, NoShownPartFallsBackToThePartsArea) {
  makeParts(1);
  score->getPart(1)->shown = 0;
  ASSERT_TRUE(score->layout(&font));
  // With no staff to measure, the parts area has no height, and the staff limits and the conductor
  // all fall on partsTop.
  EXPECT_EQ(score->shownPartsHeight, 0);
  EXPECT_EQ(score->partsBottom, score->partsTop);
  EXPECT_EQ(score->firstStaffTop, score->partsTop);
  EXPECT_EQ(score->lastStaffBottom, score->partsBottom);
  EXPECT_EQ(score->getPart(0)->staffTopA, score->partsTop);
  EXPECT_EQ(score->partChips.chips.count(), 0);
}

TEST_F(qocScoreLayoutTest, BracketOverHiddenNeighboursMapsToTheOneShownPart) {
  makeParts(5);
  score->brackets.add(new qocBracket("", "", 2, 4, 1, 1));
  score->getPart(2)->shown = 0;
  score->getPart(4)->shown = 0;  // shown: 1, 3, 5
  ASSERT_TRUE(score->layout(&font));
  qocBracket* bracket = score->brackets.at(0);
  // The shown parts 1, 3 and 5 have the shown indices 0, 1 and 2. The bracket over parts 2 to 4
  // keeps only part 3, so both its ends become index 1. It stays visible over a single part
  // because the score still shows three.
  EXPECT_EQ(bracket->shown, 1);
  EXPECT_EQ(bracket->shownFirst, 1);
  EXPECT_EQ(bracket->shownLast, 1);
  EXPECT_EQ(bracket->layoutA, score->getPart(3)->topLineA);
  EXPECT_EQ(bracket->layoutB, score->getPart(3)->bottomLineA);
  // A square bracket is two units wide.
  EXPECT_EQ(score->bracketColumnWidth, 8);
}

TEST_F(qocScoreLayoutTest, BracketsHideWithOneShownPartOrAnEmptyRange) {
  makeParts(3);
  score->brackets.add(new qocBracket("", "", 1, 3, 1, 1));
  score->brackets.add(new qocBracket("", "", 3, 2, 2, 1));  // emptied by a removed part
  ASSERT_TRUE(score->layout(&font));
  EXPECT_EQ(score->brackets.at(0)->shown, 1);
  // Parts 1 to 3 are all shown here, so the range ends at shown index 2.
  EXPECT_EQ(score->brackets.at(0)->shownLast, 2);
  EXPECT_EQ(score->brackets.at(1)->shown, 0);
  score->getPart(1)->shown = 0;
  score->getPart(2)->shown = 0;
  // Only part 3 is left, and the first bracket still covers it. It is hidden all the same, because
  // what counts is the number of shown parts in the score, not those under the bracket.
  ASSERT_TRUE(score->layout(&font));
  for (int i = 0; i < score->brackets.count(); ++i) {
    EXPECT_EQ(score->brackets.at(i)->shown, 0) << "bracket " << i;
  }
}

TEST_F(qocScoreLayoutTest, BarsBeforeTheFirstHeadHaveNoPage) {
  makeParts(1);
  makeBars({0, 0, 1, 0, 2}, 10);
  ASSERT_TRUE(score->layout(&font));
  ASSERT_EQ(score->pages.count(), 1);
  qocPage* page = score->pages.get(0);
  EXPECT_EQ(page->firstBar, 2);
  EXPECT_EQ(page->lastBar, 4);
  // The early bars are laid out from 0; the page starts after them.
  EXPECT_EQ(score->getBar(0)->layoutXStart, 0);
  EXPECT_EQ(score->getBar(1)->layoutXStart, 40);
  // The two early bars take 2 * 10 * 4 = 80 pixels, and the page begins there. Its extent holds
  // only its own bars, 40 + 40 + 1, and pagesWidth does not include the 80 either.
  EXPECT_EQ(page->startOffset, 80);
  EXPECT_EQ(page->extent, page->headerExtent + 40 + 40 + 1 + 34);
  EXPECT_EQ(score->pagesWidth, page->extent);

  // Without any head there is no page at all.
  score->deleteBars(2, 4);
  // The two bars left are both counted bars. They still get their positions, but the page of the
  // earlier layout must be gone.
  ASSERT_TRUE(score->layout(&font));
  EXPECT_EQ(score->pages.count(), 0);
  EXPECT_EQ(score->pagesWidth, 0);
  EXPECT_EQ(score->getBar(1)->layoutXStart, 40);
}

TEST_F(qocScoreLayoutTest, PartChipsStandBesideEachShownPart) {
  makeParts(2);
  ASSERT_TRUE(score->layout(&font));
  ASSERT_EQ(score->partChips.chips.count(), 2);
  qoArea* chip = score->partChips.chips.get(1);
  int x = 0, y = 0, w = 0, h = 0;
  // No picture installed: a 16 x 32 picture, so 16 x 16 chips.
  EXPECT_EQ(chip->id, 2);
  chip->get(&x, &y, &w, &h);
  // The chip stands at the right end of the name column, which begins after the page head of 32,
  // with one pixel left free. Its top is 16 below the middle line, level with the bottom staff
  // line.
  EXPECT_EQ(x, 32 + score->partNameWidth - 16 - 1);
  EXPECT_EQ(y, score->getPart(2)->staffTopA + 16);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 16);

  layoutTestChipSource source;
  qocPartChipSource::install(&source);
  ASSERT_TRUE(score->layout(&font));
  qocPartChipSource::uninstall(&source);
  chip = score->partChips.chips.get(0);
  EXPECT_EQ(chip->id, 1);
  chip->get(&x, &y, &w, &h);
  EXPECT_EQ(x, 32 + score->partNameWidth - 20 - 1);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 6);
}

TEST_F(qocScoreLayoutTest, NameColumnTakesTheWidestName) {
  makeParts(2);
  ASSERT_TRUE(score->layout(&font));
  int empty = score->partNameWidth;
  EXPECT_EQ(score->nameColumnCopy, empty);
  EXPECT_GT(score->drumLabelWidth, 10);
  score->getPart(1)->name = "Violoncello e Contrabbasso";
  ASSERT_TRUE(score->layout(&font));
  // Text widths depend on the font, so the test compares them with the width for unnamed parts
  // instead of fixed numbers.
  EXPECT_GT(score->partNameWidth, empty + 10);
  EXPECT_EQ(score->nameColumnCopy, score->partNameWidth);
  // A longer brace label widens it again.
  int named = score->partNameWidth;
  score->brackets.add(new qocBracket("", "Violoncello e Contrabbasso e Timpani", 1, 2, 2, 1));
  ASSERT_TRUE(score->layout(&font));
  EXPECT_GT(score->partNameWidth, named);
}

TEST_F(qocScoreLayoutTest, OriginsAndRectanglesOfMissingPartsAndBars) {
  makeParts(1);
  makeBars({1, 0, 2}, 10);
  ASSERT_TRUE(score->layout(&font));
  // The start value of -1 shows that a failed call still writes both results. Part 5 is missing,
  // so both are 0; for part 1 with the missing bar 9, y is already the staff position and only x
  // is 0.
  int x = -1, y = -1;
  EXPECT_FALSE(score->barStaffOrigin(&x, &y, 5, 1));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(score->barStaffOrigin(&x, &y, 1, 9));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, score->getPart(1)->staffTopA);
  EXPECT_TRUE(score->barStaffOrigin(&x, &y, 1, 1));
  EXPECT_EQ(x, score->getBar(1)->layoutXStart);

  qoRect rect;
  EXPECT_FALSE(score->itemDrawPosition(&rect, 0, 0, 7, 1));
  EXPECT_FALSE(score->itemDrawPosition(&rect, 0, 0, 1, 7));
  // The horizontal position is added as pixels, so 6 moves the rectangle by 6. The row is scaled:
  // -2 * 4 = -8, and negative rows lie above the middle line. The rectangle is as wide as the bar,
  // 10 * 4 = 40, and one unit high.
  EXPECT_TRUE(score->itemDrawPosition(&rect, 6, -2, 1, 1));
  EXPECT_EQ(rect.x, score->getBar(1)->layoutXStart + 6);
  EXPECT_EQ(rect.width, 40);
  EXPECT_EQ(rect.y, score->getPart(1)->staffTopA - 8);
  EXPECT_EQ(rect.height, 4);
}

TEST_F(qocScoreLayoutTest, PrintedPartsAndLayoutOfAnEmptyScore) {
  makeParts(3);
  score->getPart(2)->shown2 = 0;
  // Printing goes by shown2, separately from the shown flag used on the screen. Of three normal
  // parts one is switched off, and the conductor is not counted.
  EXPECT_EQ(score->countPrintedParts(), 2);
  EXPECT_TRUE(score->reset());
  EXPECT_TRUE(score->layout(&font));
  EXPECT_EQ(score->pages.count(), 0);
  EXPECT_EQ(score->countPrintedParts(), 0);
  // Layout without a font still reports success, but the margin comes out as 0 instead of 24.
  EXPECT_TRUE(score->layout(nullptr));
  EXPECT_EQ(score->topMargin, 0);
}

TEST_F(qocScoreLayoutTest, ClearPagesEmptiesTheList) {
  makeParts(1);
  ASSERT_TRUE(score->insertSection(0, 50, 1));
  ASSERT_TRUE(score->layout(&font));
  ASSERT_EQ(score->pages.count(), 1);
  EXPECT_TRUE(score->clearPages());
  EXPECT_EQ(score->pages.count(), 0);
  EXPECT_TRUE(score->setAutoLyricSlurs(0));
  EXPECT_EQ(score->autoLyricSlurs, 0);
}

// A lyric entry that notes what it was asked to draw.
class layoutTestEntry : public qocScorePositionBase {
public:
  bool draw(int x0, int y0, int x1, int y1, qocLyricSurface*, qocBar* bar, int value,
            int flag) override {
    // The four coordinates are kept as their sum, so 1, 2, 3 and 4 are noted as 10. The leading 1
    // or 2 tells which of the two draw methods was called.
    calls.push_back({1, x0 + y0 + x1 + y1, bar, value, flag});
    return true;
  }
  bool drawSecond(int x0, int y0, int x1, int y1, qocLyricSurface*, int flag) override {
    calls.push_back({2, x0 + y0 + x1 + y1, nullptr, 0, flag});
    return true;
  }
  struct Call {
    int which, coordinates;
    qocBar* bar;
    int value, flag;
  };
  std::vector<Call> calls;
};

// A surface that shows one entry at one place.
class layoutTestSurface : public qocLyricSurface {
public:
  qocScorePositionBase* entryAt(int bar, int position, int line) override {
    asked.push_back(bar * 10000 + position * 10 + line);
    return bar == shownBar && position == shownPosition && line == shownLine ? shown : nullptr;
  }
  qocScorePositionBase* shown = nullptr;
  int shownBar = 0, shownPosition = 0, shownLine = 0;
  std::vector<int> asked;
};

TEST_F(qocScoreLayoutTest, LinkedObjectsDrawWithTheirRangesBar) {
  ASSERT_TRUE(score->newDocument());
  layoutTestEntry entry;
  layoutTestSurface surface;
  // The range's bar number 2 selects the bar record and its third value, 5, is passed on to the
  // entry. The 8 does not reach the draw call.
  qocScoreRange range(2, 8, 5, &entry);
  EXPECT_TRUE(score->drawLinkedObject(1, 2, 3, 4, &surface, range, 7));
  ASSERT_EQ(entry.calls.size(), 1u);
  EXPECT_EQ(entry.calls[0].which, 1);
  EXPECT_EQ(entry.calls[0].coordinates, 10);
  EXPECT_EQ(entry.calls[0].bar, score->getBar(2));
  EXPECT_EQ(entry.calls[0].value, 5);
  EXPECT_EQ(entry.calls[0].flag, 7);
  // No entry, or a bar outside the list: nothing drawn.
  EXPECT_FALSE(score->drawLinkedObject(1, 2, 3, 4, &surface, qocScoreRange(2, 8, 5, nullptr), 7));
  EXPECT_FALSE(score->drawLinkedObject(1, 2, 3, 4, &surface, qocScoreRange(99, 8, 5, &entry), 7));
  EXPECT_EQ(entry.calls.size(), 1u);
}

TEST_F(qocScoreLayoutTest, AttachmentsDrawByKind) {
  ASSERT_TRUE(score->newDocument());
  layoutTestEntry entry;
  // Each field has its own value, so the checks below can tell which one was used: kind 1 draws
  // with startBar and startIndex, kind 2 with endBar, endTick, row and endIndex.
  entry.startBar = 1;  // anchor
  entry.startIndex = 3;
  entry.endBar = 2;  // start side
  entry.endTick = 6;
  entry.endIndex = 4;
  entry.row = 1;
  layoutTestEntry reaching;
  layoutTestSurface surface;
  surface.shown = &reaching;
  surface.shownBar = 2;
  surface.shownPosition = 6;
  surface.shownLine = 1;

  EXPECT_TRUE(score->drawAttachment(1, 1, 1, 1, &surface, &entry, 1, 9));
  ASSERT_EQ(entry.calls.size(), 1u);
  EXPECT_EQ(entry.calls[0].bar, score->getBar(1));
  EXPECT_EQ(entry.calls[0].value, 3);

  EXPECT_TRUE(score->drawAttachment(1, 1, 1, 1, &surface, &entry, 2, 9));
  EXPECT_EQ(surface.asked, std::vector<int>{2 * 10000 + 6 * 10 + 1});
  ASSERT_EQ(reaching.calls.size(), 1u);
  EXPECT_EQ(reaching.calls[0].bar, score->getBar(2));
  EXPECT_EQ(reaching.calls[0].value, 4);
  EXPECT_EQ(reaching.calls[0].flag, 9);

  EXPECT_TRUE(score->drawAttachment(1, 1, 1, 1, &surface, &entry, 3, 9));
  // Two calls in all, from kinds 1 and 3, confirm that kind 2 left this entry alone.
  ASSERT_EQ(entry.calls.size(), 2u);
  EXPECT_EQ(entry.calls[1].which, 2);

  EXPECT_FALSE(score->drawAttachment(1, 1, 1, 1, &surface, &entry, 4, 9));
  EXPECT_FALSE(score->drawAttachment(1, 1, 1, 1, &surface, nullptr, 1, 9));
  surface.shown = nullptr;
  // Kind 2 depends on the lookup, so it draws nothing when the surface knows no entry there, or
  // when there is no surface to ask.
  EXPECT_FALSE(score->drawAttachment(1, 1, 1, 1, &surface, &entry, 2, 9));
  EXPECT_FALSE(score->drawAttachment(1, 1, 1, 1, nullptr, &entry, 2, 9));
  // A base entry has nothing to draw.
  qocScorePositionBase plain;
  EXPECT_FALSE(score->drawAttachment(1, 1, 1, 1, &surface, &plain, 3, 9));
}

}  // namespace
