/*
 * Builds a real score, lays its bars out side by side and runs one line's staff rows through
 * placement and measuring, then checks the outcome in two ways. One test compares the placed
 * symbols' boxes pair by pair; the other paints a row into a bitmap and looks for ink beyond the
 * measured height and depth. Data runs from the score to bar layouts, then to the line's rows,
 * with the fixture holding each stage for the next. The order matters: chords need their columns'
 * x before the rows are laid out, and the rows must be laid out before they are measured or drawn.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoGlyphMetrics.h"
#include "qocBar.h"
#include "qocBarLayout.h"
#include "qocBeamGroup.h"
#include "qocBeamShape.h"
#include "qocDrawFontVect.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutLine.h"
#include "qocLayoutStaff.h"
#include "qocLayoutSymbol.h"
#include "qocNotationFontSet.h"
#include "qocNoteChord.h"
#include "qocNoteGrouper.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartLayout.h"
#include "qocPrintLayout.h"
#include "qocPrintStagedTest.h"
#include "qocScore.h"

namespace {

const int kBars = 8;
const int kParts = 4;
const int kBarLength = 48;  // four quarters of 12

// A generated four-part score laid out into one printed line with the
// installed print font: its notes (quarters and beamed eighths from the
// ledger lines above to those below) and a dynamic and a text per beat
// stacked on their sides.
class qocLayoutLineStagedTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The staged font comes from a directory named by the environment, so a machine without it
    // skips the tests instead of failing them.
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    // A fatal failure inside a helper leaves just that helper, so the wrapper is what stops SetUp
    // when the font does not load.
    ASSERT_NO_FATAL_FAILURE(qocLoadStagedPrintFont(stage, set, font));
    font.boxMargin = 1;
    font.beamPad = 2;
    font.ledgerOverhang = 3;
    // The item factory is set up before the score, and TearDown takes the two down in the opposite
    // order.
    qocItemFactory::createGlobal();
    qocScore::createGlobal();
    score = qocScore::instance();
    buildScore();
    layoutBars();
  }
  void TearDown() override {
    // The line goes first because its rows were built from the bar layouts deleted next.
    line.reset();
    for (qocBarLayout* b : layouts) delete b;
    // gtest runs TearDown after a skip in SetUp too, and score is still null then.
    if (score) qocScore::destroyGlobal();
    qocItemFactory::destroyGlobal();
  }

  void buildScore() {
    // This first part takes list position 0, the top row of the line, and gets no generated chords
    // from the fixture. The four parts added next take positions 1 to 4, which is why the later
    // loops over note rows start at 1.
    score->appendPart(1);
    for (int p = 0; p < kParts; ++p) ASSERT_NE(score->appendPart(2), nullptr);
    ASSERT_TRUE(score->insertSection(score->bars.count(), kBarLength, kBars));
    qocFillTestBeats(*score, 77, -9, 9);
    score->updateAllParts();
  }

  // A bar layout per bar, note columns spaced, bars side by side from x 40.
  void layoutBars() {
    qocPrintLayout record;
    record.noteSpacingDots = 60;
    record.minimumNoteDistanceDots = 50;
    record.barMinimumWidthDots = 200;
    int x = 40;
    for (int b = 0; b < score->bars.count(); ++b) {
      qocBarLayout* bar = new qocBarLayout;
      layouts.push_back(bar);
      bars.append(bar);
      bar->layoutIndex = b;
      bar->barIndex = b;
      bar->resolution = kBarLength;
      bar->barLength = kBarLength;
      bar->shortestValue = 8.0;
      // Part layouts are matched to parts by position, so part 0 needs one as well, even though no
      // chords are added to it.
      bar->appendPartLayout();
      for (int p = 1; p < score->parts.count(); ++p) {
        qocPartLayout* part = bar->appendPartLayout();
        const qoPtrList<qocItem*>& items = score->parts.get(p)->bars.get(b)->items;
        for (int k = 0; k < items.count(); ++k) {
          if (items.get(k)->typeCode != 67) continue;
          qocLayoutColumn* column = bar->noteColumn(items.get(k)->startPos);
          // Several notes may start at the same position and so share a column. The chord check
          // lets the first of them add the chord and the others pass by.
          if (column && !part->chordOfColumn(column)) part->addSimpleChord(column, *bar);
        }
      }
      ASSERT_TRUE(bar->layout(record, false, font));
      // The width is known after layout, so each bar is placed once the one before it is finished.
      // With widths 200 and 230 the bars start at 40 and 240, x ends at 470 and lineWidth becomes
      // 510.
      bar->startX = x;
      x += bar->width;
    }
    lineWidth = x + 40;
  }

  // The score bar's beam groups, their chords moved to the print columns.
  void giveGroups(qocLayoutStaff& staff, int part) {
    for (int b = 0; b < score->bars.count(); ++b) {
      qocNoteGrouper& grouper = score->parts.get(part)->bars.get(b)->grouping;
      for (int g = 0; g < grouper.groups.count(); ++g) {
        qocBeamGroup* group = grouper.groups.get(g);
        for (int c = 0; c < group->chords.count(); ++c) {
          qocNoteChord* chord = group->chords.get(c);
          // The column is looked up by the chord's position in the bar. Its x is relative to the
          // bar, and drawRow adds the bar's startX; a chord without a column falls back to the
          // bar's start.
          qocLayoutColumn* column = bars.get(b)->findColumn(chord->position, 14);
          chord->columnX = column ? column->x : 0;
        }
        ++groupCount;
      }
      // The staff receives a pointer to the score's own grouper, so the score has to outlive the
      // rows.
      staff.setBarGroups(b, &grouper);
    }
  }

  // A symbol of w x h (half extents) at the first note column of the bar.
  qocLayoutSymbol* symbol(int bar, int extra) {
    // The bucket owns the symbol and its item.
    qocLayoutColumn* column = bars.get(bar)->noteColumnAt(0);
    qocLayoutSymbol* s = new qocLayoutSymbol(bar, column, new qocItem);
    s->xOffset = extra;
    // The box is 40 wide and 16 high. Symbols of one bar differ by at most 25 in their offsets,
    // less than that width, so they share some x range and have to be separated vertically.
    s->left = s->right = 20;
    s->top = s->bottom = 8;
    return s;
  }

  void layoutLine() {
    line.reset(new qocLayoutLine);
    line->lastBar = kBars - 1;
    qocLayoutLineArgs args;
    args.bars = &bars;
    args.brackets = &score->brackets;
    for (int p = 0; p < score->parts.count(); ++p) args.parts.append(score->parts.get(p));
    args.font = &font;
    args.lastBar = kBars - 1;
    ASSERT_TRUE(line->setAllFinalStaves(args));
    qocLayoutStaffSet& rows = line->finalStaves;
    // One row for part 0 and one for each of the kParts note parts.
    ASSERT_EQ(rows.count(), kParts + 1);
    for (int r = 0; r < rows.count(); ++r) {
      qocLayoutStaff* staff = rows.row(r);
      staff->bank.setSymbolSizes(font.size);
      // Sizes, base extents, beam groups and symbols all have to be in place before layoutRows,
      // which runs after this loop over the rows.
      staff->baseHeight = staff->baseDepth = 4 * font.unitHeight();
      if (r > 0) giveGroups(*staff, r);
      for (int b = 0; b < kBars; ++b) {
        // Two of each family a bar, close enough to collide unless stacked.
        for (int k = 0; k < 2; ++k) {
          // Row 0 puts its four symbols a bar into one bucket, at offsets 0, 15, 10 and 25. The
          // other rows split them: 0 and 15 as dynamics, 10 and 25 as upper texts. Both ways give
          // four symbols a bar.
          const int family = r == 0 ? qocLayoutItemBank::kTempo
                                    : (k == 0 ? qocLayoutItemBank::kDynamic
                                              : qocLayoutItemBank::kUpperText);
          staff->bank.buckets[family].symbols.append(symbol(b, 10 * k));
          staff->bank.buckets[family].symbols.append(symbol(b, 10 * k + 15));
        }
      }
    }
    // Placement comes before measuring, since a row's height and depth must take in the symbols
    // where they ended up.
    ASSERT_TRUE(rows.layoutRows(bars, 0, kBars - 1, font));
    ASSERT_TRUE(rows.measureRows(0, kBars - 1));
  }

  // The row's ink: heads, stems, flags and beams at its origin, and the
  // placed symbols as filled boxes.
  void drawRow(qoBitmap& paper, const qocLayoutStaff& staff, int origin) {
    const int u = font.unitHeight();
    for (int b = 0; b < kBars; ++b) {
      // Row 0 was given no groups, hence the null test in the loop below.
      const qocNoteGrouper* grouper = staff.barGroups(b);
      const int x = bars.get(b)->startX;
      for (int g = 0; grouper && g < grouper->groups.count(); ++g) {
        const qocBeamGroup* group = grouper->groups.get(g);
        const int direction = group->shape.direction;
        bool beamed = false;
        for (int s = 0; s < group->shape.segments.count(); ++s) {
          const qocBeamSegment* segment = group->shape.segments.get(s);
          if (segment->isBracket || segment->unbeamed) continue;
          qoPoint a, e;
          // A segment whose ends cannot be worked out draws nothing and does not count as a beam,
          // so its chords can still get flags.
          if (!group->beamEnds(a, e, x, origin, *segment, &font)) continue;
          paper.line(a.x, a.y, e.x, e.y, RGB(0, 0, 0));
          beamed = true;
        }
        for (int c = 0; c < group->chords.count(); ++c) {
          const qocNoteChord* chord = group->chords.get(c);
          const int cx = x + chord->columnX;
          for (int m = 0; m < chord->members.count(); ++m) {
            const qocNoteChordMember* note = chord->members.get(m);
            qoGlyphMetrics* head = font.noteGlyph(note->headKind, chord->writtenValue);
            if (!head) continue;
            int hx = cx;
            // A displaced head sits on the other side of the stem: one head width to the right
            // when the stem goes up (direction -1), one to the left otherwise.
            if (note->displaced) hx += direction == -1 ? head->mapWidth : -head->mapWidth;
            // Rows are steps of one unit height from the origin, and positive rows lie below it
            // because y grows downwards.
            font.drawGlyphCentred(&paper, hx, origin + note->row * u, head, RGB(0, 0, 0), 0);
          }
          // Rests and values below 2 have no stem, and so no flag either.
          if (chord->allRests || chord->writtenValue < 2) continue;
          const bool up = direction == -1;
          qoGlyphMetrics* head =
              font.noteGlyph(up ? chord->bottomHeadKind : chord->topHeadKind, chord->writtenValue);
          if (!head) continue;
          const qoPoint& anchor = up ? head->anchor1 : head->anchor2;
          // An upward stem is moved left by its width less one, so that its right edge meets the
          // head's anchor. A stem width of 3 moves it 2 pixels.
          const int sx = cx + anchor.x - (up ? font.stemWidth - 1 : 0);
          const int from = origin + (up ? chord->lowestRow : chord->highestRow) * u;
          const int to = origin + (up ? chord->upStemEnd : chord->downStemEnd) * u;
          // A beamed stem ends at the beam, inside the row's ends already.
          paper.line(sx, from, sx, to, RGB(0, 0, 0));
          qoGlyphMetrics* flag = font.flagGlyph(chord->writtenValue, direction, 0);
          if (flag && !beamed) {
            const qoPoint& fa = up ? flag->anchor1 : flag->anchor2;
            // Subtracting the flag's anchor puts that anchor point exactly on the stem's end.
            font.drawGlyphCentred(&paper, sx - fa.x, to - fa.y, flag, RGB(0, 0, 0), 0);
          }
        }
      }
    }
    for (int f = 0; f < qocLayoutItemBank::kBucketCount; ++f) {
      const qocLayoutItemSet& bucket = staff.bank.buckets[f];
      for (int k = 0; k < bucket.symbols.count(); ++k) {
        const qocLayoutSymbol* s = bucket.symbols.get(k);
        // absoluteX already counts from the line's start, so no bar startX is added, while
        // absoluteY is relative to the row's origin.
        paper.fillBox(s->absoluteX - s->left, origin + s->absoluteY - s->top, s->left + s->right,
                      s->top + s->bottom, RGB(0, 0, 0), 0);
      }
    }
  }

  qocNotationFontSet set;
  qocDrawFontVect font;
  qocScore* score = nullptr;
  // Owns the bar layouts; bars below lists the same pointers in the form the layout calls take.
  std::vector<qocBarLayout*> layouts;
  qoPtrList<qocBarLayout*> bars;
  std::unique_ptr<qocLayoutLine> line;
  int lineWidth = 0;
  int groupCount = 0;
};

// Tests two boxes of the same row for overlap. The comparisons are strict, so boxes that merely
// touch do not meet: centres at x 100 and 140 with half widths of 20 share the edge 120, and 120 <
// 120 is false.
bool boxesMeet(const qocLayoutSymbol* a, const qocLayoutSymbol* b) {
  return a->absoluteX - a->left < b->absoluteX + b->right &&
         b->absoluteX - b->left < a->absoluteX + a->right &&
         a->absoluteY - a->top < b->absoluteY + b->bottom &&
         b->absoluteY - b->top < a->absoluteY + a->bottom;
}

TEST_F(qocLayoutLineStagedTest, NoTwoPlacedSymbolsOfAStaffOverlap) {
  layoutLine();
  // More than 32 groups, over one per part and bar on average, shows that the score really was
  // filled.
  EXPECT_GT(groupCount, kParts * kBars);
  for (int r = 0; r < line->finalStaves.count(); ++r) {
    SCOPED_TRACE(r);
    std::vector<const qocLayoutSymbol*> placed;
    const qocLayoutStaff* staff = line->finalStaves.row(r);
    for (int f = 0; f < qocLayoutItemBank::kBucketCount; ++f) {
      const qocLayoutItemSet& bucket = staff->bank.buckets[f];
      for (int k = 0; k < bucket.symbols.count(); ++k) placed.push_back(bucket.symbols.get(k));
    }
    // Eight bars of four symbols make 32, so a symbol lost during placement fails here instead of
    // quietly lowering the number of collisions.
    EXPECT_EQ(placed.size(), size_t(kBars * 4));
    int meetings = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
      // Starting j after i takes each pair once and keeps a symbol from being compared with
      // itself.
      for (size_t j = i + 1; j < placed.size(); ++j) meetings += boxesMeet(placed[i], placed[j]);
    }
    EXPECT_EQ(meetings, 0);
  }
}

TEST_F(qocLayoutLineStagedTest, EachRowsHeightAndDepthHoldItsInk) {
  layoutLine();
  const qocLayoutStaffSet& rows = line->finalStaves;
  for (int r = 1; r < rows.count(); ++r) {
    SCOPED_TRACE(r);
    const qocLayoutStaff* staff = rows.row(r);
    EXPECT_GT(staff->measuredHeight, 0);
    EXPECT_GT(staff->measuredDepth, 0);
    const int margin = 40;
    // The margin leaves paper beyond the measured extents, so stray ink lands on it and is counted
    // instead of being clipped away. With a measured height of 100 the origin is 140, and ink
    // above y 39 is outside.
    const int origin = margin + staff->measuredHeight;
    qoBitmap paper;
    ASSERT_TRUE(paper.create(lineWidth, origin + staff->measuredDepth + margin));
    // The scan below takes any pixel that is not white for ink.
    paper.clear(RGB(255, 255, 255));
    drawRow(paper, *staff, origin);
    int inside = 0, outside = 0;
    for (int py = 0; py < paper.height(); ++py) {
      for (int px = 0; px < paper.width(); ++px) {
        if (paper.getPixel(px, py) == RGB(255, 255, 255)) continue;
        // One pixel of edge for the filled outlines' rounding.
        const bool in = py >= origin - staff->measuredHeight - 1 &&
                        py <= origin + staff->measuredDepth + 1;
        ++(in ? inside : outside);
      }
    }
    // Guards against a blank drawing, which would have no ink outside either.
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
  }
  // The line's height above its first staff and depth below its last.
  EXPECT_EQ(rows.measuredHeight, rows.row(1)->measuredHeight);
  EXPECT_EQ(rows.measuredDepth, rows.row(kParts)->measuredDepth);
  EXPECT_GE(rows.row(0)->measuredHeight, rows.row(1)->measuredHeight);
}

}  // namespace
