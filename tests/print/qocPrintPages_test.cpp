// Title, lengths and pagination: pages by a fixed count and by height,
// the title's room on the first page, error 15, the title modes and the
// final bar line.

#include <gtest/gtest.h>

#include "../score/model/qocScoreTestEnv.h"
#include "qocBar.h"
#include "qocBarLayout.h"
#include "qocLayoutLine.h"
#include "qocLayoutPage.h"
#include "qocLayoutStaff.h"
#include "qocNotationFontSet.h"
#include "layout/qocPrintStagedTest.h"
#include "qoGlyphMetrics.h"
#include "qocLayoutColumn.h"
#include "qocPrintMain.h"
#include "qocPrintStagedScoreTest.h"
#include "qocRhythmTools.h"
#include "qocTitleText.h"

namespace {

class qocPrintPagesTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    ASSERT_TRUE(qocRhythmTools::createGlobal());
    ASSERT_TRUE(score->newDocument());
    qocNotationFontSet* set = service.fontList.addNew();
    ASSERT_TRUE(set);
    set->name = "default";
    service.resolutionX = service.resolutionY = 25.4;  // 1 mm = 1 dot
    service.layout.topDistance = 10;
    service.layout.topDistanceTitlePage = 30;
    service.layout.bottomDistance = 20;
  }
  void TearDown() override {
    qocRhythmTools::destroyGlobal();
    qocScoreTestEnv::TearDown();
  }
  // count systems of one staff each, height each (its extents halves).
  void addSystems(int count, int height) {
    for (int s = 0; s < count; ++s) {
      qocLayoutLine* system = new qocLayoutLine;
      system->lineIndex = s;
      system->finalStaves.rows.append(new qocLayoutStaff);
      qocLayoutStaff* staff = new qocLayoutStaff;
      staff->extentAbove = staff->needAbove = height / 2;
      staff->extentBelow = staff->needBelow = height - height / 2;
      system->finalStaves.rows.append(staff);
      service.systems.append(system);
    }
  }
  std::vector<int> pageCounts() {
    std::vector<int> out;
    for (int p = 0; p < service.pages.count(); ++p)
      out.push_back(service.pages.get(p)->lastLine - service.pages.get(p)->firstLine + 1);
    return out;
  }

  qocPrintMain service;
};

TEST_F(qocPrintPagesTest, FixedFourOfTenSystemsGivesFourFourAndTwo) {
  addSystems(10, 50);
  service.layout.systemsPerPageFixed = 1;
  service.layout.systemsPerPage = 4;
  service.layout.systemSpacingFixed = 1;
  service.layout.systemSpacing = 0;
  ASSERT_TRUE(service.paginate(service.pageImage, 1000));
  EXPECT_EQ(service.errorCode, 0);
  EXPECT_EQ(pageCounts(), (std::vector<int>{4, 4, 2}));
  EXPECT_EQ(service.pages.get(2)->contentHeight, 100);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(service.pages.get(p)->pageIndex, p);
}

TEST_F(qocPrintPagesTest, FixedCountTallerThanThePageGivesError15) {
  addSystems(10, 50);
  service.layout.systemsPerPageFixed = 1;
  service.layout.systemsPerPage = 4;
  service.layout.systemSpacingFixed = 1;
  service.layout.systemSpacing = 0;
  // 200 high; the first page has 300 - 30 - 20 = 250 and the others 270
  // less the header and footer space.
  service.headerSpaceDots = 40;
  service.footerSpaceDots = 40;
  EXPECT_FALSE(service.paginate(service.pageImage, 300));
  EXPECT_EQ(service.errorCode, 15);
  EXPECT_EQ(service.pages.count(), 0);
}

TEST_F(qocPrintPagesTest, ByHeightASystemTallerThanThePageGivesError15) {
  addSystems(3, 50);
  service.systems.get(1)->finalStaves.row(1)->extentBelow = 500;
  service.systems.get(1)->finalStaves.row(1)->needBelow = 500;
  EXPECT_FALSE(service.paginate(service.pageImage, 300));
  EXPECT_EQ(service.errorCode, 15);
  EXPECT_EQ(service.pages.count(), 1) << "the pages made so far stay";
}

TEST_F(qocPrintPagesTest, ByHeightFillsPagesAndTheTitleTakesRoomOnPageOneOnly) {
  addSystems(6, 50);
  service.layout.systemSpacingFixed = 1;
  service.layout.systemSpacing = 0;
  qocTitleText* title = new qocTitleText(qoStr("Title"), &service.layout.fonts[0]);
  ASSERT_TRUE(service.titleBlock.titleRow.append(title));
  service.titleBlock.setResolution(96);
  service.titleBlock.measure(&service.pageImage, 1.0);
  service.titleBlock.computeHeights();
  const int titleHeight = service.titleBlock.height();
  for (int consider = 0; consider < 2; ++consider) {
    service.clearPages();
    service.layout.considerTitleHeight = (unsigned char)consider;
    // Room for 3 systems of 50 after the first page's top and bottom
    // distances (and the title when it counts), 4 on later pages.
    const int height = 30 + 20 + 150 + (consider ? titleHeight : 0) + 10;
    ASSERT_TRUE(service.paginate(service.pageImage, height));
    ASSERT_GE(service.pages.count(), 2);
    EXPECT_EQ(service.pages.get(0)->topSpace, 30 + (consider ? titleHeight : 0)) << consider;
    EXPECT_EQ(service.pages.get(1)->topSpace, 10) << consider;
    EXPECT_EQ(service.pages.get(0)->bottomSpace, 20);
    EXPECT_EQ(pageCounts()[0], 3) << consider;
    EXPECT_EQ(service.pages.get(0)->contentHeight, 150);
  }
}

TEST_F(qocPrintPagesTest, TitleModeZeroKeepsTheTitleOfTheLastLayout) {
  struct Case {
    int mode;
    int titleTexts;
  } cases[] = {{0, 2}, {1, 0}, {3, 1}};
  for (const Case& c : cases) {
    service.titleBlock.clear();
    service.titleBlock.titleRow.append(new qocTitleText(qoStr("a"), &service.layout.fonts[0]));
    service.titleBlock.titleRow.append(new qocTitleText(qoStr("b"), &service.layout.fonts[0]));
    service.layout.titleMode = c.mode;
    service.layout.titleText = "Own";
    service.layout.rightsText = "";
    ASSERT_TRUE(service.buildBarLayouts());
    service.buildPages();
    EXPECT_EQ(service.titleBlock.titleRow.count(), c.titleTexts) << c.mode;
  }
}

TEST_F(qocPrintPagesTest, FinalBarLineIsAddedOnlyWhenAsked) {
  ASSERT_TRUE(service.buildBarLayouts());
  const int last = service.barLayouts.count() - 1;
  ASSERT_GE(last, 0);
  qocBar* bar = score->getBar(service.barLayoutAt(last)->barIndex);
  bar->rightBarLine = 0;
  for (int add = 0; add < 2; ++add) {
    ASSERT_TRUE(service.buildBarLayouts());
    service.barLayoutAt(last)->endBarline = 1;  // what a sorter may put there
    service.layout.addFinalBarLine = (unsigned char)add;
    service.buildPages();
    EXPECT_EQ(service.barLayoutAt(last)->endBarline, add ? 2 : 0) << add;
  }
}

TEST_F(qocPrintPagesTest, WholePassOfTheNewScoreGivesPagesOrError13) {
  qocPrintLayout record;
  ASSERT_TRUE(service.preparePrint(record));
  EXPECT_EQ(service.errorCode, 0);
  EXPECT_GT(service.systems.count(), 0);
  EXPECT_GT(service.pages.count(), 0);
  EXPECT_EQ(service.pages.get(0)->firstLine, 0);
  EXPECT_EQ(service.pages.get(service.pages.count() - 1)->lastLine, service.systems.count() - 1);
  // Only section heads and ends: nothing to print, which the preparation
  // answers with the code.
  for (int i = score->bars.count() - 1; i >= 0; --i)
    if (score->bars.get(i)->kind == 0) score->bars.get(i)->kind = 1;
  EXPECT_TRUE(service.preparePrint(record));
  EXPECT_EQ(service.errorCode, 13);
  EXPECT_EQ(service.pages.count(), 0);
}

// The font's lengths after the millimetres are turned into dots: the
// symbol gap split in two halves, the minimum note spacing never below 0,
// and "-" and half an "A" measured in the lyrics font at its scale.
TEST_F(qocPrintPagesTest, FontLengthsFromTheLayoutAndTheLyricsFont) {
  struct Case {
    double gap, spacing;
    int half1, half2, spacingDots;
  } cases[] = {{5, 3, 2, 3, 3}, {4, -2, 2, 2, 0}, {0, 0, 0, 0, 0}};
  service.layout.fonts[qocPrintLayout::fontLyrics].set("Arial", 40, 0, 0, 0);
  for (const Case& c : cases) {
    service.layout.symbolGap = c.gap;
    service.layout.minimumNoteSpacing = c.spacing;
    ASSERT_TRUE(service.buildBarLayouts());
    service.buildPages();
    const qocDrawFontVect& font = service.musicFont;
    EXPECT_EQ(font.gapHalf1, c.half1) << c.gap;
    EXPECT_EQ(font.gapHalf2, c.half2) << c.gap;
    EXPECT_EQ(font.minNoteSpacing, c.spacingDots) << c.spacing;
  }
  service.pageImage.setFontScaled(service.layout.fonts[qocPrintLayout::fontLyrics],
                                  service.musicFont.lyricTextScale);
  const int dash = service.pageImage.textSize(qoStr("-")).width;
  const int letter = service.pageImage.textSize(qoStr("A")).width;
  ASSERT_GT(dash, 0);
  ASSERT_GT(letter, 1);
  EXPECT_EQ(service.musicFont.dashWidth, dash);
  EXPECT_EQ(service.musicFont.halfLetterWidth, letter / 2);
}

}  // namespace

// With the installed font: the minimum note distance starts from the
// font's own (a black head's width), and the layout pass has measured the
// two texts the lyrics keep, "(" and ")", in the lyrics font.
class qocPrintPagesStagedTest : public qocPrintStagedScoreTest {};

TEST_F(qocPrintPagesStagedTest, MinimumNoteDistanceAndTheLyricSampleTexts) {
  ASSERT_NE(score->appendPart(1), nullptr);
  ASSERT_NE(score->appendPart(2), nullptr);
  ASSERT_TRUE(score->insertSection(0, 48, 2));
  for (int b = 0; b < score->bars.count(); ++b) {
    if (score->bars.get(b)->kind != 0) continue;
    for (int n = 0; n < 16; ++n) qocPlaceTestNote(*score, 1, b, n * 3, n % 5, 16);
  }
  score->updateAllParts();
  const struct {
    double spacing;  // mm
    int extra;       // its dots at the default resolution, never below 0
  } cases[] = {{0, 0}, {1.5, 32}, {-2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spacing);
    qocPrintLayout record;
    record.minimumNoteSpacing = c.spacing;
    record.noteSpacing = 0.5;  // sixteenths far closer than their heads
    ASSERT_TRUE(service.preparePrint(record));
    ASSERT_EQ(service.errorCode, 0);
    qocDrawFontVect& font = service.musicFont;
    qoGlyphMetrics* head = font.glyph(60);
    ASSERT_NE(head, nullptr);
    ASSERT_GT(head->mapWidth, 0);
    EXPECT_EQ(font.minNoteDistance(), head->mapWidth);
    const int distance = head->mapWidth + font.unitWidth() / 8 + c.extra;
    EXPECT_EQ(service.layout.minimumNoteDistanceDots, distance);
    // The bars keep their sixteenths that far apart.
    for (int i = 0; i < service.barLayouts.count(); ++i) {
      const qocBarLayout* bar = service.barLayouts.get(i);
      for (int k = 1; k < bar->noteColumns.count(); ++k) {
        const qocLayoutColumn* a = bar->noteColumns.get(k - 1);
        const qocLayoutColumn* b = bar->noteColumns.get(k);
        if (a->position < b->position) { EXPECT_GE(b->x - a->x, distance) << i << " " << k; }
      }
    }
    service.pageImage.setFontScaled(service.layout.fonts[qocPrintLayout::fontLyrics],
                                    font.lyricTextScale);
    const int open = service.pageImage.textSize(qoStr("(")).width;
    const int close = service.pageImage.textSize(qoStr(")")).width;
    service.pageImage.releaseFont();
    ASSERT_GT(open, 0);
    EXPECT_EQ(font.openParenWidth, open);
    EXPECT_EQ(font.closeParenWidth, close);
  }
}

// Short systems share pages: each page takes systems by height until the
// next one would not fit its room, so a score of many one-bar systems
// fills several systems a page.
TEST_F(qocPrintPagesTest, WholePassFillsShortSystemsSeveralToAPage) {
  ASSERT_TRUE(score->insertSection(score->bars.count(), score->bars.get(0)->length, 40));
  qocPrintLayout record;
  record.barsPerSystemFixed = 1;
  record.barsPerSystem = 1;
  record.justifyToBottom = 0;
  ASSERT_TRUE(service.preparePrint(record));
  ASSERT_EQ(service.errorCode, 0);
  const int systems = service.systems.count();
  ASSERT_GE(systems, 40);
  ASSERT_GT(service.pages.count(), 1);
  EXPECT_LT(service.pages.count(), systems / 2);
  int width = 0, height = 0;
  service.pageArea(&service.pageImage, width, height);
  height -= service.headerSpaceDots + service.footerSpaceDots;
  int next = 0;
  for (int p = 0; p < service.pages.count(); ++p) {
    SCOPED_TRACE(p);
    const qocLayoutPage* page = service.pages.get(p);
    EXPECT_EQ(page->firstLine, next);
    next = page->lastLine + 1;
    const int room = height - page->topSpace - page->bottomSpace;
    EXPECT_LE(page->contentHeight, room);
    if (next >= systems) continue;
    // One system more would not have fitted.
    qoPtrList<qocLayoutLine*> more;
    for (int s = page->firstLine; s <= next; ++s) more.append(service.systems.get(s));
    EXPECT_GT(service.stackSystems(more), room);
  }
  EXPECT_EQ(next, systems);
}
