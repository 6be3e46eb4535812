// The systems of a printed page: bar numbers by placement, ties within and
// across systems, brackets only for two staves or more, staves on the rows
// the staff rows report, ink inside the content rectangle, and missing
// layout pieces answered with false instead of being dereferenced.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "qoBitmap.h"
#include "qocBarLayout.h"
#include "qocCurveShape.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutLine.h"
#include "qocLayoutPage.h"
#include "qocLayoutStaff.h"
#include "qocPartLayout.h"
#include "qocPrintMain.h"

namespace {

// Bars of 200 dots with their opening column at 10, closing at 190, first
// note anchors (1, 2) at 20 and 30; staff rows 100 dots above and below,
// reaching 40 each way. The page image is A4 at 100 dpi with 100-dot
// margins; drawing calls are written down as well as drawn.
class SystemService : public qocPrintMain {
public:
  struct Tie {
    int x1, x2, y;
  };
  struct Number {
    int x, y;
    std::string text;
  };
  SystemService() {
    pageImage.begin(210.0, 297.0, 6.35, 100.0, 100.0, &musicFont);
    pageImage.setMargins(100, 100, 100, 100);
  }
  ~SystemService() override {
    // The rows hold the bars' part layouts without owning them.
    clearPages();
    clearSystems();
  }
  // Bars 0..count-1, each with the conductor part and `staves` part layouts.
  void addBars(int count, int staves) {
    for (int i = 0; i < count; ++i) {
      qocBarLayout* bar = new qocBarLayout();
      bar->layoutIndex = barLayouts.count();
      bar->barIndex = bar->layoutIndex;
      bar->creationValue = bar->layoutIndex + 1;
      bar->width = 200;
      bar->fixedColumn(qocLayoutColumn::kLineStart)->x = 10;
      bar->fixedColumn(qocLayoutColumn::kLineEnd)->x = 190;
      bar->fixedColumn(1)->x = 20;
      bar->fixedColumn(2)->x = 30;
      bar->shownStartBarline = 0;
      bar->shownEndBarline = 1;
      for (int p = 0; p <= staves; ++p) bar->appendPartLayout();
      barLayouts.append(bar);
    }
  }
  // A system of bars first..last with `staves` part rows, bars placed from 0.
  qocLayoutLine* addSystem(int first, int last, int staves) {
    qocLayoutLine* system = new qocLayoutLine();
    system->firstBar = first;
    system->lastBar = last;
    for (int k = 0; k <= staves; ++k) {
      qocLayoutStaff* row = new qocLayoutStaff();
      row->rowIndex = k;
      if (k > 0) {
        row->spaceAbove = 100;
        row->spaceBelow = 100;
        row->extentAbove = 40;
        row->extentBelow = 40;
      }
      for (int b = 0; b < barLayouts.count(); ++b)
        row->addBar(barLayouts.get(b)->partLayout(k));
      system->finalStaves.rows.append(row);
      system->height += row->spaceAbove + row->spaceBelow;
    }
    int x = 0;
    for (int b = first; b <= last; ++b) {
      barLayouts.get(b)->startX = x;
      x += barLayouts.get(b)->width;
    }
    system->collectSegments(barLayouts);
    systems.append(system);
    return system;
  }
  void addPage(int firstSystem, int lastSystem) {
    qocLayoutPage* page = new qocLayoutPage();
    page->pageIndex = pages.count();
    page->firstLine = firstSystem;
    page->lastLine = lastSystem;
    pages.append(page);
  }

  bool drawTie(qoDraw* image, int x1, int x2, int y, int height, int direction,
               COLORREF colour) override {
    ties.push_back({x1, x2, y});
    return qocPrintMain::drawTie(image, x1, x2, y, height, direction, colour);
  }
  bool drawSystemBrackets(qoDraw* image, int x, int y, qocLayoutLine& system,
                          COLORREF colour) override {
    ++bracketCalls;
    return qocPrintMain::drawSystemBrackets(image, x, y, system, colour);
  }
  std::vector<Tie> ties;
  std::vector<Number> numbers;
  int bracketCalls = 0;

protected:
  bool drawBarNumberText(qoDraw*, int x, int y, const qocScaledSize&, const qoStr& text,
                         COLORREF) override {
    numbers.push_back({x, y, text.text()});
    return true;
  }
};

bool logged(qoTraceCapture& log, int line) {
  const std::string wanted = "E:qocPrintMain:" + std::to_string(line);
  for (const std::string& message : log.messages())
    if (message == wanted) return true;
  return false;
}

// Twenty bars in two systems of ten: each placement numbers its own bars.
TEST(qocPrintMainSystem, BarNumberPlacements) {
  SystemService service;
  service.addBars(20, 1);
  qocLayoutLine* first = service.addSystem(0, 9, 1);
  qocLayoutLine* second = service.addSystem(10, 19, 1);
  const qocScaledSize small(6, 4);
  struct Case {
    int placement;
    std::vector<int> bars;
  } cases[] = {
      {1, {10}},  // never the score's first bar
      {2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {4, {9, 19}},
      {0, {}},
      {5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    service.numbers.clear();
    std::vector<int> numbered;
    for (int b = 0; b < 20; ++b) {
      const size_t before = service.numbers.size();
      ASSERT_TRUE(service.drawBarNumber(&service.pageImage, 1000, 500, small,
                                        b < 10 ? *first : *second, b, b + 1, c.placement, 0));
      if (service.numbers.size() > before) numbered.push_back(b);
    }
    EXPECT_EQ(numbered, c.bars);
    for (size_t i = 0; i < service.numbers.size(); ++i)
      EXPECT_EQ(service.numbers[i].text, std::to_string(c.bars[i] + 1));
  }
}

// The number stands 3.5 small steps over the row: at a system's start over
// the first note anchor (2 when used, else 1), elsewhere over the opening
// column, with placement 3 over the closing column.
TEST(qocPrintMainSystem, BarNumberAnchors) {
  SystemService service;
  service.addBars(4, 1);
  qocLayoutLine* system = service.addSystem(1, 3, 1);
  const qocScaledSize small(6, 4);
  const int y = 500 - 3 * 4 - 2;
  ASSERT_TRUE(service.drawBarNumber(&service.pageImage, 1000, 500, small, *system, 1, 2, 1, 0));
  service.barLayoutAt(1)->fixedColumn(2)->enabled = 0;
  ASSERT_TRUE(service.drawBarNumber(&service.pageImage, 1000, 500, small, *system, 1, 2, 1, 0));
  ASSERT_TRUE(service.drawBarNumber(&service.pageImage, 1000, 500, small, *system, 2, 3, 2, 0));
  ASSERT_TRUE(service.drawBarNumber(&service.pageImage, 1000, 500, small, *system, 2, 3, 3, 0));
  ASSERT_EQ(service.numbers.size(), 4u);
  EXPECT_EQ(service.numbers[0].x, 1030);
  EXPECT_EQ(service.numbers[1].x, 1020);
  EXPECT_EQ(service.numbers[2].x, 1010);
  EXPECT_EQ(service.numbers[3].x, 1190);
  for (const SystemService::Number& n : service.numbers) EXPECT_EQ(n.y, y);
}

// A chord in bar 1 tied to bar 2: drawn to its end on one system, to bar
// 1's closing column when bar 2 starts the next system.
TEST(qocPrintMainSystem, TieAcrossSystemsEndsAtTheStartBarsClosingColumn) {
  SystemService service;
  service.addBars(3, 1);
  service.barLayoutAt(1)->fixedColumn(10)->x = 60;
  service.barLayoutAt(2)->fixedColumn(10)->x = 70;
  qocLayoutChord chord;
  qocCurveShape* tie = new qocCurveShape();
  tie->startEnd.value1 = 1;
  tie->startEnd.column = service.barLayoutAt(1)->fixedColumn(10);
  tie->startEnd.offset = 3;
  tie->endEnd.value1 = 2;
  tie->endEnd.column = service.barLayoutAt(2)->fixedColumn(10);
  tie->endEnd.offset = -4;
  tie->baseY = 7;
  tie->height = 20;
  chord.ties.append(tie);
  qoPtrList<qocLayoutChord*> chords;
  chords.append(&chord);

  service.addSystem(0, 2, 1);  // bar 1 at 200, bar 2 at 400
  ASSERT_TRUE(service.drawTies(&service.pageImage, 1000, 300, chords, 0));
  service.addSystem(0, 1, 1);
  service.addSystem(2, 2, 1);  // bar 2 at 0 on the next system
  ASSERT_TRUE(service.drawTies(&service.pageImage, 1000, 300, chords, 0));
  ASSERT_EQ(service.ties.size(), 2u);
  EXPECT_EQ(service.ties[0].x1, 1000 + 200 + 60 + 3);
  EXPECT_EQ(service.ties[0].x2, 1000 + 400 + 70 - 4);
  EXPECT_EQ(service.ties[0].y, 307);
  EXPECT_EQ(service.ties[1].x1, 1000 + 200 + 60 + 3);
  EXPECT_EQ(service.ties[1].x2, 1000 + 200 + 190);

  // A tie without its start column draws nothing and answers false.
  tie->startEnd.column = nullptr;
  qoTraceCapture log;
  service.ties.clear();
  EXPECT_FALSE(service.drawTies(&service.pageImage, 1000, 300, chords, 0));
  EXPECT_TRUE(service.ties.empty());
  EXPECT_TRUE(logged(log, 4240));
  chord.ties.clear();
  delete tie;
}

TEST(qocPrintMainSystem, OneStaffGetsNoBracketOrSystemLine) {
  for (int staves : {1, 2, 3}) {
    SCOPED_TRACE(staves);
    SystemService service;
    service.layout.pageNumberPosition = 0;
    service.addBars(2, staves);
    service.addSystem(0, 1, staves);
    service.addPage(0, 0);
    ASSERT_TRUE(service.layoutPage(0));
    EXPECT_EQ(service.bracketCalls, staves > 1 ? 1 : 0);
  }
}

// Staff lines at the rows' drawn y (the middle line and two steps apart),
// nothing of the page outside its printable area.
TEST(qocPrintMainSystem, RenderedStavesLieOnTheirRowsInsideTheContent) {
  SystemService service;
  service.layout.pageNumberPosition = 0;
  service.headerSpaceDots = 20;
  service.addBars(3, 2);
  service.addSystem(0, 2, 2);
  service.addPage(0, 0);
  qoBitmap target;
  const int w = service.pageImage.width(), h = service.pageImage.height();
  ASSERT_TRUE(service.renderPage(&target, w, h, 0));
  qocLayoutStaffSet& rows = service.systems.get(0)->finalStaves;
  // Rows 100 below the system's top, 200 apart; the system starts at the
  // printable top plus the header space.
  EXPECT_EQ(rows.row(1)->yOrigin, 100 + 20 + 100);
  EXPECT_EQ(rows.row(2)->yOrigin, 100 + 20 + 300);
  const int step = service.musicFont.unitHeight();
  ASSERT_GT(step, 1);
  for (int k = 1; k <= 2; ++k) {
    const int y = rows.row(k)->yOrigin;
    for (int line = -2; line <= 2; ++line)
      EXPECT_EQ(target.getPixel(100 + 300, y + line * 2 * step), RGB(0, 0, 0)) << k << line;
    EXPECT_EQ(target.getPixel(100 + 300, y + step), RGB(255, 255, 255));
  }
  int ink = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (target.getPixel(x, y) == RGB(255, 255, 255)) continue;
      ++ink;
      ASSERT_TRUE(x >= 100 && x < w - 100 && y >= 100 && y < h - 100) << x << "," << y;
    }
  EXPECT_GT(ink, 0);
}

// A missing cell or closing column: that piece is left out, the rest of
// the page is drawn and the page answers false.
TEST(qocPrintMainSystem, MissingPiecesDrawNothingAndThePageAnswersFalse) {
  {
    SystemService service;
    service.addBars(2, 1);
    qocLayoutLine* system = service.addSystem(0, 1, 1);
    service.addPage(0, 0);
    *system->finalStaves.row(1)->bars.at(1) = nullptr;
    qoTraceCapture log;
    EXPECT_FALSE(service.layoutPage(0));
    EXPECT_TRUE(logged(log, 4201));
  }
  {
    SystemService service;
    service.addBars(2, 1);
    service.addSystem(0, 1, 1);
    service.addPage(0, 0);
    qocBarLayout* bar = service.barLayoutAt(1);
    delete bar->fixedColumn(qocLayoutColumn::kLineEnd);
    *bar->fixedColumns.at(qocLayoutColumn::kLineEnd) = nullptr;
    qoTraceCapture log;
    EXPECT_FALSE(service.layoutPage(0));
    EXPECT_TRUE(logged(log, 4200));
  }
  {
    SystemService service;
    service.addBars(2, 1);
    service.addSystem(0, 1, 1);
    service.addPage(0, 3);  // systems 1 to 3 do not exist
    qoTraceCapture log;
    EXPECT_FALSE(service.layoutPage(0));
    EXPECT_TRUE(logged(log, 4131));
  }
}

}  // namespace
