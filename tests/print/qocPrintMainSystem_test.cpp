// The systems of a printed page: bar numbers by placement, ties within and
// across systems, brackets only for two staves or more, staves on the rows
// the staff rows report, ink inside the content rectangle, and missing
// layout pieces answered with false instead of being dereferenced.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "imgItemFont.h"
#include "imgItemRect.h"
#include "imgItemText.h"
#include "imgItemThickLine.h"
#include "imgMusicGlyph.h"
#include "qoBitmap.h"
#include "qocBarLayout.h"
#include "qocCurveShape.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocItemArp.h"
#include "qocItemRestMes.h"
#include "qocLayoutLine.h"
#include "qocLayoutLyricLine.h"
#include "qocLayoutMark.h"
#include "qocLayoutPage.h"
#include "qocLayoutStaff.h"
#include "qocLayoutSymbol.h"
#include "qocLayoutSyllable.h"
#include "qocNotationFontSet.h"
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
  // What the row steps of a bar were given: which, bar, x, y.
  struct Call {
    std::string what;
    int bar, x, y;
    bool operator==(const Call& o) const {
      return what == o.what && bar == o.bar && x == o.x && y == o.y;
    }
  };
  bool drawMultiBarRest(qoDraw* image, int x, int y, int bar, const qocLayoutSymbol* rest,
                        const qocLayoutSymbol* following, COLORREF colour) override {
    calls.push_back({"rest", bar, x, y});
    return qocPrintMain::drawMultiBarRest(image, x, y, bar, rest, following, colour);
  }
  bool drawSegmentHooks(qoDraw* image, int x, int y, int bar, qocLayoutStaff& row,
                        COLORREF colour) override {
    calls.push_back({"hooks", bar, x, y});
    return qocPrintMain::drawSegmentHooks(image, x, y, bar, row, colour);
  }
  bool drawStrokes(imgGlyphAdapter* image, int x, int y, const qoPtrList<qocLayoutMark*>& strokes,
                   COLORREF colour) override {
    calls.push_back({"strokes", -1, x, y});
    return qocPrintMain::drawStrokes(image, x, y, strokes, colour);
  }
  // The staged print font at 600 dpi (steps of 18 dots); false when the
  // stage is not there.
  bool useStagedFont() {
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) return false;
    const std::string file = std::string(stage) + "\\system\\fonts\\default.qovfont";
    if (!fontSet.load(file.c_str()) || !musicFont.load(fontSet)) return false;
    return pageImage.begin(210.0, 297.0, 6.35, 600.0, 600.0, &musicFont);
  }
  std::vector<Tie> ties;
  std::vector<Number> numbers;
  std::vector<Call> calls;
  int bracketCalls = 0;
  qocNotationFontSet fontSet;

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

// A tied chord at the end of bar 0 (bar 1 opens the next system): its ties
// are carried to the opening column of bar 1 and end at bar 1's first
// chord (column at 50) less their finish offset.
struct Carried {
  qocCurveShape* tie(int endOffset, int baseY) {
    qocCurveShape* t = new qocCurveShape();
    t->endEnd.offset = endOffset;
    t->baseY = baseY;
    t->height = 20;
    return t;
  }
  qocLayoutChord* chord(qocPartLayout* cell, qocLayoutColumn* column) {
    qocLayoutChord* c = new qocLayoutChord();
    c->column = column;
    cell->chords.append(c);
    return c;
  }
};

TEST(qocPrintMainSystem, CarriedTiesRunFromTheOpeningColumnToTheFirstChord) {
  struct Case {
    const char* what;
    int firstBar;         // the system's first bar
    bool earlierChord;    // bar 0 has an earlier chord with a tie of its own
    bool lastChordTied;   // bar 0's last chord carries two ties
    bool targetChord;     // bar 1 has a chord
    bool answer;
    size_t ties;
  } cases[] = {
      {"two ties of the last chord", 1, true, true, true, true, 2},
      {"last chord without ties", 1, true, false, true, true, 0},
      {"the score's first bar", 0, false, true, true, true, 0},
      {"no chord to end at", 1, false, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SystemService service;
    service.addBars(3, 1);
    qocLayoutLine* system = service.addSystem(c.firstBar, 2, 1);
    qocLayoutStaff* row = system->finalStaves.row(1);
    Carried make;
    qocLayoutColumn* target = service.barLayoutAt(1)->fixedColumn(10);
    target->x = 50;
    if (c.earlierChord)
      make.chord(row->bar(0), service.barLayoutAt(0)->fixedColumn(9))->ties.append(make.tie(0, 0));
    qocLayoutChord* last = make.chord(row->bar(0), service.barLayoutAt(0)->fixedColumn(10));
    if (c.lastChordTied) {
      last->ties.append(make.tie(-4, 7));
      last->ties.append(make.tie(-6, -9));
    }
    if (c.targetChord) make.chord(row->bar(1), target);
    qoTraceCapture log;
    const int bar = c.firstBar;
    EXPECT_EQ(service.drawCarriedTies(&service.pageImage, 1000, 300, *system, 1, bar, 0), c.answer);
    EXPECT_EQ(logged(log, 4250), !c.answer);
    ASSERT_EQ(service.ties.size(), c.ties);
    const int startX = service.barLayoutAt(bar)->startX;
    for (size_t i = 0; i < c.ties; ++i) {
      EXPECT_EQ(service.ties[i].x1, 1000 + startX + 10);
      EXPECT_EQ(service.ties[i].x2, 1000 + startX + 50 + (i == 0 ? -4 : -6));
      EXPECT_EQ(service.ties[i].y, i == 0 ? 307 : 291);
    }
  }
}

// A drum part carries the stem-up ties of its last chord with stem-up
// notes and the stem-down ties of its last chord with stem-down notes,
// whichever chord comes last.
TEST(qocPrintMainSystem, CarriedDrumTiesComeFromTheLastChordOfEachVoice) {
  SystemService service;
  service.addBars(2, 1);
  qocLayoutLine* system = service.addSystem(1, 1, 1);
  qocLayoutStaff* row = system->finalStaves.row(1);
  Carried make;
  qocItemArp note;  // any item stands for a note in the voice lists
  qocLayoutChord* up = make.chord(row->bar(0), service.barLayoutAt(0)->fixedColumn(9));
  up->upNotes.append(&note);
  qocCurveShape* upTie = make.tie(-2, 5);
  up->ties.append(upTie);
  up->tiesNegative.append(upTie);
  qocLayoutChord* down = make.chord(row->bar(0), service.barLayoutAt(0)->fixedColumn(10));
  down->downNotes.append(&note);
  qocCurveShape* downTie = make.tie(-3, 11);
  down->ties.append(downTie);
  down->tiesPositive.append(downTie);
  // A later chord of neither voice carries nothing.
  make.chord(row->bar(0), service.barLayoutAt(0)->fixedColumn(11));
  qocLayoutColumn* target = service.barLayoutAt(1)->fixedColumn(10);
  target->x = 50;
  make.chord(row->bar(1), target);

  ASSERT_TRUE(service.drawCarriedDrumTies(&service.pageImage, 1000, 300, *system, 1, 1, 0));
  ASSERT_EQ(service.ties.size(), 2u);
  EXPECT_EQ(service.ties[0].x1, 1000 + 10);
  EXPECT_EQ(service.ties[0].x2, 1000 + 50 - 2);
  EXPECT_EQ(service.ties[0].y, 305);
  EXPECT_EQ(service.ties[1].x1, 1000 + 10);
  EXPECT_EQ(service.ties[1].x2, 1000 + 50 - 3);
  EXPECT_EQ(service.ties[1].y, 311);
  // The normal form takes the last chord only, which has no ties.
  service.ties.clear();
  ASSERT_TRUE(service.drawCarriedTies(&service.pageImage, 1000, 300, *system, 1, 1, 0));
  EXPECT_TRUE(service.ties.empty());
  up->upNotes.clear();
  down->downNotes.clear();
}

// Every row of every bar gets its strokes, multi-bar rest (only where the
// cell has one) and segment hooks at the bar's x and the row's y.
TEST(qocPrintMainSystem, EachRowOfEachBarDrawsItsStrokesRestAndHooks) {
  SystemService service;
  service.layout.pageNumberPosition = 0;
  service.addBars(2, 2);
  qocLayoutLine* system = service.addSystem(0, 1, 2);
  service.addPage(0, 0);
  qocItemRestMes item;
  qocLayoutSymbol rest(1, service.barLayoutAt(1)->fixedColumn(12), &item);
  system->finalStaves.row(2)->bar(1)->multiRest = &rest;
  ASSERT_TRUE(service.layoutPage(0));
  system->finalStaves.row(2)->bar(1)->multiRest = nullptr;
  const int y1 = 100 + 100, y2 = 100 + 300;
  const int x0 = 100, x1 = 100 + 200;
  const std::vector<SystemService::Call> expected = {
      {"strokes", -1, x0, y1}, {"hooks", 0, x0, y1}, {"strokes", -1, x0, y2},
      {"hooks", 0, x0, y2},    {"strokes", -1, x1, y1}, {"hooks", 1, x1, y1},
      {"strokes", -1, x1, y2}, {"rest", 1, x1, y2},    {"hooks", 1, x1, y2},
  };
  EXPECT_EQ(service.calls, expected);
}

std::vector<const imgItemRect*> filledRects(imgGlyphAdapter& image) {
  std::vector<const imgItemRect*> out;
  for (int i = 0; i < image.recording.items.count(); ++i) {
    const imgItemRect* r = dynamic_cast<const imgItemRect*>(image.recording.items.get(i));
    if (r && r->filled) out.push_back(r);
  }
  return out;
}

// The rest between columns 13 and 15 less the font's inset on each side:
// the bar 2t + 1 high on the row's line, an end stroke w wide and 2s + 1
// high at each end; a following symbol shortens it, a count wider than
// the room widens it around its middle.
TEST(qocPrintMainSystem, MultiBarRestBarAndEndStrokes) {
  SystemService service;
  if (!service.useStagedFont()) GTEST_SKIP() << "no staged print font";
  service.addBars(1, 1);
  qocBarLayout* bar = service.barLayoutAt(0);
  const qocDrawFontVect& font = service.musicFont;
  const int p = font.multiRestValue1, t = font.multiRestValue2;
  const int s = font.multiRestValue3, w = font.multiRestValue4;
  ASSERT_GT(w, 0);
  struct Case {
    const char* what;
    int from, to;  // columns 13 and 15
    int count;
    int followingLeft;  // -1 none
  } cases[] = {
      {"plain", 40, 1500, 4, -1},
      {"before a bar-end change", 40, 1500, 12, 100},
      {"a change wider than the room", 40, 1500, 4, 5000},
      {"a count wider than the room", 40, 40 + 2 * p + 10, 999, -1},
  };
  const int x = 300, y = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar->fixedColumn(13)->x = c.from;
    bar->fixedColumn(15)->x = c.to;
    qocItemRestMes item;
    item.count = c.count;
    qocLayoutSymbol rest(0, bar->fixedColumn(12), &item);
    qocLayoutSymbol following(0, bar->fixedColumn(16), nullptr);
    following.left = c.followingLeft;
    imgMusicGlyph scratch;
    const int textWidth =
        scratch.measureDigits(strFormat("%d", c.count), &service.musicFont, 32).width;
    ASSERT_GT(textWidth, 0);
    int start = x + c.from + p;
    int end = x + c.to - p;
    if (c.followingLeft >= 0) end = end - c.followingLeft < start ? start : end - c.followingLeft;
    int span = end - start;
    if (span < textWidth) {
      const int mid = start + (end - start) / 2;
      span = textWidth;
      start = mid - span / 2;
      end = mid + span / 2;
    }
    service.pageImage.clear(0xFFFFFF);
    ASSERT_TRUE(service.drawMultiBarRest(&service.pageImage, x, y, 0, &rest,
                                         c.followingLeft >= 0 ? &following : nullptr, 0));
    const std::vector<const imgItemRect*> rects = filledRects(service.pageImage);
    ASSERT_EQ(rects.size(), 3u);
    const int expected[3][4] = {{start, y - t, span, 2 * t + 1},
                                {start, y - s, w, 2 * s + 1},
                                {end - w, y - s, w, 2 * s + 1}};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(rects[k]->x, expected[k][0]) << k;
      EXPECT_EQ(rects[k]->y, expected[k][1]) << k;
      EXPECT_EQ(rects[k]->width, expected[k][2]) << k;
      EXPECT_EQ(rects[k]->height, expected[k][3]) << k;
    }
    // The count's digits follow the three boxes.
    EXPECT_GT(service.pageImage.recording.items.count(), 3);
  }
}

// Replayed: the count stands centred over the bar plus the rest's own
// offsets, four steps up; nothing of it reaches down to the end strokes.
TEST(qocPrintMainSystem, MultiBarRestCountStandsCentredAboveTheBar) {
  SystemService service;
  if (!service.useStagedFont()) GTEST_SKIP() << "no staged print font";
  service.addBars(1, 1);
  qocBarLayout* bar = service.barLayoutAt(0);
  bar->fixedColumn(13)->x = 40;
  bar->fixedColumn(15)->x = 1040;
  qocItemRestMes item;
  item.count = 8;
  qocLayoutSymbol rest(0, bar->fixedColumn(12), &item);
  rest.xOffset = 30;
  rest.yOffset = -10;
  const int x = 100, y = 400;
  ASSERT_TRUE(service.drawMultiBarRest(&service.pageImage, x, y, 0, &rest, nullptr, 0));
  qoBitmap target;
  ASSERT_TRUE(target.create(1400, 600));
  target.clear(RGB(255, 255, 255));
  ASSERT_TRUE(service.pageImage.drawTo(&target, 0, 0, RGB(0, 0, 0)));
  const int p = service.musicFont.multiRestValue1;
  const int s = service.musicFont.multiRestValue3;
  const int u = service.musicFont.unitHeight();
  const int centre = x + 40 + p + (1000 - 2 * p) / 2 + 30;
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  for (int py = 0; py < y - s - 1; ++py)
    for (int px = 0; px < 1400; ++px)
      if (target.getPixel(px, py) != RGB(255, 255, 255)) {
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
      }
  ASSERT_GE(right, left) << "no count drawn";
  EXPECT_NEAR((left + right) / 2, centre, u / 2);
  EXPECT_NEAR((top + bottom) / 2, y - 10 - 4 * u, u);
}

TEST(qocPrintMainSystem, MultiBarRestWithoutItsColumnsDrawsNothing) {
  SystemService service;
  service.addBars(1, 1);
  qocBarLayout* bar = service.barLayoutAt(0);
  qocItemRestMes item;
  qocLayoutSymbol rest(0, bar->fixedColumn(12), &item);
  delete bar->fixedColumn(13);
  *bar->fixedColumns.at(13) = nullptr;
  qoTraceCapture log;
  EXPECT_FALSE(service.drawMultiBarRest(&service.pageImage, 0, 500, 0, &rest, nullptr, 0));
  EXPECT_TRUE(logged(log, 4300));
  EXPECT_EQ(service.pageImage.recording.items.count(), 0);
}

// One hook as its three thick lines: the upright from a step over top to
// a step under bottom, then the two bent ends one unit toward reach.
void expectHook(const imgItem* a, const imgItem* b, const imgItem* c, int x, int top, int bottom,
                int reach, int h, int u) {
  const imgItemThickLine* l[3] = {dynamic_cast<const imgItemThickLine*>(a),
                                  dynamic_cast<const imgItemThickLine*>(b),
                                  dynamic_cast<const imgItemThickLine*>(c)};
  for (const imgItemThickLine* line : l) ASSERT_NE(line, nullptr);
  const int want[3][4] = {{x, top - u, x, bottom + u},
                          {x, top - u, x + reach * h, top - 2 * u},
                          {x, bottom + u, x + reach * h, bottom + 2 * u}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(l[k]->x1, want[k][0]) << k;
    EXPECT_EQ(l[k]->y1, want[k][1]) << k;
    EXPECT_EQ(l[k]->x2, want[k][2]) << k;
    EXPECT_EQ(l[k]->y2, want[k][3]) << k;
    EXPECT_GE(l[k]->halfWidth, 1);
  }
}

// "x" marks of bar 1 at 60 and 120 (plus their own offsets): a segment
// opens at each, the second closes the first a unit before it, and the
// last closes two units before column 15; marks of other bars are left.
TEST(qocPrintMainSystem, SegmentHooksOpenAtEachMarkAndCloseBeforeTheNext) {
  struct Case {
    const char* what;
    std::vector<int> marks;  // column x of each mark of bar 1
    // Hooks in order: x relative to the bar, +1 opening, -1 closing.
    std::vector<std::pair<int, int>> hooks;
  };
  SystemService service;
  const int h = service.musicFont.unitWidth(), u = service.musicFont.unitHeight();
  const Case cases[] = {
      {"no marks", {}, {}},
      {"one mark", {60}, {{62, 1}, {180 - 2 * h, -1}}},
      {"two marks", {60, 120}, {{62, 1}, {122 - h, -1}, {122, 1}, {180 - 2 * h, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SystemService s;
    s.addBars(2, 1);
    qocLayoutLine* system = s.addSystem(0, 1, 1);
    qocLayoutStaff* row = system->finalStaves.row(1);
    qocBarLayout* bar = s.barLayoutAt(1);
    bar->fixedColumn(15)->x = 180;
    qocLayoutItemSet& bucket = row->bank.buckets[qocLayoutItemBank::kMarkX];
    // A mark of bar 0 is not this bar's.
    bucket.symbols.append(new qocLayoutSymbol(0, s.barLayoutAt(0)->fixedColumn(10), nullptr));
    for (size_t i = 0; i < c.marks.size(); ++i) {
      qocLayoutColumn* column = bar->findOrCreateColumn(static_cast<int>(i + 1) * 96, qocLayoutColumn::kNote);
      ASSERT_NE(column, nullptr);
      column->x = c.marks[i];
      qocLayoutSymbol* mark = new qocLayoutSymbol(1, column, nullptr);
      mark->xOffset = 2;
      bucket.symbols.append(mark);
    }
    const int x = 1000, y = 600;
    ASSERT_TRUE(s.drawSegmentHooks(&s.pageImage, x, y, 1, *row, 0));
    const qoPtrList<imgItem*>& items = s.pageImage.recording.items;
    ASSERT_EQ(items.count(), static_cast<int>(3 * c.hooks.size()));
    for (size_t k = 0; k < c.hooks.size(); ++k)
      expectHook(items.get(3 * k), items.get(3 * k + 1), items.get(3 * k + 2),
                 x + c.hooks[k].first, y - 40, y + 40, c.hooks[k].second, h, u);
  }
}

TEST(qocPrintMainSystem, SegmentHookMarkWithoutColumnIsLeftOut) {
  SystemService service;
  service.addBars(1, 1);
  qocLayoutLine* system = service.addSystem(0, 0, 1);
  qocLayoutStaff* row = system->finalStaves.row(1);
  qocLayoutItemSet& bucket = row->bank.buckets[qocLayoutItemBank::kMarkX];
  bucket.symbols.append(new qocLayoutSymbol(0, service.barLayoutAt(0)->fixedColumn(10), nullptr));
  bucket.symbols.get(0)->column = nullptr;
  qoTraceCapture log;
  EXPECT_FALSE(service.drawSegmentHooks(&service.pageImage, 0, 600, 0, *row, 0));
  EXPECT_TRUE(logged(log, 4311));
  EXPECT_EQ(service.pageImage.recording.items.count(), 0);
  // Without column 15 nothing is drawn either.
  bucket.symbols.get(0)->column = service.barLayoutAt(0)->fixedColumn(10);
  delete service.barLayoutAt(0)->fixedColumn(15);
  *service.barLayoutAt(0)->fixedColumns.at(15) = nullptr;
  EXPECT_FALSE(service.drawSegmentHooks(&service.pageImage, 0, 600, 0, *row, 0));
  EXPECT_TRUE(logged(log, 4310));
  EXPECT_EQ(service.pageImage.recording.items.count(), 0);
}

// An arpeggio stroke: the wave glyph's whole periods from the mark's line
// top to its line bottom at its column, one glyph more for the arrow of a
// downward arpeggio, nothing for a column not in use.
TEST(qocPrintMainSystem, StrokesAreWavyLinesOverTheMarksLines) {
  SystemService service;
  if (!service.useStagedFont()) GTEST_SKIP() << "no staged print font";
  service.addBars(1, 1);
  qocLayoutColumn* column = service.barLayoutAt(0)->fixedColumn(10);
  column->x = 70;
  const int u = service.musicFont.unitHeight();
  struct Case {
    const char* what;
    int direction;
    bool enabled;
  } cases[] = {{"upward", -1, true}, {"downward", 1, true}, {"column not used", -1, false}};
  int plain = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    column->enabled = c.enabled ? 1 : 0;
    qocItemArp item;
    item.direction = static_cast<signed char>(c.direction);
    qocLayoutMark mark(0, column, &item);
    mark.lineTop = -6 * u;
    mark.lineBottom = 6 * u;
    qoPtrList<qocLayoutMark*> strokes;
    strokes.append(&mark);
    service.pageImage.clear(0xFFFFFF);
    const int x = 200, y = 400;
    ASSERT_TRUE(service.drawStrokes(&service.pageImage, x, y, strokes, 0));
    const int items = service.pageImage.recording.items.count();
    if (!c.enabled) {
      EXPECT_EQ(items, 0);
      continue;
    }
    if (c.direction == -1) {
      plain = items;
      EXPECT_GT(items, 1);
    } else {
      EXPECT_EQ(items, plain + 1);
    }
    qoBitmap target;
    ASSERT_TRUE(target.create(600, 800));
    target.clear(RGB(255, 255, 255));
    ASSERT_TRUE(service.pageImage.drawTo(&target, 0, 0, RGB(0, 0, 0)));
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    for (int py = 0; py < 800; ++py)
      for (int px = 0; px < 600; ++px)
        if (target.getPixel(px, py) != RGB(255, 255, 255)) {
          left = std::min(left, px);
          right = std::max(right, px);
          top = std::min(top, py);
          bottom = std::max(bottom, py);
        }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2, x + 70, u);
    EXPECT_GE(top, y - 6 * u - u);
    EXPECT_LE(bottom, y + 6 * u + 2 * u);
    EXPECT_GT(bottom - top, 8 * u);
  }
  // A mark without its column: nothing, and false.
  qocLayoutMark lost(0, nullptr, nullptr);
  qoPtrList<qocLayoutMark*> strokes;
  strokes.append(&lost);
  service.pageImage.clear(0xFFFFFF);
  qoTraceCapture log;
  EXPECT_FALSE(service.drawStrokes(&service.pageImage, 0, 0, strokes, 0));
  EXPECT_TRUE(logged(log, 4291));
  EXPECT_EQ(service.pageImage.recording.items.count(), 0);
}

// A short last system: two bars of 200 after a 30-dot indent on a page
// whose content is 627 wide. Its staff carries one verse whose syllable
// "ka" in the second bar (anchor 20, 10 each side) still owes a hyphen at
// the line's end.
class SystemItemsPage : public ::testing::Test {
protected:
  void SetUp() override {
    service.layout.pageNumberPosition = 0;
    service.layout.fonts[qocPrintLayout::fontLyrics].set(qoStr("Arial"), 20, 0, 0, 0);
    service.addBars(2, 1);
    qocLayoutLine* system = service.addSystem(0, 1, 1);
    system->firstIndent = 30;
    service.addPage(0, 0);
    column.x = 20;
    syllable.entry.setText("ka");
    syllable.entry.joinKind = 2;
    placement.item = &syllable;
    placement.column = &column;
    placement.barIndex = 1;
    placement.layout.text = "ka";
    placement.layout.left = 10;
    placement.layout.right = 10;
    placement.layout.top = 8;
    qocLayoutLyricLine* verse = system->finalStaves.row(1)->bank.objectListB.addGroup(0);
    ASSERT_NE(verse, nullptr);
    verse->addSyllable(&placement);
  }
  void TearDown() override {
    // The verse holds the placement without owning it.
    service.systems.get(0)->finalStaves.row(1)->bank.objectListB.clear();
  }
  // The recorded texts, in order.
  std::vector<const imgItemText*> texts() const {
    std::vector<const imgItemText*> found;
    const imgMusicGlyph& recording = service.pageImage.recording;
    for (int i = 0; i < recording.items.count(); ++i)
      if (const imgItemText* t = dynamic_cast<const imgItemText*>(recording.items.get(i)))
        found.push_back(t);
    return found;
  }
  SystemService service;
  qocLayoutColumn column;
  qocLayoutSyllable syllable;
  qocItemPlacement placement;
};

// The owed hyphen runs to where the system's bars end (130 + 400), not to
// the content's width: centred between "ka"'s right edge (130 + 200 + 20
// + 10 = 360) and 530.
TEST_F(SystemItemsPage, AnOwedHyphenEndsWhereTheSystemsBarsEnd) {
  // As the bar pass leaves it.
  service.musicFont.lyricTextFont = &service.layout.fonts[qocPrintLayout::fontLyrics];
  ASSERT_TRUE(service.layoutPage(0));
  const imgItemText* hyphen = nullptr;
  for (const imgItemText* t : texts())
    if (t->text == "-") hyphen = t;
  ASSERT_NE(hyphen, nullptr);
  EXPECT_NEAR(hyphen->x, (360 + 530) / 2, 1);
}

// Lyrics are drawn in the record's lyrics font, whatever the music font
// was last given.
TEST_F(SystemItemsPage, LyricsAreDrawnInTheRecordsLyricsFont) {
  service.musicFont.lyricTextFont = nullptr;
  ASSERT_TRUE(service.layoutPage(0));
  const imgMusicGlyph& recording = service.pageImage.recording;
  const imgItemFont* current = nullptr;
  bool found = false;
  for (int i = 0; i < recording.items.count(); ++i) {
    imgItem* item = recording.items.get(i);
    if (const imgItemFont* f = dynamic_cast<const imgItemFont*>(item)) current = f;
    const imgItemText* t = dynamic_cast<const imgItemText*>(item);
    if (!t || t->text != "ka") continue;
    found = true;
    ASSERT_NE(current, nullptr);
    EXPECT_STREQ(current->font.face.text(), "Arial");
    EXPECT_EQ(current->font.points, 20);
  }
  EXPECT_TRUE(found);
}

}  // namespace
