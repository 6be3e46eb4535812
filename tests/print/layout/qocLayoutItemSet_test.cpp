/*
 * Tests a set of layout symbols and spans, and how tempo marks move to the column of a time
 * signature. linkSpans joins spans to the symbols and spans that share their columns, and
 * takeSpanChain then follows those links to pull a whole chain out of a list. The other tests
 * cover adding, aligning, measuring, sorting and copying by bar range. Sets that share members
 * with the fixture's set call forget before they end, so that one set alone deletes them.
 */
#include <gtest/gtest.h>

#include "qocBarLayout.h"
#include "qocLayoutBankTestItem.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemSet.h"
#include "qocLayoutSpan.h"
#include "qocLayoutSymbol.h"
#include "qocPartLayout.h"

namespace {

// Symbols and spans over columns of their own; the set owns them and
// their items.
class qocLayoutItemSetTest : public ::testing::Test {
protected:
  qocLayoutSymbol* symbol(int bar, qocLayoutColumn* column, int position = 0) {
    auto* item = new qocLayoutBankTestItem(8);
    item->startPos = position;
    auto* s = new qocLayoutSymbol(bar, column, item);
    set.symbols.append(s);
    return s;
  }
  // Each span gets a new item, so no two spans share one.
  qocLayoutSpan* span(int startBar, int endBar, qocLayoutColumn* from, qocLayoutColumn* to) {
    auto* s = new qocLayoutSpan(startBar, endBar, from, to, new qocLayoutBankTestItem(51));
    set.spans.append(s);
    return s;
  }

  qocLayoutColumn a, b, c, d;
  qocLayoutItemSet set;
};

TEST_F(qocLayoutItemSetTest, ASpanInOneColumnNeverBecomesItsOwnNextSpan) {
  qocLayoutSpan* self = span(0, 0, &a, &a);
  ASSERT_TRUE(set.linkSpans());
  EXPECT_EQ(self->nextSpan, nullptr);
  ASSERT_TRUE(set.linkContinuations(0, 3));
  EXPECT_EQ(self->nextSpan, nullptr);
  qocLayoutItemSet taken;
  qoPtrList<qocLayoutSpan*> list;
  list.append(self);
  ASSERT_TRUE(taken.takeSpanChain(list, self));
  EXPECT_EQ(taken.spans.count(), 1);
  // The span still belongs to the fixture's set; forget drops it here without deleting it.
  taken.forget();
}

TEST_F(qocLayoutItemSetTest, LinksSpansToEndSymbolsAndNextSpans) {
  qocLayoutSymbol* start = symbol(0, &a);
  qocLayoutSymbol* end = symbol(1, &c);
  // The first span ends at column b, where no symbol stands but the second span starts, so it gets
  // a next span and no end symbol. The second ends in bar 1 at column c and finds the end symbol
  // there.
  qocLayoutSpan* first = span(0, 0, &a, &b);
  qocLayoutSpan* second = span(0, 1, &b, &c);
  set.linkSpans();
  EXPECT_EQ(first->startSymbol, start);
  EXPECT_EQ(first->endSymbol, nullptr);
  EXPECT_EQ(first->nextSpan, second);
  EXPECT_EQ(second->endSymbol, end);
  EXPECT_TRUE(first->linked && second->linked && start->linked && end->linked);
  qoPtrList<qocLayoutSpan*> linked;
  set.collectLinkedSpans(linked);
  EXPECT_EQ(linked.count(), 2);
}

TEST_F(qocLayoutItemSetTest, TakesAChainOfThreeAndStopsAtALoop) {
  qocLayoutSymbol* s0 = symbol(0, &a);
  qocLayoutSymbol* s3 = symbol(2, &d);
  qocLayoutSpan* one = span(0, 0, &a, &b);
  qocLayoutSpan* two = span(0, 1, &b, &c);
  qocLayoutSpan* three = span(1, 2, &c, &d);
  set.linkSpans();
  three->nextSpan = one;  // a damaged loop back to the first
  qoPtrList<qocLayoutSpan*> pending;
  pending.append(one);
  pending.append(two);
  pending.append(three);
  qocLayoutItemSet chain;
  // The walk has to stop when it meets a span it has already taken; otherwise the link from three
  // back to one would keep it going forever.
  ASSERT_TRUE(chain.takeSpanChain(pending, one));
  EXPECT_EQ(pending.count(), 0);
  ASSERT_EQ(chain.spans.count(), 3);
  EXPECT_EQ(chain.spans.get(2), three);
  EXPECT_EQ(chain.indexOfSymbol(s0), 0);
  EXPECT_GE(chain.indexOfSymbol(s3), 0);
  chain.forget();
}

TEST_F(qocLayoutItemSetTest, AddsOnceAndDeletesTheLastMatch) {
  qocLayoutSymbol* s = symbol(0, &a);
  // The helper has already appended s, so adding it again is refused and the count stays at 1.
  EXPECT_FALSE(set.addSymbol(s));
  EXPECT_EQ(set.symbols.count(), 1);
  qocLayoutSpan* p = span(0, 0, &a, &b);
  EXPECT_FALSE(set.addSpan(p));
  EXPECT_TRUE(set.deleteSymbol(s));
  EXPECT_EQ(set.symbols.count(), 0);
}

TEST_F(qocLayoutItemSetTest, AlignsCentresAndRefusesWhenEmpty) {
  EXPECT_FALSE(set.alignToTop());
  EXPECT_FALSE(set.alignToBottom());
  qocLayoutSymbol* high = symbol(0, &a);
  qocLayoutSymbol* low = symbol(0, &b);
  high->absoluteY = -30;
  low->absoluteY = -10;
  qocLayoutSpan* p = span(0, 0, &a, &b);
  p->y = -20;
  ASSERT_TRUE(set.alignToTop());
  EXPECT_EQ(high->centreY(), low->centreY());
  EXPECT_EQ(low->centreY(), p->centreY());
  ASSERT_TRUE(set.alignToBottom());
  EXPECT_EQ(high->centreY(), p->centreY());
}

TEST_F(qocLayoutItemSetTest, MeasuresCopiesAndSortsByBarRange) {
  // Appended in the wrong order on purpose: both stand in bar 1, but at positions 48 and 0, so
  // sorting must swap them.
  qocLayoutSymbol* s1 = symbol(1, &a, 48);
  qocLayoutSymbol* s0 = symbol(1, &b, 0);
  qocLayoutSymbol* s4 = symbol(4, &c);
  s1->top = 12;
  s4->top = 30;
  qocLayoutSpan* p = span(2, 5, &a, &b);
  p->bottom = 9;
  // Bars 0 to 3 leave out the symbol of bar 4, whose top of 30 would otherwise win over 12.
  EXPECT_EQ(set.topInBars(0, 3), 12);
  EXPECT_EQ(set.topInBars(4, 4), 30);
  // The span covers bars 2 to 5, so it still counts for a range that begins at bar 5, but not for
  // one that begins at 6, where the answer is 0.
  EXPECT_EQ(set.bottomInBars(5, 6), 9);
  EXPECT_EQ(set.bottomInBars(6, 7), 0);
  set.sortByPosition();
  EXPECT_EQ(set.symbols.get(0), s0);
  EXPECT_EQ(set.symbols.get(1), s1);
  qocLayoutItemSet line;
  // The copy shares the two symbols of bar 1 with set, which is why the key bar mark shows through
  // s0 and s1.
  line.copyRange(set, 1, 3);
  EXPECT_EQ(line.symbols.count(), 2);
  line.markKeyBar(1);
  EXPECT_TRUE(s0->inKeyBar && s1->inKeyBar);
  line.forget();
}

// A bar whose part layout 1 holds a clef and then time signatures.
class qocTempoMoveTest : public ::testing::Test {
protected:
  qocLayoutSymbol* staffSymbol(int type, int position, int kind) {
    auto* item = new qocLayoutBankTestItem(type);
    item->startPos = position;
    items.push_back(item);
    qocLayoutColumn* column = bar.fixedColumn(kind);
    auto* s = new qocLayoutSymbol(0, column, item);
    part->staffSymbols.append(s);
    return s;
  }
  void TearDown() override {
    for (qocItem* item : items) delete item;
  }

  // Declaration order matters: bar is built before its part layouts, and the conductor's is
  // appended first so that part gets index 1.
  qocBarLayout bar;
  qocPartLayout* conductor = bar.appendPartLayout();
  qocPartLayout* part = bar.appendPartLayout();
  std::vector<qocItem*> items;
  qocLayoutItemSet set;
};

TEST_F(qocTempoMoveTest, TempoMarksMoveOverATimeSignatureOfAnUsableColumn) {
  // It stands first and at the same position as the next one, so taking simply the first time
  // signature would answer the wrong column.
  qocLayoutSymbol* never = staffSymbol(6, 0, 19);  // "NE.sig": never chosen
  qocLayoutSymbol* sig = staffSymbol(6, 0, 4);
  (void)never;
  EXPECT_EQ(set.findTimeSignatureColumn(&bar, 0), sig->column);
  qoPtrList<qocBarLayout*> bars;
  bars.append(&bar);
  // This item is not added to items, so TearDown does not delete it; the symbol goes to set
  // instead.
  auto* tempo = new qocLayoutSymbol(0, bar.fixedColumn(14), new qocLayoutBankTestItem(8));
  set.symbols.append(tempo);
  set.moveTempoMarks(bars);
  EXPECT_EQ(tempo->column, sig->column);
}

TEST_F(qocTempoMoveTest, AClefBeforeTheMarkKeepsItsColumn) {
  staffSymbol(57, 0, 2);
  staffSymbol(6, 0, 4);
  // The clef comes first in the part layout, so a mark at position 24 gets no column, although a
  // time signature in a usable column follows.
  EXPECT_EQ(set.findTimeSignatureColumn(&bar, 24), nullptr);
}

}  // namespace
