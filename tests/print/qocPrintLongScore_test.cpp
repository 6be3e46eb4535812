// The whole print pass over a generated score of many pages with the
// installed print font: every page holds systems whose stacked heights
// fit it, with no layout error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "../score/model/qocScoreTestEnv.h"
#include "qocBar.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocLayoutLine.h"
#include "qocLayoutOutline.h"
#include "qocLayoutPage.h"
#include "qocLayoutStaff.h"
#include "qocLayoutStaffSet.h"
#include "qocPart.h"
#include "qocPrintMain.h"
#include "qocRhythmTools.h"
#include "qocSigUnitList.h"

namespace {

const int kParts = 8;
const int kBarLength = 48;  // four quarters of 12

class qocPrintLongScoreTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    qocScoreTestEnv::SetUp();
    ASSERT_TRUE(qocSigUnitList::createGlobal());
    qocSigUnitList::instance()->loadDefaults();
    ASSERT_TRUE(qocRhythmTools::createGlobal());
    qocRhythmTools::instance()->resetDefaultSignature();
    service.fontList.loadFolder(qoStr((std::string(stage) + "\\system\\fonts").c_str()));
    ASSERT_NE(service.fontList.findByName("default"), nullptr);
  }
  void TearDown() override {
    if (!getenv("QO_STAGE_DIR")) return;
    qocRhythmTools::destroyGlobal();
    qocSigUnitList::destroyGlobal();
    qocScoreTestEnv::TearDown();
  }

  void place(int part, int bar, int position, int row, int value) {
    qocItem* note = qocItemFactory::instance()->createFromText(
        qoStr((std::string("note\tlen=") + std::to_string(value)).c_str()));
    ASSERT_NE(note, nullptr);
    note->startPos = position;
    note->startRow = row;
    EXPECT_TRUE(score->placeItem(part, bar, note));
    delete note;
  }

  // parts parts over sections of 12 bars, every beat a quarter or two
  // eighths from a fixed seed on rows -7..7.
  void buildScore(int parts, int sections) {
    ASSERT_NE(score->appendPart(1), nullptr);
    for (int p = 0; p < parts; ++p) {
      qocPart* part = score->appendPart(2);
      ASSERT_NE(part, nullptr);
      part->name = qoStr((std::string("Part ") + std::to_string(p + 1)).c_str());
    }
    for (int s = 0; s < sections; ++s)
      ASSERT_TRUE(score->insertSection(score->bars.count(), kBarLength, 12));
    std::mt19937 random(20240613u);
    std::uniform_int_distribution<int> rows(-7, 7);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int p = 1; p < score->parts.count(); ++p) {
      for (int b = 0; b < score->bars.count(); ++b) {
        if (score->bars.get(b)->kind != 0) continue;
        for (int beat = 0; beat < 4; ++beat) {
          if (coin(random)) {
            place(p, b, beat * 12, rows(random), 8);
            place(p, b, beat * 12 + 6, rows(random), 8);
          } else {
            place(p, b, beat * 12, rows(random), 4);
          }
        }
      }
    }
    score->updateAllParts();
    score->renumberBars();
  }

  // The heights of the page's systems.
  int stackedHeight(const qocLayoutPage& page) {
    int sum = 0;
    for (int s = page.firstLine; s <= page.lastLine; ++s) sum += service.systems.get(s)->height;
    return sum;
  }

  qocPrintMain service;
};

// Parts of quarters and eighths within two ledger lines of the staff:
// every row measures at most two and a half staff heights each way (its
// notes 3.5 spaces out, their stems and beams), every page holds as many
// systems as fit its height and no more, and no layout error stops the
// pass.
TEST_F(qocPrintLongScoreTest, EveryPageHoldsTheSystemsThatFitIt) {
  struct Case {
    int parts;
    int sections;
  };
  for (const Case& c : {Case{kParts, 8}, Case{3, 8}}) {
    SCOPED_TRACE(c.parts);
    qocScore::destroyGlobal();
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    buildScore(c.parts, c.sections);
    qocPrintLayout record;
    ASSERT_TRUE(service.preparePrint(record));
    ASSERT_EQ(service.errorCode, 0);
    ASSERT_GE(service.pages.count(), 5);
    int width = 0, height = 0;
    ASSERT_TRUE(service.pageArea(&service.pageImage, width, height));
    const int pageHeight = height - service.headerSpaceDots - service.footerSpaceDots;
    const int staff = 8 * service.musicFont.unitHeight();
    ASSERT_EQ(staff, 128);
    for (int s = 0; s < service.systems.count(); ++s) {
      const qocLayoutLine* system = service.systems.get(s);
      ASSERT_EQ(system->finalStaves.count(), c.parts + 1) << s;
      for (int r = 0; r < system->finalStaves.count(); ++r) {
        // Each row holds the system's bars and the one before.
        const qocLayoutStaff* row = system->finalStaves.row(r);
        EXPECT_EQ(row->firstBarIndex, std::max(system->firstBar - 1, 0)) << s << " " << r;
        EXPECT_EQ(row->firstBarIndex + row->bars.count() - 1, system->lastBar) << s << " " << r;
        if (r == 0) continue;
        EXPECT_GE(row->measuredHeight, staff / 2) << s << " " << r;
        EXPECT_LE(row->measuredHeight, staff * 5 / 2) << s << " " << r;
        EXPECT_LE(row->measuredDepth, staff * 5 / 2) << s << " " << r;
      }
    }
    int next = 0;
    for (int p = 0; p < service.pages.count(); ++p) {
      const qocLayoutPage* page = service.pages.get(p);
      ASSERT_EQ(page->firstLine, next) << p;
      ASSERT_GE(page->lastLine, page->firstLine) << p;
      // The free height spread between the systems (justified to the
      // bottom) never takes them past the page.
      const int available = pageHeight - page->topSpace - page->bottomSpace;
      EXPECT_LE(page->contentHeight, stackedHeight(*page)) << p;
      EXPECT_LE(stackedHeight(*page), available) << p;
      next = page->lastLine + 1;
    }
    // Stacked again with the next system, no page would have held it.
    for (int p = 0; p + 1 < service.pages.count(); ++p) {
      const qocLayoutPage* page = service.pages.get(p);
      qoPtrList<qocLayoutLine*> more;
      for (int s = page->firstLine; s <= page->lastLine + 1; ++s) more.append(service.systems.get(s));
      EXPECT_GT(service.stackSystems(more), pageHeight - page->topSpace - page->bottomSpace) << p;
    }
    EXPECT_EQ(next, service.systems.count());
  }
}

}  // namespace
