// Spanning symbols cut per system, on hand-made bar layouts: score bars 1
// to 4 laid out as bar-list entries 0 to 3, each with the conductor part's
// layout and one part layout whose chords hold item copies with their
// columns (a copy's column is its start position).

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "../score/model/qocScoreTestEnv.h"
#include "qocBarLayout.h"
#include "qocItem.h"
#include "qocItemCresc.h"
#include "qocItemFactory.h"
#include "qocItemGradual.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutSpan.h"
#include "qocPart.h"
#include "qocPartLayout.h"
#include "qocPrintMain.h"

namespace {

// Runs the span-attaching calls of the print service on bar layouts built by hand, so that every
// expected column and fraction follows from the test's own chords. SetUp makes the bars, chord()
// puts notes and their columns into them, and span() makes the symbol. A test then attaches the
// symbol to a qocLayoutItemBank for a range of bar-list entries, which stands for one system, and
// reads the pieces back from the bank's bucket. Items give score bars while system ranges give
// bar-list entries, so the same bar is one higher in an item than in a range.
class qocPrintSpansTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    for (int i = 0; i < 4; ++i) {
      qocBarLayout* bar = new qocBarLayout;
      bar->layoutIndex = i;
      bar->barIndex = i + 1;
      service.barLayouts.append(bar);
      // Two part layouts are needed: index 0 is the conductor part's, index 1 the one chord()
      // fills and the tests attach to.
      bar->appendPartLayout();
      bar->appendPartLayout();
    }
  }
  void TearDown() override {
    // The chords in the layouts point to notes that owned holds, so the layouts go before the
    // items are deleted.
    service.clearBarLayouts();
    for (qocItem* item : owned) delete item;
    qocScoreTestEnv::TearDown();
  }

  // The fixture keeps each item in owned and deletes it in TearDown, so anything handed to a list
  // that frees its items must be a clone. The callers use the result unchecked, so the text has to
  // be one the factory knows.
  qocItem* make(const char* text) {
    qocItem* item = qocItemFactory::instance()->createFromText(qoStr(text));
    if (item) owned.push_back(item);
    return item;
  }
  // A chord of part 1 at position in bar-list entry index, one note (or
  // rest) per row.
  void chord(int index, int position, std::initializer_list<int> rows, const char* type = "note") {
    qocBarLayout* bar = service.barLayoutAt(index);
    qocLayoutChord* c = new qocLayoutChord;
    // A second chord at the same position shares the column that is already there.
    c->column = bar->findOrCreateColumn(position, qocLayoutColumn::kNote);
    c->tick = position;
    for (int row : rows) {
      qocItem* note = make(type);
      note->startPos = position;
      note->startRow = row;
      note->column = position;
      c->notes.append(note);
    }
    // Chords are appended in the order of the calls, not sorted by position; a test that wants
    // ordered notes must call in that order.
    bar->partLayout(1)->chords.append(c);
  }
  // A span item from (score bar, position) to (score bar, position).
  qocItem* span(const char* text, int startBar, int startPos, int endBar, int endPos,
                int startRow = 0, int endRow = 0) {
    qocItem* item = make(text);
    item->startBar = startBar;
    item->startPos = startPos;
    item->endBar = endBar;
    item->endPos = endPos;
    item->startRow = startRow;
    item->endRow = endRow;
    return item;
  }
  const qoPtrList<qocLayoutSpan*>& spans(qocLayoutItemBank& row, int bucket) {
    return row.buckets[bucket].spans;
  }

  qocPrintMain service;
  std::vector<qocItem*> owned;
};

TEST_F(qocPrintSpansTest, SlurOverASystemBreakGivesTwoPiecesWithTheirFractions) {
  chord(1, 10, {0});
  chord(2, 0, {0});
  qocItem* slur = span("slur", 2, 10, 3, 0);
  qocLayoutItemBank first, second, third;
  // The last two arguments are bar-list entries: the slur runs from entry 1 to entry 2, so systems
  // 0 to 1 and 2 to 3 each get a piece, while a system of entry 3 alone lies behind its end.
  ASSERT_TRUE(service.attachSlur(first, 1, slur, 0, 1));
  ASSERT_TRUE(service.attachSlur(second, 1, slur, 2, 3));
  EXPECT_FALSE(service.attachSlur(third, 1, slur, 3, 3)) << "the slur misses that system";
  EXPECT_EQ(spans(third, qocLayoutItemBank::kSlur).count(), 0);

  ASSERT_EQ(spans(first, qocLayoutItemBank::kSlur).count(), 1);
  const qocLayoutSpan* a = spans(first, qocLayoutItemBank::kSlur).get(0);
  // The flag is 1 where the piece ends on the slur's own note and 0 where the system break cuts
  // it; a cut end takes the bar's closing or opening anchor instead of a note column.
  EXPECT_EQ(a->start.flag, 1);
  EXPECT_EQ(a->startFraction, 0.0);
  EXPECT_EQ(a->start.column, service.barLayoutAt(1)->findColumn(10, qocLayoutColumn::kNote));
  EXPECT_EQ(a->endBar, 1);
  EXPECT_EQ(a->end.flag, 0);
  EXPECT_EQ(a->end.column, service.closingAnchor(1));
  // The two pieces overlap in their fractions: the first covers 0 to 2/3 of the slur and the
  // second 1/3 to 1.
  EXPECT_DOUBLE_EQ(a->endFraction, 2.0 / 3.0);

  ASSERT_EQ(spans(second, qocLayoutItemBank::kSlur).count(), 1);
  const qocLayoutSpan* b = spans(second, qocLayoutItemBank::kSlur).get(0);
  EXPECT_EQ(b->startBar, 2);
  EXPECT_EQ(b->start.flag, 0);
  EXPECT_EQ(b->start.column, service.openingAnchor(2));
  EXPECT_DOUBLE_EQ(b->startFraction, 1.0 / 3.0);
  EXPECT_EQ(b->end.flag, 1);
  EXPECT_EQ(b->endFraction, 1.0);
  EXPECT_EQ(b->end.column, service.barLayoutAt(2)->findColumn(0, qocLayoutColumn::kNote));
}

TEST_F(qocPrintSpansTest, GlissandoFromAThreeNoteChordKeepsTheNoteNearestItsStartRow) {
  chord(0, 0, {-4, 1, 6});
  chord(1, 0, {3});
  // The start row is 2, so the chord's rows -4, 1 and 6 lie 6, 1 and 4 away and row 1 is kept.
  qocItem* glissando = span("glis", 1, 0, 2, 0, 2, 3);
  qocLayoutItemBank row;
  ASSERT_TRUE(service.attachGlissando(row, 1, glissando, 0, 3));
  ASSERT_EQ(spans(row, qocLayoutItemBank::kGlissando).count(), 1);
  const qocLayoutSpan* line = spans(row, qocLayoutItemBank::kGlissando).get(0);
  // endValue carries the row of the note chosen at that end.
  EXPECT_EQ(line->start.endValue, 1);
  EXPECT_EQ(line->end.endValue, 3);
}

// Notes are dropped from the longer side until both sides are equally long, measured from the
// item's start row for the starts and its end row for the ends. With ends -2, 5 and 2 and end row
// 4 the distances are 6, 1 and 2, so 5 stays.
TEST_F(qocPrintSpansTest, GlissandoPairsDropTheFarthestNotesOfTheLongerSide) {
  struct Case {
    std::vector<int> starts, ends;
    int startRow, endRow;
    std::vector<int> keptStarts, keptEnds;
  } cases[] = {
      {{6, -4, 1}, {3}, 2, 3, {1}, {3}},
      {{0}, {-2, 5, 2}, 0, 4, {0}, {5}},
      // Equally far: the earlier (lower row) goes first.
      {{-2, 2}, {0}, 0, 0, {2}, {0}},
      {{-1, 1}, {4, 6}, 0, 0, {-1, 1}, {4, 6}},
  };
  for (const Case& c : cases) {
    qoPtrList<qocItem*> starts, ends;
    for (int r : c.starts) {
      qocItem* n = make("note");
      n->startRow = r;
      starts.append(n);
    }
    for (int r : c.ends) {
      qocItem* n = make("note");
      n->startRow = r;
      ends.append(n);
    }
    qocItem* item = span("glis", 1, 0, 1, 0, c.startRow, c.endRow);
    const qocItem* a[64];
    const qocItem* b[64];
    const int pairs = service.pairGlissandoNotes(a, b, 64, starts, ends, item);
    // The number of pairs is the length of the shorter side; a[i] and b[i] belong together. The
    // check must stop the test, since entries past pairs are not filled.
    ASSERT_EQ(pairs, (int)c.keptStarts.size());
    for (int i = 0; i < pairs; ++i) {
      EXPECT_EQ(a[i]->startRow, c.keptStarts[i]);
      EXPECT_EQ(b[i]->startRow, c.keptEnds[i]);
    }
  }
}

TEST_F(qocPrintSpansTest, CutHairpinLosesItsEndStyle) {
  chord(0, 0, {0});
  chord(2, 20, {0});
  qocItem* hairpin = span("cresc", 1, 0, 3, 20);
  // Without an end style on the item itself, the comparison of the two pieces below would show
  // nothing.
  ASSERT_NE(static_cast<qocItemCresc*>(hairpin)->addLen, 0) << "ends through its last note";
  qocLayoutItemBank cut, ending;
  ASSERT_TRUE(service.attachHairpin(cut, 1, hairpin, 0, 1));
  ASSERT_TRUE(service.attachHairpin(ending, 1, hairpin, 2, 3));
  // Entries 0 to 1 stop before the hairpin's end in entry 2, so only the second piece may carry
  // the end style.
  EXPECT_EQ(spans(cut, qocLayoutItemBank::kDynamic).get(0)->endShort, 0);
  EXPECT_EQ(spans(ending, qocLayoutItemBank::kDynamic).get(0)->endShort, 1);
}

TEST_F(qocPrintSpansTest, TempoLinesAndHairpinsFollowTheirShowOptions) {
  chord(0, 0, {0});
  chord(1, 0, {0});
  ASSERT_TRUE(score->newDocument());
  ASSERT_GE(score->parts.count(), 2);
  qocPart* part = score->parts.get(1);
  // The row index given to attachRowSpans picks the part from service.parts, so the conductor part
  // has to be entered first for index 1 to mean this part.
  service.parts.append(score->parts.get(0));
  service.parts.append(part);
  qocItem* hairpin = span("cresc", 1, 0, 2, 0);
  qocItem* tempo = span("long.tempo", 1, 0, 2, 0);
  qocItem* slur = span("slur", 1, 0, 2, 0);
  // The new document's part may already hold spans; the count marks where the test's own begin, so
  // that the clean-up takes off only those.
  const int before = part->spanItems.count();
  // The part gets clones because the originals stay in owned and are deleted in TearDown.
  part->spanItems.append(hairpin->clone());
  part->spanItems.append(tempo->clone());
  part->spanItems.append(slur->clone());
  struct Case {
    unsigned char tempo, dynamics;
    int tempoLines, hairpins;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    service.layout.showTempo = c.tempo;
    service.layout.showDynamics = c.dynamics;
    // A fresh bank for each case, since pieces add up in a bank.
    qocLayoutItemBank row;
    ASSERT_TRUE(service.attachRowSpans(row, 1, 0, 3));
    EXPECT_EQ(spans(row, qocLayoutItemBank::kTempo).count(), c.tempoLines);
    EXPECT_EQ(spans(row, qocLayoutItemBank::kDynamic).count(), c.hairpins);
    EXPECT_EQ(spans(row, qocLayoutItemBank::kSlur).count(), 1) << "slurs always";
  }
  while (part->spanItems.count() > before) {
    delete part->spanItems.get(part->spanItems.count() - 1);
    part->spanItems.removeAt(part->spanItems.count() - 1);
  }
}

// A system takes the pieces of the spans that touch its bars, and only
// those: spans wholly before or after it are passed over.
TEST_F(qocPrintSpansTest, RowSpansOfASystemAreThoseTouchingItsBars) {
  for (int i = 0; i < 4; ++i) chord(i, 0, {0});
  ASSERT_TRUE(score->newDocument());
  ASSERT_GE(score->parts.count(), 2);
  qocPart* part = score->parts.get(1);
  service.parts.append(score->parts.get(0));
  service.parts.append(part);
  const int before = part->spanItems.count();
  // Score bars 1..4 are bar layouts 0..3.
  const int ranges[][2] = {{1, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 4}, {1, 4}};
  for (const auto& r : ranges) part->spanItems.append(span("slur", r[0], 0, r[1], 0)->clone());
  const struct {
    int first, last;  // bar layouts of the system
    int pieces;
  } cases[] = {{0, 0, 3}, {1, 2, 4}, {3, 3, 3}, {0, 3, 6}};
  // Entries 1 to 2 are score bars 2 and 3: the ranges 1-2, 2-3, 3-4 and 1-4 touch them, 1-1 and
  // 4-4 do not, which gives 4 pieces.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    qocLayoutItemBank row;
    ASSERT_TRUE(service.attachRowSpans(row, 1, c.first, c.last));
    EXPECT_EQ(spans(row, qocLayoutItemBank::kSlur).count(), c.pieces);
  }
  while (part->spanItems.count() > before) {
    delete part->spanItems.get(part->spanItems.count() - 1);
    part->spanItems.removeAt(part->spanItems.count() - 1);
  }
}

TEST_F(qocPrintSpansTest, FadeEndingOnTheBarsLastNoteReachesTheClosingColumn) {
  chord(0, 0, {0});
  chord(0, 10, {0});
  chord(1, 0, {0});
  chord(1, 20, {0});
  qocLayoutItemBank row;
  // The end position 20 is the last note of score bar 2, so the fade runs on to the bar's closing
  // anchor; its start at position 0 takes the opening anchor.
  ASSERT_TRUE(service.attachFade(row, 1, span("fade.out", 1, 0, 2, 20), 0, 3));
  const qocLayoutSpan* fade = spans(row, qocLayoutItemBank::kFade).get(0);
  EXPECT_EQ(fade->start.column, service.openingAnchor(0));
  EXPECT_EQ(fade->end.column, service.closingAnchor(1));

  // Ending before the last note keeps the note's column.
  qocLayoutItemBank inner;
  ASSERT_TRUE(service.attachFade(inner, 1, span("fade.in", 1, 10, 2, 5), 0, 3));
  const qocLayoutSpan* early = spans(inner, qocLayoutItemBank::kFade).get(0);
  EXPECT_EQ(early->start.column, service.barLayoutAt(0)->findColumn(10, qocLayoutColumn::kNote));
  // Score bar 2 has notes at 0 and 20 only, so an end at 5 falls back to the column at 0.
  EXPECT_EQ(early->end.column, service.barLayoutAt(1)->findColumn(0, qocLayoutColumn::kNote));
}

TEST_F(qocPrintSpansTest, BarNotLaidOutLocatesNothingAndFilesNothing) {
  chord(0, 0, {0});
  // An arbitrary start value that shows whether a failed search leaves the caller's index alone.
  int index = 77;
  EXPECT_EQ(service.locate(index, 9, 0), nullptr);
  EXPECT_EQ(service.locate(index, 0, 0), nullptr) << "before the first laid-out bar";
  EXPECT_EQ(index, 77);
  // A column without a note column falls back to the bar's ends.
  EXPECT_EQ(service.locate(index, 1, 5), service.barLayoutAt(0)->fixedColumn(15));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(service.locate(index, 2, 0), service.barLayoutAt(1)->fixedColumn(13));
  qocLayoutItemBank row;
  // Either end in a bar that is not laid out is enough to refuse the slur, and the bank stays
  // empty.
  EXPECT_FALSE(service.attachSlur(row, 1, span("slur", 1, 0, 9, 0), 0, 3));
  EXPECT_FALSE(service.attachSlur(row, 1, span("slur", 9, 0, 1, 0), 0, 3));
  EXPECT_EQ(spans(row, qocLayoutItemBank::kSlur).count(), 0);
}

// The score bar's layout is found by halving the list, which holds the
// laid-out bars in score order with gaps where bars are not laid out
// (section heads and ends).
TEST_F(qocPrintSpansTest, ScoreBarLookupFindsLaidOutBarsAcrossGaps) {
  // SetUp's layouts for bars 1 to 4 have to go first, or the list would no longer be in score
  // order.
  service.clearBarLayouts();
  const int scoreBars[] = {1, 2, 4, 5, 6, 9, 13};
  for (int b : scoreBars) {
    qocBarLayout* bar = new qocBarLayout;
    bar->layoutIndex = service.barLayouts.count();
    bar->barIndex = b;
    service.barLayouts.append(bar);
  }
  // Covers the first, middle and last entries, bars inside each gap, and bars before and after the
  // whole list.
  const struct {
    int scoreBar;
    int layoutIndex;  // -1: not laid out
  } cases[] = {{1, 0}, {2, 1}, {4, 2}, {6, 4}, {9, 5}, {13, 6}, {0, -1},
               {3, -1}, {7, -1}, {12, -1}, {14, -1}, {-1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scoreBar);
    qocBarLayout* found = service.barLayoutOfScoreBar(c.scoreBar);
    if (c.layoutIndex < 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      EXPECT_EQ(found, service.barLayoutAt(c.layoutIndex));
    }
  }
  // An empty list must answer null as well.
  service.clearBarLayouts();
  EXPECT_EQ(service.barLayoutOfScoreBar(0), nullptr);
}

TEST_F(qocPrintSpansTest, NoteLookupsScanTheSortedNotesOfAllParts) {
  // Entered out of order, so the expected answers hold only if the positions are put in order
  // first. The rest at 0 counts like a note: without it the search from 0 would give 10.
  chord(0, 30, {0});
  chord(0, 0, {2}, "rest");
  chord(0, 10, {0});
  struct Case {
    int position, after, before;
  } cases[] = {{0, 0, 0}, {5, 10, 0}, {10, 10, 10}, {31, 30, 30}, {-1, 0, 0}};
  // Past the last note the search forward stays on the last one, so 31 gives 30; before the first
  // note the search backward gives 0.
  for (const Case& c : cases) {
    EXPECT_EQ(service.columnAtOrAfter(1, c.position), c.after) << c.position;
    EXPECT_EQ(service.columnAtOrBefore(1, c.position), c.before) << c.position;
  }
  EXPECT_EQ(service.lastColumn(1), 30);
  EXPECT_EQ(service.lastColumn(2), 0) << "a bar without notes";
  // Differs from columnAtOrBefore only in what it gives when no note lies at or before the
  // position: here 30 instead of 0.
  EXPECT_EQ(service.columnAtOrBeforeOrEnd(1, -1), 30) << "the bar's end column";
  // Score bar 7 has no layout, and the answer is 0 rather than a failure.
  EXPECT_EQ(service.columnAtOrAfter(7, 0), 0);
}

}  // namespace
