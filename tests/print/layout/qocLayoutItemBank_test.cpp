/*
 * Runs an item bank through its stages on six small bars: score items are filed as symbols or
 * spans into numbered buckets, repeat and volta points are paired into spans of bars, and the
 * results are clipped or copied to a line, sized and drawn. Pairing reads the points already in
 * the buckets, so filing has to come first. Clipping and copying read a part's bank and fill a
 * second one for the line. The tests look straight into the buckets, where the bucket number and
 * the order of entries carry the result.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/ui/qoBitmapTestUtil.h"
#include "qocBarLayout.h"
#include "qocDrawFontVect.h"
#include "qocItemBreath.h"
#include "qocItemRep.h"
#include "qocLayoutBankTestItem.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutLyricLine.h"
#include "qocLayoutSpan.h"
#include "qocLayoutSymbol.h"
#include "qocPagePartRef.h"
#include "qocPartLayout.h"
#include "qocPrintLayout.h"
#include "qocScaledSize.h"

namespace {

// Both numbers are kinds handed to fixedColumn: a repeat span begins at the first column of its
// start bar and ends at the second of its end bar.
const int kLineStart = 6;
const int kLineEnd = 21;

// A span's bars, kind and continued flag.
struct Piece {
  // Both bars are layout indices and inclusive, so 2..2 covers one bar. The kind comes from the
  // item's variant(), the continued flag from the span's secondFlag.
  int start, end, kind, continued;
};

// A score of bars whose layout index is their place and whose score index
// is 10 more; each has a note column at position 0.
class qocLayoutItemBankTest : public ::testing::Test {
protected:
  void SetUp() override { makeBars(6); }
  // The list holds bare pointers, so the bars are deleted here. The bank is a fixture member and
  // is destroyed after this, so its own clean-up must not reach into a bar or its columns.
  void TearDown() override {
    for (int i = 0; i < bars.count(); ++i) delete bars.get(i);
  }
  // Keeping the two indices 10 apart makes a mix-up visible: bar 1 must show as 1 in a span's
  // startBar but as 11 in its item's startBar. The column made at position 0 with kind 14 is the
  // one note() looks up again.
  void makeBars(int n) {
    for (int i = 0; i < n; ++i) {
      auto* bar = new qocBarLayout;
      bar->layoutIndex = i;
      bar->barIndex = 10 + i;
      bar->findOrCreateColumn(0, 14);
      bars.append(bar);
    }
  }
  qocLayoutColumn* note(int bar) { return bars.get(bar)->findColumn(0, 14); }
  // A repeat (or volta) point of the kind in bar.
  qocLayoutSymbol* bracket(int type, int bar, int kind) {
    // The item lives only for this call, which works because the bank files a clone. Changes meant
    // for the filed point must go through the returned symbol's item.
    qocLayoutBankTestItem item(type);
    item.group = 5;  // at the start barline
    item.kind = kind;
    return type == 20 ? bank.fileRepeat(*bars.get(bar), &item)
                      : bank.fileVolta(*bars.get(bar), &item);
  }
  // Keeps the order of the bucket's spans, so a comparison with an expected list checks their
  // order as well as their content.
  std::vector<Piece> pieces(int bucket) {
    std::vector<Piece> out;
    const qocLayoutItemSet& set = bank.buckets[bucket];
    for (int i = 0; i < set.spans.count(); ++i) {
      const qocLayoutSpan* s = set.spans.get(i);
      out.push_back({s->startBar, s->endBar, s->item->variant(), s->secondFlag});
    }
    return out;
  }

  qoPtrList<qocBarLayout*> bars;
  qocLayoutItemBank bank;
};

// Comparing vectors of pieces needs this operator, and gtest uses the stream operator below to
// print both lists when they differ.
bool operator==(const Piece& a, const Piece& b) {
  return a.start == b.start && a.end == b.end && a.kind == b.kind && a.continued == b.continued;
}

std::ostream& operator<<(std::ostream& out, const Piece& p) {
  return out << "(" << p.start << ".." << p.end << " kind " << p.kind << " cont " << p.continued
             << ")";
}

// Gives the lowest bucket that holds something, or -1 when all are empty. A second filled bucket
// goes unnoticed, so the answer is exact only for a bank with one item.
int bucketHolding(const qocLayoutItemBank& bank, bool spans) {
  for (int b = 0; b < qocLayoutItemBank::kBucketCount; ++b) {
    const int n = spans ? bank.buckets[b].spans.count() : bank.buckets[b].symbols.count();
    if (n > 0) return b;
  }
  return -1;
}

TEST_F(qocLayoutItemBankTest, FilesEachFamilyIntoItsBucketByTypeRowAndSide) {
  struct Case {
    int type, row;
    bool below;
    int bucket;
  };
  // The row decides only for some types: 36 goes to bucket 16 at row -1 and to 17 at row 0, while
  // 39 and 42 stay in 17 even on negative rows. For type 48 the side decides, 9 or 10.
  const Case points[] = {
      {8, 0, false, 0},   {12, 0, false, 0},  {19, 0, false, 1},  {20, 0, false, 2},
      {21, 0, false, 3},  {16, 0, false, 4},  {17, 0, false, 4},  {18, 0, false, 4},
      {13, 0, false, 5},  {15, 0, false, 5},  {7, 0, false, 6},   {23, 0, false, 8},
      {48, 0, false, 9},  {48, 0, true, 10},  {35, 0, false, 15}, {36, -1, false, 16},
      {36, 0, false, 17}, {62, -3, false, 16}, {43, -2, false, 16}, {43, 2, false, 17},
      {39, -2, false, 17}, {42, -5, false, 17}, {33, 0, false, 18}, {32, 0, false, 18},
      {65, 0, false, 20},
  };
  // Every option used by these families is switched on, since a family whose option is off files
  // nothing and would give a null symbol.
  qocPrintLayout record;
  record.showTempo = record.showChordNames = record.showDynamics = 1;
  record.showTechniqueTexts = record.showTechniqueWords = record.showMemoSymbols = 1;
  record.showPedalMarks = 1;
  for (const Case& c : points) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " row " << c.row);
    // A new bank for each case, because an item left from an earlier one could answer for the
    // bucket search.
    qocLayoutItemBank fresh;
    qocLayoutBankTestItem item(c.type);
    item.startRow = c.row;
    item.below = c.below;
    qocLayoutSymbol* symbol = fresh.fileItem(record, *bars.get(2), note(2), &item);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(bucketHolding(fresh, false), c.bucket);
    EXPECT_EQ(symbol->barIndex, 2);
    EXPECT_EQ(symbol->typeCode, c.type);
    EXPECT_NE(symbol->item, &item);  // a clone: the score's item stays apart
  }
  const Case spans[] = {{10, 0, false, 0}, {53, 0, false, 7},  {54, 0, false, 7},
                        {60, 0, false, 11}, {60, 0, true, 12}, {61, 0, false, 13},
                        {61, 0, true, 14}, {51, 0, false, 15}, {52, 0, false, 15},
                        {56, 0, false, 21}, {50, 0, false, 22}};
  for (const Case& c : spans) {
    SCOPED_TRACE(testing::Message() << "span type " << c.type);
    qocLayoutItemBank fresh;
    qocLayoutBankTestItem item(c.type);
    item.below = c.below;
    // Different rows at the two ends show that each lands on its own side: 3 in the start's
    // endValue, -2 in the end's.
    item.startRow = 3;
    item.endRow = -2;
    qocLayoutSpan* span = fresh.fileSpanItem(record, 1, 3, note(1), note(3), &item);
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(bucketHolding(fresh, true), c.bucket);
    EXPECT_EQ(span->start.endValue, 3);
    EXPECT_EQ(span->end.endValue, -2);
    EXPECT_EQ(span->startFraction, 0.0);
    EXPECT_EQ(span->endFraction, 1.0);
  }
}

TEST_F(qocLayoutItemBankTest, FamiliesWithTheirPrintOptionOffFileNothing) {
  qocPrintLayout record;
  record.showTempo = record.showChordNames = record.showDynamics = 0;
  record.showTechniqueTexts = record.showTechniqueWords = record.showMemoSymbols = 0;
  record.showPedalMarks = 0;
  for (int type : {8, 9, 11, 12, 21, 35, 36, 62, 43, 37, 41, 33}) {
    SCOPED_TRACE(type);
    qocLayoutBankTestItem item(type);
    EXPECT_EQ(bank.fileItem(record, *bars.get(1), note(1), &item), nullptr);
  }
  for (int type : {10, 51, 52}) {
    qocLayoutBankTestItem item(type);
    EXPECT_EQ(bank.fileSpanItem(record, 0, 1, note(0), note(1), &item), nullptr);
  }
  // One bank served all the types above, so a single stray symbol or span from any of them would
  // show here.
  EXPECT_EQ(bucketHolding(bank, false), -1);
  EXPECT_EQ(bucketHolding(bank, true), -1);
  // Families without an option still file.
  qocLayoutBankTestItem segno(16);
  EXPECT_NE(bank.fileItem(record, *bars.get(1), note(1), &segno), nullptr);
}

TEST_F(qocLayoutItemBankTest, RealBreathMarksAndRepeatsFileBySideAndBarline) {
  qocPrintLayout record;
  // The side of a real breath mark follows from its row: the one left at its initial row goes to
  // bucket 9, the one at row 4 to bucket 10.
  qocItemBreath above, below;
  below.startRow = 4;
  bank.fileItem(record, *bars.get(0), note(0), &above);
  bank.fileItem(record, *bars.get(0), note(0), &below);
  EXPECT_EQ(bank.buckets[9].symbols.count(), 1);
  EXPECT_EQ(bank.buckets[10].symbols.count(), 1);
  qocItemRep repeat;
  repeat.startPos = 5;
  qocLayoutSymbol* s = bank.fileRepeat(*bars.get(1), &repeat);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->column, bars.get(1)->fixedColumn(kLineStart));
  EXPECT_EQ(s->item->startPos, 5);  // fileRepeat keeps the positions
}

TEST_F(qocLayoutItemBankTest, FilingWithoutColumnFilesNothing) {
  // Two ways to lack a column: fileTempo has to find one by the item's position, and the bars only
  // have a note column at 0, while fileDynamic is handed a null column.
  qocLayoutBankTestItem tempo(8);
  tempo.startPos = 96;  // no note column there
  EXPECT_EQ(bank.fileTempo(*bars.get(0), &tempo), nullptr);
  EXPECT_EQ(bank.fileDynamic(*bars.get(0), nullptr, &tempo), nullptr);
  EXPECT_EQ(bucketHolding(bank, false), -1);
}

TEST_F(qocLayoutItemBankTest, FileVoltaClearsTheCloneStartPositionAndRow) {
  qocLayoutBankTestItem volta(19);
  volta.group = 5;
  volta.startPos = 48;
  volta.startRow = -7;
  qocLayoutSymbol* s = bank.fileVolta(*bars.get(0), &volta);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->item->startPos, 0);
  EXPECT_EQ(s->item->startRow, 0);
  // Only the clone is reset; the item passed in keeps its position.
  EXPECT_EQ(volta.startPos, 48);
  // A repeat's clone keeps both.
  qocLayoutBankTestItem repeat(20);
  repeat.group = 1;  // a repeat start: at the bar's line start
  repeat.startPos = 48;
  repeat.startRow = -7;
  qocLayoutSymbol* r = bank.fileRepeat(*bars.get(0), &repeat);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->item, &repeat);
  EXPECT_EQ(r->item->startPos, 48);
  EXPECT_EQ(r->item->startRow, -7);
}

TEST_F(qocLayoutItemBankTest, PairsRepeats) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> points;  // bar, kind
    std::vector<Piece> expected;
  };
  // A new start closes the open repeat in the bar before it and marks it continued: starts in bars
  // 1 and 3 give 1..2 with flag 1, then 3..4 ended by the point in bar 4. An end with no open
  // start makes no span.
  const Case cases[] = {
      {"start and end", {{1, 1}, {3, 2}}, {{1, 3, 3, 0}}},
      {"start alone runs to the last bar", {{2, 1}}, {{2, 5, 3, 0}}},
      {"two starts: the first continued", {{1, 1}, {3, 3}, {4, 2}}, {{1, 2, 3, 1}, {3, 4, 3, 0}}},
      // Two starts in one bar: the first covers its start bar only.
      {"two starts in one bar", {{2, 1}, {2, 1}}, {{2, 2, 3, 1}, {2, 5, 3, 0}}},
      {"end without start", {{3, 2}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bank is shared by all cases, so points and spans of the previous case are deleted first;
    // otherwise its points would be paired again with the new ones.
    for (int b = 0; b < qocLayoutItemBank::kBucketCount; ++b) {
      bank.buckets[b].deleteSymbols();
      bank.buckets[b].deleteSpans();
    }
    for (auto [bar, kind] : c.points) bracket(20, bar, kind);
    ASSERT_TRUE(bank.pairRepeats(bars));
    EXPECT_EQ(pieces(2), c.expected);
    // With two starts in bar 2, the bar before the second is 1, ahead of the first one's own
    // start. The end is held at 2, so no span runs backwards.
    for (Piece p : pieces(2)) EXPECT_LE(p.start, p.end);
  }
}

TEST_F(qocLayoutItemBankTest, RepeatSpansTakeBarlinesScoreBarsAndClearedPoints) {
  // The row is set on the filed point itself, so the 0 found later in the span's item shows that
  // pairing clears it.
  bracket(20, 1, 1)->item->startRow = -4;
  bracket(20, 3, 2);
  bank.pairRepeats(bars);
  ASSERT_EQ(bank.buckets[2].spans.count(), 1);
  const qocLayoutSpan* span = bank.buckets[2].spans.get(0);
  EXPECT_EQ(span->start.column, bars.get(1)->fixedColumn(kLineStart));
  EXPECT_EQ(span->end.column, bars.get(3)->fixedColumn(kLineEnd));
  // The item carries score bar numbers, 1 + 10 and 3 + 10, while the span itself counts in layout
  // indices.
  EXPECT_EQ(span->item->startBar, 11);
  EXPECT_EQ(span->item->endBar, 13);
  EXPECT_EQ(span->item->startRow, 0);
  EXPECT_EQ(span->item->spanFlag, 1);
  // addRepeatSpan takes repeats only.
  qocLayoutBankTestItem volta(19);
  EXPECT_EQ(bank.addRepeatSpan(bars, 0, 1, &volta, 3, 0), nullptr);
  EXPECT_EQ(bank.addVoltaSpan(bars, 0, 9, &volta, 3, 0), nullptr);  // no bar 9
}

TEST_F(qocLayoutItemBankTest, PairsVoltas) {
  bracket(19, 1, 1);
  bracket(19, 3, 1);
  ASSERT_TRUE(bank.pairVoltas(bars));
  // A volta followed by another runs to the bar before it, 3 - 1 = 2, as kind 3 and continued. The
  // last one has no follower and covers just its own bar as kind 1.
  EXPECT_EQ(pieces(1), (std::vector<Piece>{{1, 2, 3, 1}, {3, 3, 1, 0}}));
  // Two voltas in one bar: the first covers that bar only.
  bank.buckets[1].deleteSymbols();
  bracket(19, 2, 1);
  bracket(19, 2, 1);
  bank.pairVoltas(bars);
  EXPECT_EQ(pieces(1), (std::vector<Piece>{{2, 2, 3, 1}, {2, 2, 1, 0}}));
}

TEST_F(qocLayoutItemBankTest, MarksRepeatsAndVoltasContinuedByTheNextBar) {
  qocLayoutBankTestItem rep(20), volta(19);
  // Every span starts with flag 0, so a 1 below was set by markContinuedSpans. It looks at the bar
  // after a span's end: 0..1 looks at bar 2, and 4..4 looks at bar 5, where nothing starts.
  bank.addRepeatSpan(bars, 0, 1, &rep, 3, 0);
  bank.addVoltaSpan(bars, 2, 2, &volta, 1, 0);
  bank.addVoltaSpan(bars, 4, 4, &volta, 1, 0);
  bank.addRepeatSpan(bars, 3, 3, &rep, 2, 0);  // an end piece starts nothing
  bank.markContinuedSpans();
  EXPECT_EQ(bank.buckets[2].spans.get(0)->secondFlag, 1);  // a volta starts in bar 2
  EXPECT_EQ(bank.buckets[1].spans.get(0)->secondFlag, 0);  // bar 3 holds an end only
  EXPECT_EQ(bank.buckets[2].spans.get(1)->secondFlag, 1);  // the volta in bar 4
  EXPECT_EQ(bank.buckets[1].spans.get(1)->secondFlag, 0);
}

TEST_F(qocLayoutItemBankTest, ClipsRepeatsAndVoltasToALine) {
  qocLayoutBankTestItem rep(20), volta(19);
  qocLayoutItemBank part;
  part.addRepeatSpan(bars, 0, 5, &rep, 3, 1);  // crosses the line 2..3
  part.addRepeatSpan(bars, 1, 2, &rep, 3, 1);  // ends in it
  part.addRepeatSpan(bars, 3, 4, &rep, 3, 1);  // starts in it
  part.addVoltaSpan(bars, 0, 5, &volta, 3, 0);  // crosses: not copied
  part.addVoltaSpan(bars, 2, 3, &volta, 3, 1);  // inside
  qocLayoutItemBank line;
  ASSERT_TRUE(line.clipRepeats(bars, part, 2, 3));
  ASSERT_TRUE(line.clipVoltas(bars, part, 2, 3));
  // Read out by hand, since pieces() looks only at the fixture's bank and these spans are in a
  // local one.
  std::vector<Piece> repeats, voltas;
  for (int i = 0; i < line.buckets[2].spans.count(); ++i) {
    const qocLayoutSpan* s = line.buckets[2].spans.get(i);
    repeats.push_back({s->startBar, s->endBar, s->item->variant(), s->secondFlag});
  }
  for (int i = 0; i < line.buckets[1].spans.count(); ++i) {
    const qocLayoutSpan* s = line.buckets[1].spans.get(i);
    voltas.push_back({s->startBar, s->endBar, s->item->variant(), s->secondFlag});
  }
  EXPECT_EQ(repeats, (std::vector<Piece>{{5, 5, 1, 0}, {2, 2, 2, 1}, {3, 3, 1, 0}}));
  EXPECT_EQ(voltas, (std::vector<Piece>{{2, 3, 3, 1}}));
  // The repeat over 1..2 entered from the line before, so only bar 2 is left, as kind 2, and it
  // now begins at that bar's line start column. The one over 3..4 is cut at bar 3 as kind 1 and
  // loses its continued flag.
  const qocLayoutSpan* ended = line.buckets[2].spans.get(1);
  EXPECT_EQ(ended->start.column, bars.get(2)->fixedColumn(kLineStart));
  // The pieces hold clones of their own.
  EXPECT_NE(ended->item, part.buckets[2].spans.get(1)->item);
  // Clipping rewrites the kind of the line's clone; the part's span must keep kind 3 because other
  // lines are clipped from it too.
  EXPECT_EQ(part.buckets[2].spans.get(1)->item->variant(), 3);
}

TEST_F(qocLayoutItemBankTest, CopiesTheShownPointBucketsByBarRange) {
  qocLayoutItemBank part;
  qocPrintLayout record;
  record.showTempo = record.showDynamics = 1;
  for (int bar = 0; bar < 6; ++bar) {
    qocLayoutBankTestItem tempo(8), dynamic(35), repeat(20);
    repeat.group = 5;
    part.fileItem(record, *bars.get(bar), note(bar), &tempo);
    part.fileItem(record, *bars.get(bar), note(bar), &dynamic);
    part.fileItem(record, *bars.get(bar), note(bar), &repeat);
  }
  {
    // The inner block ends this bank's life before the part's symbols are read again. Copying
    // shares the pointers, so the part's symbol of bar 2 is the line's first, and a line bank that
    // deleted its symbols would leave the part with dangling ones.
    qocLayoutItemBank line;
    ASSERT_TRUE(line.copyBuckets(part, 2, 4));
    EXPECT_EQ(line.buckets[0].symbols.count(), 3);
    EXPECT_EQ(line.buckets[15].symbols.count(), 3);
    EXPECT_EQ(line.buckets[2].symbols.count(), 0);  // repeats come as clipped spans
    EXPECT_EQ(line.buckets[0].symbols.get(0), part.buckets[0].symbols.get(2));
    EXPECT_EQ(line.buckets[0].symbols.get(2)->barIndex, 4);
  }
  // The line's bank borrowed them: the part's still stand.
  EXPECT_EQ(part.buckets[0].symbols.count(), 6);
  EXPECT_EQ(part.buckets[0].symbols.get(3)->barIndex, 3);
}

TEST_F(qocLayoutItemBankTest, SetsSizeTriplesAndPlacementPairs) {
  bank.setSymbolSizes(qocScaledSize(5, 7));
  auto triple = [&](int b) {
    const qocLayoutSetModes& m = bank.buckets[b].mode;
    return std::vector<int>{m.value1, m.value2, m.value3};
  };
  // setValues(a, b, c) stores b, c, a.
  EXPECT_EQ(triple(0), (std::vector<int>{7, 7, 5}));
  EXPECT_EQ(triple(1), (std::vector<int>{7, 7, 0}));
  EXPECT_EQ(triple(2), (std::vector<int>{7, 7, 0}));
  EXPECT_EQ(triple(9), (std::vector<int>{7, 0, 5}));
  EXPECT_EQ(triple(10), (std::vector<int>{7, 0, 5}));
  EXPECT_EQ(triple(21), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(triple(22), (std::vector<int>{0, 0, 0}));
  // Indexed by bucket, each pair being the mode's x and y. Buckets 21 and 22 have zeros here as
  // well as in their triples.
  const int pairs[23][2] = {{3, 1}, {1, 1}, {1, 1}, {3, 1}, {1, 1}, {1, 2}, {1, 1}, {1, 2},
                            {1, 1}, {1, 1}, {1, 2}, {1, 1}, {1, 2}, {1, 1}, {1, 2}, {1, 2},
                            {1, 1}, {1, 2}, {2, 2}, {1, 0}, {1, 0}, {0, 0}, {0, 0}};
  for (int b = 0; b < 23; ++b) {
    EXPECT_EQ(bank.buckets[b].mode.x, pairs[b][0]) << b;
    EXPECT_EQ(bank.buckets[b].mode.y, pairs[b][1]) << b;
  }
}

TEST_F(qocLayoutItemBankTest, CollectsTheLanesOfTheLinesBarsIntoGroups) {
  for (int bar = 0; bar < 4; ++bar) {
    // The first part is there only to give the second one index 1, the part asked for below.
    qocPartLayout* part0 = bars.get(bar)->appendPartLayout();
    qocPartLayout* part1 = bars.get(bar)->appendPartLayout();
    (void)part0;
    for (int lane : {0, 1, 3}) {
      auto* ref = new qocLayoutItemRef;
      auto* item = new qocLayoutBankTestItem(36);
      item->group = lane;
      ref->placement.item = item;
      ref->placement.barIndex = bar;
      part1->itemRefs.append(ref);
      part1->attachedItems.append(item);
    }
  }
  // Part 1, bars 1 to 2, lanes below 3. Of the four bars with texts two count, so each group gets
  // two syllables; lane 2 has no text and makes no group.
  ASSERT_TRUE(bank.collectTexts(bars, 1, 1, 2, 3));
  ASSERT_EQ(bank.objectListB.groups.count(), 2);  // lane 3 lies past the count
  EXPECT_EQ(bank.objectListB.findGroup(0)->syllables.count(), 2);
  EXPECT_EQ(bank.objectListB.findGroup(1)->syllables.get(1)->barIndex, 2);
  for (int bar = 0; bar < 4; ++bar) {
    qocPartLayout* part1 = bars.get(bar)->partLayout(1);
    // The test made these items and deletes them itself, once the groups have been checked.
    for (int i = 0; i < part1->attachedItems.count(); ++i) delete part1->attachedItems.get(i);
  }
}

// Records the lines as well, for glissandi.
class LineRecordingBitmap : public RecordingBitmap {
public:
  LineRecordingBitmap() : RecordingBitmap(300, 100) {}
  // Logs the call before passing it on, so lines take their place in the same ordered log as the
  // filled boxes.
  bool lineWidth(int x1, int y1, int x2, int y2, COLORREF c, int pen) override {
    log.push_back("lineWidth " + std::to_string(x1) + " " + std::to_string(x2));
    return RecordingBitmap::lineWidth(x1, y1, x2, y2, c, pen);
  }
};

TEST_F(qocLayoutItemBankTest, DrawsItsThreePhasesInOrder) {
  // Each bucket's item draws a row as wide as its bucket number + 1 (a
  // span's as wide as 100 + bucket), so the record names the bucket.
  auto point = [&](int bucket) {
    auto* item = new qocLayoutBankTestItem(1, bucket + 1);
    qocLayoutSymbol* s = bank.makeSymbol(0, note(0), item);
    s->active = 1;
    bank.buckets[bucket].symbols.append(s);
  };
  auto span = [&](int bucket) {
    auto* item = new qocLayoutBankTestItem(1, 100 + bucket);
    bank.buckets[bucket].spans.append(bank.makeSpan(0, 0, note(0), note(0), item));
  };
  // The buckets are filled in another order than they are drawn, so the expected lists can't come
  // from the order of filling.
  for (int b : {6, 4, 3, 0, 5, 19, 8, 9, 10, 15, 16, 17, 18}) point(b);
  for (int b : {2, 1, 0, 7, 21, 11, 12, 13, 14, 15}) span(b);
  bank.buckets[22].spans.append(bank.makeSpan(0, 0, note(0), note(0),
                                               new qocLayoutBankTestItem(50)));
  // This span is drawn as a line and not as a box, so it has no width to name its bucket. Its end
  // is moved to 40, and its line is read back as the tag -22.
  bank.buckets[22].spans.get(0)->end.x = 40;
  qocDrawFontVect font;
  qocPagePartRef context;
  // Turns a log into bucket tags: a box 7 wide is the point of bucket 6, a box 102 wide the span
  // of bucket 2, and a line is -22. Other calls are skipped.
  auto order = [](const LineRecordingBitmap& paper) {
    std::vector<int> tags;
    for (const std::string& call : paper.log) {
      int x, y, w, h;
      if (sscanf(call.c_str(), "fillBox %d %d %d %d", &x, &y, &w, &h) == 4)
        tags.push_back(w < 100 ? w - 1 : w);
      else if (call.compare(0, 9, "lineWidth") == 0)
        tags.push_back(-22);
    }
    return tags;
  };
  LineRecordingBitmap system, ending, staff;
  ASSERT_TRUE(bank.drawSystemSymbols(&system, bars, 10, 20, context, font));
  ASSERT_TRUE(bank.drawEndingSymbols(&ending, bars, 10, 20, context, font));
  ASSERT_TRUE(bank.drawStaffSymbols(&staff, bars, 10, 20, 200, 0, context, font, 0));
  // Where a bucket has both kinds, its points come before its spans: 0 then 100 here, 15 then 115
  // on the staff.
  EXPECT_EQ(order(system), (std::vector<int>{6, 4, 102, 101, 3, 0, 100}));
  EXPECT_EQ(order(ending), (std::vector<int>{5, 107}));
  EXPECT_EQ(order(staff), (std::vector<int>{19, 121, -22, 8, 9, 10, 111, 112, 113, 114, 15, 115,
                                            16, 17, 18}));
  // Symbols stand at the origin plus their place.
  EXPECT_EQ(system.log.front().substr(0, 14), "fillBox 10 20 ");
}

}  // namespace
