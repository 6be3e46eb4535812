// The whole print pass over generated scores with the installed print
// font: every page of a long score holds the systems whose stacked heights
// fit it, with no layout error, and the preview draws the notes where
// their columns stand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "../score/model/qocScoreTestEnv.h"
#include "layout/qocPrintStagedTest.h"
#include "qocPrintStagedScoreTest.h"
#include "qoBitmap.h"
#include "qocBar.h"
#include "qocBarLayout.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocBeamGroup.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemSet.h"
#include "qocLayoutLine.h"
#include "qocLayoutLyricLine.h"
#include "qocLayoutPage.h"
#include "qocLayoutSpan.h"
#include "qocLayoutStaff.h"
#include "qocLayoutStaffSet.h"
#include "qocLayoutSymbol.h"
#include "qocPartBar.h"
#include "qocNoteChord.h"
#include "qocNoteGrouper.h"
#include "qocPageRenderer.h"
#include "qocPart.h"
#include "qocPartLayout.h"
#include "qocPrintMain.h"
#include "qocScorePosition.h"
#include "qocRhythmTools.h"
#include "qocSigUnitList.h"

namespace {

const int kParts = 8;
const int kBarLength = 48;  // four quarters of 12

class qocPrintLongScoreTest : public qocPrintStagedScoreTest {
protected:
  void place(int part, int bar, int position, int row, int value) {
    qocPlaceTestNote(*score, part, bar, position, row, value);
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
    qocFillTestBeats(*score, 20240613u, -7, 7);
    score->updateAllParts();
    score->renumberBars();
  }

  // The heights of the page's systems.
  int stackedHeight(const qocLayoutPage& page) {
    int sum = 0;
    for (int s = page.firstLine; s <= page.lastLine; ++s) sum += service.systems.get(s)->height;
    return sum;
  }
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

// The print dialog's preview of a two-part score of quarters in the staff's
// spaces: at half size, every head of the first page's systems leaves ink
// at its column and row, where without a note only the paper shows
// between the staff lines.
TEST_F(qocPrintLongScoreTest, ThePreviewDrawsEveryNoteAtItsColumn) {
  ASSERT_NE(score->appendPart(1), nullptr);
  for (int p = 0; p < 2; ++p) ASSERT_NE(score->appendPart(2), nullptr);
  ASSERT_TRUE(score->insertSection(0, kBarLength, 12));
  const int rows[] = {-3, -1, 1, 3};
  int placed = 0;
  for (int p = 1; p <= 2; ++p)
    for (int b = 0; b < score->bars.count(); ++b) {
      if (score->bars.get(b)->kind != 0) continue;
      for (int beat = 0; beat < 4; ++beat, ++placed) place(p, b, beat * 12, rows[(b + beat + p) % 4], 4);
    }
  score->updateAllParts();
  score->renumberBars();
  qocPrintLayout record;
  ASSERT_TRUE(service.preparePrint(record));
  ASSERT_EQ(service.errorCode, 0);
  ASSERT_GE(service.pages.count(), 1);
  const int w = service.pageImage.width() / 2, h = service.pageImage.height() / 2;
  qoBitmap preview;
  ASSERT_TRUE(service.renderPage(&preview, w, h, 0));
  const double sx = double(w) / service.pageImage.width();
  const double sy = double(h) / service.pageImage.height();
  int x0 = 0, y0 = 0;
  ASSERT_TRUE(service.pageOrigin(&service.pageImage, 0, x0, y0));
  const int u = service.musicFont.unitHeight();
  // Ink in the box around page point (x, y), both half-sizes in dots.
  auto inked = [&](int x, int y, int dx, int dy) {
    for (int py = int((y - dy) * sy); py <= int((y + dy) * sy); ++py)
      for (int px = int((x - dx) * sx); px <= int((x + dx) * sx); ++px)
        if (preview.getPixel(px, py) != RGB(255, 255, 255)) return true;
    return false;
  };
  int heads = 0;
  const qocLayoutPage* page = service.pages.get(0);
  for (int s = page->firstLine; s <= page->lastLine; ++s) {
    const qocLayoutLine* system = service.systems.get(s);
    const int x = x0 + system->firstIndent + system->secondIndent;
    for (int r = 1; r < system->finalStaves.count(); ++r) {
      const qocLayoutStaff* row = system->finalStaves.row(r);
      for (int b = system->firstBar; b <= system->lastBar; ++b) {
        const qocBarLayout* bar = service.barLayoutAt(b);
        const qocPartLayout* cell = row->bar(b);
        ASSERT_NE(cell, nullptr);
        int previous = -1;
        for (int g = 0; g < cell->noteGrouper.groups.count(); ++g) {
          const qocBeamGroup* group = cell->noteGrouper.groups.get(g);
          for (int c = 0; c < group->chords.count(); ++c, ++heads) {
            const qocNoteChord* chord = group->chords.get(c);
            EXPECT_GT(chord->columnX, previous) << s << " " << r << " " << b;
            previous = chord->columnX;
            const int hx = x + bar->startX + chord->columnX;
            const int hy = row->yOrigin + chord->highestRow * u;
            EXPECT_TRUE(inked(hx, hy, u / 2, u / 3)) << s << " " << r << " " << b << " " << c;
          }
          // Half a space past the bar's last head, its row's space is
          // paper.
          if (g == cell->noteGrouper.groups.count() - 1 && group->chords.count() > 0) {
            const qocNoteChord* last = group->chords.get(group->chords.count() - 1);
            const int hx = x + bar->startX + last->columnX;
            const int hy = row->yOrigin + last->highestRow * u;
            EXPECT_FALSE(inked(hx + 4 * u, hy, 0, u / 3)) << s << " " << r << " " << b;
          }
        }
      }
    }
  }
  EXPECT_GE(heads, 2 * 4 * 4);  // two rows of at least four bars
  EXPECT_LE(heads, placed);
}

// A page of the long score with a square bracket over all its parts and a
// brace over the first two, exported as a bitmap at 300 dots per inch: the
// brackets stand in the systems' own opening column, between the part
// names and the system line, and leave the binding margin left of the
// content paper.
TEST_F(qocPrintLongScoreTest, TheBracketsStandInTheSystemsOpeningColumnOnThePage) {
  // The program's renderer with its brace glyphs, as the program loads it.
  ASSERT_TRUE(qocPageRenderer::createGlobal());
  struct RendererGone {
    ~RendererGone() { qocPageRenderer::destroyGlobal(); }
  } gone;
  const std::string draw = std::string(getenv("QO_STAGE_DIR")) + "\\system\\fonts\\dwk-draw.qvf";
  ASSERT_TRUE(qocPageRenderer::instance()->vectorGlyphs.load(qoStr(draw.c_str())));
  buildScore(kParts, 8);
  score->brackets.add(new qocBracket("", "", 1, kParts, 1, 1));
  score->brackets.add(new qocBracket("", "", 1, 2, 2, 1));
  qocPrintLayout record;
  ASSERT_TRUE(service.preparePrint(record));
  ASSERT_EQ(service.errorCode, 0);
  const int w = 2480, h = 3507;  // A4 at 300 dpi
  qoBitmap page;
  ASSERT_TRUE(service.renderPage(&page, w, h, 0));
  const double sx = double(w) / service.pageImage.width();
  const double sy = double(h) / service.pageImage.height();
  auto inked = [&](int left, int right, int top, int bottom) {
    for (int py = int(top * sy); py <= int(bottom * sy); ++py)
      for (int px = int(left * sx); px <= int(right * sx); ++px) {
        const COLORREF c = page.getPixel(px, py);
        if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128) return true;
      }
    return false;
  };
  int x0 = 0, y0 = 0;
  ASSERT_TRUE(service.pageOrigin(&service.pageImage, 0, x0, y0));
  ASSERT_GT(x0, service.leftMarginDots) << "the gutter lies left of the content";
  const int unit = service.musicFont.unitWidth();
  const qocLayoutPage* first = service.pages.get(0);
  for (int s = first->firstLine; s <= first->lastLine; ++s) {
    SCOPED_TRACE(s);
    const qocLayoutLine* system = service.systems.get(s);
    // The square bracket's two units and the brace's four left of it.
    EXPECT_EQ(system->secondIndent, 6 * unit);
    const int xSys = x0 + system->firstIndent + system->secondIndent;
    const qocLayoutStaff* top = system->finalStaves.row(1);
    const qocLayoutStaff* bottom = system->finalStaves.row(system->finalStaves.count() - 1);
    const int y1 = top->yOrigin - top->extentAbove, y2 = bottom->yOrigin + bottom->extentBelow;
    const int mid1 = top->yOrigin, mid2 = system->finalStaves.row(2)->yOrigin;
    // The square bracket's stroke next to the line, over the whole system.
    EXPECT_TRUE(inked(xSys - 2 * unit, xSys - 1, y2 - unit, y2 - unit));
    // The brace in the outer four units, between the first two staves only.
    EXPECT_TRUE(inked(xSys - 6 * unit, xSys - 2 * unit - 1, (mid1 + mid2) / 2, (mid1 + mid2) / 2));
    EXPECT_FALSE(inked(xSys - 6 * unit, xSys - 2 * unit - 1, y2 - unit, y2));
    // Nothing in the binding margin beside the system.
    EXPECT_FALSE(inked(service.leftMarginDots, x0 - 2, y1, y2));
  }
}

// The long score with crescendi in its first part, one inside a bar and
// one over a barline: every piece of them on the first page is printed as
// long as the layout placed it (its ink from its start to its end, at its
// row's y), not at the length the editor last cached for the item. Each
// part layout of the pass holds its part's bar content and the bar's
// fullest part is its largest sum.
TEST_F(qocPrintLongScoreTest, HairpinsArePrintedAtTheirPlacedLength) {
  buildScore(3, 2);
  int counted[3] = {-1, -1, -1};
  for (int b = 0, n = 0; b < score->bars.count() && n < 3; ++b)
    if (score->bars.get(b)->kind == 0) counted[n++] = b;
  ASSERT_GE(counted[2], 0);
  qocPart* part = score->parts.get(1);
  struct Hairpin {
    int startBar, startPos, endBar, endPos;
  } hairpins[] = {{counted[0], 0, counted[0], 36}, {counted[1], 12, counted[2], 24}};
  for (const Hairpin& h : hairpins) {
    qocItem* item = qocItemFactory::instance()->createFromText(qoStr("cresc"));
    ASSERT_NE(item, nullptr);
    item->startBar = h.startBar;
    item->startPos = h.startPos;
    item->endBar = h.endBar;
    item->endPos = h.endPos;
    item->startRow = item->endRow = 10;
    // A length the editor could have cached: far from any placed one.
    item->spanUnits = 200;
    part->spanItems.append(item);
  }
  qocPrintLayout record;
  ASSERT_TRUE(record.showDynamics);
  ASSERT_TRUE(service.preparePrint(record));
  ASSERT_EQ(service.errorCode, 0);
  // The pass hands every part layout its part's bar content.
  for (int i = 0; i < service.barLayouts.count(); ++i) {
    const qocBarLayout* bar = service.barLayoutAt(i);
    int most = 0;
    for (int p = 1; p < bar->partLayouts.count(); ++p) {
      const qocPartLayout* cell = bar->partLayout(p);
      ASSERT_EQ(cell->partBar, score->parts.get(p)->bar(bar->barIndex)) << i << " " << p;
      most = std::max(most, cell->partBar->itemSum());
    }
    EXPECT_EQ(bar->maxPartBarSum(), most) << i;
    if (score->bars.get(bar->barIndex)->kind == 0) { EXPECT_GT(most, 0) << i; }
  }
  const int w = service.pageImage.width(), h = service.pageImage.height();
  qoBitmap page;
  ASSERT_TRUE(service.renderPage(&page, w, h, 0));
  int x0 = 0, y0 = 0;
  ASSERT_TRUE(service.pageOrigin(&service.pageImage, 0, x0, y0));
  const int u = service.musicFont.unitWidth();
  const int v = service.musicFont.unitHeight();
  auto ink = [&](int x, int y) {
    const COLORREF c = page.getPixel(x, y);
    return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
  };
  // Ink in the pixel column x within the hairpin's opening around y.
  auto inkedColumn = [&](int x, int y) {
    for (int dy = -2 * v; dy <= 2 * v; ++dy)
      if (ink(x, y + dy)) return true;
    return false;
  };
  int pieces = 0;
  const qocLayoutPage* first = service.pages.get(0);
  for (int s = first->firstLine; s <= first->lastLine; ++s) {
    const qocLayoutLine* system = service.systems.get(s);
    const int x = x0 + system->firstIndent + system->secondIndent;
    const qocLayoutStaff* row = system->finalStaves.row(1);
    const qocLayoutItemSet& bucket = row->bank.buckets[qocLayoutItemBank::kDynamic];
    for (int k = 0; k < bucket.spans.count(); ++k, ++pieces) {
      const qocLayoutSpan* span = bucket.spans.get(k);
      const int xs = x + span->start.x, xe = x + span->end.x;
      const int y = row->yOrigin + span->y;
      SCOPED_TRACE(std::to_string(s) + " " + std::to_string(k));
      ASSERT_GT(xe - xs, 4 * u);
      // Ink at both ends of the placed piece ...
      bool atStart = false, atEnd = false;
      for (int dx = 0; dx <= u; ++dx) {
        atStart = atStart || inkedColumn(xs + dx, y);
        atEnd = atEnd || inkedColumn(xe - dx, y);
      }
      EXPECT_TRUE(atStart);
      EXPECT_TRUE(atEnd);
      // ... and along it, every unit of the way ...
      for (int px = xs + u; px < xe - u; px += u) EXPECT_TRUE(inkedColumn(px, y)) << px - xs;
      // ... and not past its end (the item's cached length would run on).
      if (span->end.flag) {
        for (int px = xe + 2 * u; px <= xe + 4 * u; ++px)
          for (int dy = -v; dy <= v; ++dy) EXPECT_FALSE(ink(px, y + dy)) << px - xe << " " << dy;
      }
    }
  }
  // The one inside a bar and at least the first piece of the other.
  EXPECT_GE(pieces, 2);
}

// The long benchmark score with, in a bar of its first part, a wavy
// glissando between two quarters, two dynamics joined by a crescendo and,
// over the system, a rehearsal mark and a tempo mark, and a verse of four
// syllables: the bar's page drawn as the bitmap export draws it (A4 at 300
// dpi) carries the glissando's waves along its line (far more ink there
// than along the line mirrored, which crosses the same staff lines), and
// ink at every placed symbol and syllable.
TEST_F(qocPrintLongScoreTest, APrintedPageCarriesTheGlissandoAndThePlacedSymbols) {
  buildScore(kParts, 2);
  qocPart* first = score->parts.get(1);
  // A bar of the first part whose first two beats are quarters four rows
  // or more apart: nothing stands between the two heads.
  int bar = -1, fromRow = 0, toRow = 0;
  for (int b = 0; b < score->bars.count() && bar < 0; ++b) {
    if (score->bars.get(b)->kind != 0) continue;
    int rows[13] = {0};
    bool at[13] = {false};
    const qoPtrList<qocItem*>& items = first->bar(b)->items;
    for (int i = 0; i < items.count(); ++i) {
      const qocItem* item = items.get(i);
      if (item->typeCode == 67 && item->startPos <= 12) {
        at[item->startPos] = true;
        rows[item->startPos] = item->startRow;
      }
    }
    if (at[0] && at[12] && !at[6] && std::abs(rows[0] - rows[12]) >= 4) {
      bar = b;
      fromRow = rows[0];
      toRow = rows[12];
    }
  }
  ASSERT_GT(bar, 0);
  qocItemFactory* factory = qocItemFactory::instance();
  qocItem* glissando = factory->createFromText(qoStr("glis\tline=wave"));
  ASSERT_NE(glissando, nullptr);
  glissando->startBar = glissando->endBar = bar;
  glissando->startPos = 0;
  glissando->endPos = 12;
  glissando->startRow = fromRow;
  glissando->endRow = toRow;
  first->spanItems.append(glissando);
  // Under the last two beats, clear of the glissando.
  for (int position : {24, 36}) {
    qocItem* dynamic =
        factory->createFromText(qoStr(position == 24 ? "dynamic\ttext=p" : "dynamic\ttext=f"));
    ASSERT_NE(dynamic, nullptr);
    dynamic->startPos = position;
    dynamic->startRow = 9;
    EXPECT_TRUE(score->placeItem(1, bar, dynamic));
    delete dynamic;
  }
  qocItem* crescendo = factory->createFromText(qoStr("cresc"));
  ASSERT_NE(crescendo, nullptr);
  crescendo->startBar = crescendo->endBar = bar;
  crescendo->startPos = 24;
  crescendo->endPos = 36;
  crescendo->startRow = crescendo->endRow = 9;
  first->spanItems.append(crescendo);
  // A verse under the bar, a syllable a beat, the first two joined by a
  // hyphen.
  for (int beat = 0; beat < 4; ++beat) {
    qocScorePosition* syllable = new qocScorePosition;
    syllable->startBar = syllable->endBar = bar;
    syllable->startTick = syllable->endTick = beat * 12;
    syllable->setText(qoStr(beat == 0 ? "Glo" : beat == 1 ? "ri" : beat == 2 ? "a" : "in"));
    syllable->joinKind = beat == 0 ? 2 : 0;
    ASSERT_NE(first->bar(bar)->addLyric(syllable), nullptr);
  }
  for (const char* text : {"reh", "tempo"}) {
    qocItem* mark = factory->createFromText(qoStr(text));
    ASSERT_NE(mark, nullptr);
    mark->startPos = 0;
    mark->startRow = -12;
    EXPECT_TRUE(score->placeItem(0, bar, mark));
    delete mark;
  }
  score->updateAllParts();

  qocPrintLayout record;
  record.showTempo = 1;
  record.showDynamics = 1;
  ASSERT_TRUE(service.preparePrint(record));
  ASSERT_EQ(service.errorCode, 0);
  // The page of the bar.
  const qocBarLayout* marked = service.barLayoutOfScoreBar(bar);
  ASSERT_NE(marked, nullptr);
  int shown = -1;
  for (int p = 0; p < service.pages.count() && shown < 0; ++p) {
    const qocLayoutPage* candidate = service.pages.get(p);
    for (int l = candidate->firstLine; l <= candidate->lastLine; ++l) {
      const qocLayoutLine* system = service.systems.get(l);
      if (system->firstBar <= marked->layoutIndex && marked->layoutIndex <= system->lastBar)
        shown = p;
    }
  }
  ASSERT_GE(shown, 0);
  const int width = 2480, height = 3507;  // A4 at 300 dpi
  qoBitmap page;
  ASSERT_TRUE(service.renderPage(&page, width, height, shown));
  const double sx = double(width) / service.pageImage.width();
  const double sy = double(height) / service.pageImage.height();
  int x0 = 0, y0 = 0;
  ASSERT_TRUE(service.pageOrigin(&service.pageImage, shown % 2, x0, y0));
  const int u = service.musicFont.unitHeight();
  // Dark pixels of the page in the box of page points x - dx .. x + dx,
  // y - dy .. y + dy.
  auto ink = [&](double x, double y, int dx, int dy) {
    int n = 0;
    for (int py = int((y - dy) * sy); py <= int((y + dy) * sy); ++py)
      for (int px = int((x - dx) * sx); px <= int((x + dx) * sx); ++px)
        if (px >= 0 && py >= 0 && px < width && py < height &&
            GetRValue(page.getPixel(px, py)) < 128)
          ++n;
    return n;
  };
  // Ink of a point symbol where it stands, at least a unit round it.
  auto symbolInk = [&](const qocLayoutSymbol& s, int xSys, int yRow) {
    const int dx = std::max(u, std::max(s.left, s.right));
    const int dy = std::max(u, std::max(s.top, s.bottom));
    return ink(xSys + s.absoluteX, yRow + s.absoluteY, dx, dy);
  };

  typedef qocLayoutItemBank B;
  const qocLayoutPage* printed = service.pages.get(shown);
  int glissandi = 0, dynamics = 0, hairpins = 0, rehearsals = 0, tempos = 0, syllables = 0;
  for (int l = printed->firstLine; l <= printed->lastLine; ++l) {
    const qocLayoutLine* system = service.systems.get(l);
    const int xSys = x0 + system->firstIndent + system->secondIndent;
    const qocLayoutStaff* conductor = system->finalStaves.row(0);
    const qocLayoutStaff* row = system->finalStaves.row(1);
    ASSERT_EQ(row->part, first);
    const int yo = row->yOrigin;
    for (int i = 0; i < row->bank.buckets[B::kGlissando].spans.count(); ++i, ++glissandi) {
      const qocLayoutSpan& span = *row->bank.buckets[B::kGlissando].spans.get(i);
      const double ax = xSys + span.start.x, ay = yo + fromRow * u;
      const double bx = xSys + span.end.x, by = yo + toRow * u;
      ASSERT_GT(bx - ax, 2 * u);
      int along = 0, across = 0;
      for (double t = 0.3; t <= 0.7; t += 0.02) {
        along += ink(ax + t * (bx - ax), ay + t * (by - ay), u / 3, u / 3);
        across += ink(ax + t * (bx - ax), by + t * (ay - by), u / 3, u / 3);
      }
      EXPECT_GT(along, 2 * across + 20) << "glissando " << i;
    }
    const qocLayoutItemSet& dyn = row->bank.buckets[B::kDynamic];
    for (int i = 0; i < dyn.symbols.count(); ++i, ++dynamics)
      EXPECT_GT(symbolInk(*dyn.symbols.get(i), xSys, yo), 0) << "dynamic " << i;
    for (int i = 0; i < dyn.spans.count(); ++i, ++hairpins) {
      const qocLayoutSpan& span = *dyn.spans.get(i);
      EXPECT_GT(ink(xSys + (span.start.x + span.end.x) / 2.0, yo + span.centreY(), u, u), 0)
          << "hairpin " << i;
    }
    // Each syllable's text stands on its line's baseline from its column.
    const qoPtrList<qocLayoutLyricLine*>& verses = row->bank.objectListB.groups;
    for (int g = 0; g < verses.count(); ++g) {
      const qocLayoutLyricLine& verse = *verses.get(g);
      for (int i = 0; i < verse.syllables.count(); ++i) {
        const qocItemPlacement& p = *verse.syllables.get(i);
        if (p.barIndex != marked->layoutIndex || !p.column) continue;
        ++syllables;
        // The text measured in the lyrics font stands on the baseline from
        // its anchor, within its line.
        ASSERT_GT(p.layout.top, 0) << "syllable " << i;
        ASSERT_GT(p.layout.right, 0) << "syllable " << i;
        EXPECT_LE(p.layout.top, verse.ascent) << "syllable " << i;
        const int left = xSys + marked->startX + p.column->x + p.point.x - p.layout.left;
        const int base = yo + verse.baseline + p.point.y;
        const int half = (p.layout.left + p.layout.right) / 2;
        EXPECT_GT(ink(left + half, base - p.layout.top / 2.0, half, p.layout.top / 2), 0)
            << "syllable " << i;
      }
    }
    // The verses stack under the dynamics.
    for (int g = 0; g < verses.count(); ++g)
      for (int i = 0; i < dyn.symbols.count(); ++i)
        EXPECT_LE(dyn.symbols.get(i)->absoluteY + dyn.symbols.get(i)->bottom, verses.get(g)->top);
    const qocLayoutItemSet& reh = conductor->bank.buckets[B::kRehearsal];
    for (int i = 0; i < reh.symbols.count(); ++i, ++rehearsals)
      EXPECT_GT(symbolInk(*reh.symbols.get(i), xSys, yo), 0) << "rehearsal mark " << i;
    const qocLayoutItemSet& tempo = conductor->bank.buckets[B::kTempo];
    for (int i = 0; i < tempo.symbols.count(); ++i, ++tempos)
      EXPECT_GT(symbolInk(*tempo.symbols.get(i), xSys, yo), 0) << "tempo mark " << i;
  }
  EXPECT_EQ(1, glissandi);
  EXPECT_EQ(2, dynamics);
  EXPECT_EQ(1, hairpins);
  EXPECT_EQ(1, rehearsals);
  EXPECT_EQ(1, tempos);
  EXPECT_EQ(4, syllables);
}

}  // namespace
