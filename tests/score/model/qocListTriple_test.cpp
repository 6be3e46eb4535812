/*
 * Checks that a qocListTriple owns the copies put into it and deletes each one exactly once,
 * whether through clear, one of the partial clears or its destructor. The counting subclasses
 * stand in for real score objects and add one to a shared tally as they die. fillTriple loads a
 * container with a known set of them, so a test can compare the tally with an exact number, and
 * expectTripleEmpty then confirms that no pointer or list entry is left behind. The last tests
 * cover the state of freshly made records.
 */
#include <gtest/gtest.h>

#include "qocBar.h"
#include "qocItem.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScorePosition.h"

namespace {

// Each copy a container can hold, counting its deletion in one tally.
struct TripleTally {
  int deleted = 0;
};

class TripleCountedBar : public qocBar {
public:
  explicit TripleCountedBar(TripleTally& t) : tally(t) {}
  // The base destructor is virtual, so a delete through a qocBar pointer still reaches this count.
  ~TripleCountedBar() override { ++tally.deleted; }
  // Held by reference, so the tally must outlive the container; the tests declare it first for
  // that reason.
  TripleTally& tally;
};

class TripleCountedContent : public qocPartBar {
public:
  explicit TripleCountedContent(TripleTally& t) : tally(t) {}
  ~TripleCountedContent() override { ++tally.deleted; }
  TripleTally& tally;
};

class TripleCountedPart : public qocPart {
public:
  explicit TripleCountedPart(TripleTally& t) : tally(t) {}
  ~TripleCountedPart() override { ++tally.deleted; }
  TripleTally& tally;
};

class TripleCountedItem : public qocItem {
public:
  explicit TripleCountedItem(TripleTally& t) : tally(t) {}
  ~TripleCountedItem() override { ++tally.deleted; }
  TripleTally& tally;
};

class TripleCountedEntry : public qocScorePosition {
public:
  explicit TripleCountedEntry(TripleTally& t) : tally(t) {}
  ~TripleCountedEntry() override { ++tally.deleted; }
  TripleTally& tally;
};

// A container holding one of everything: a part copy, one bar snapshot
// with its record and two contents, a span record and two attachment
// records, one in each view. Seven copies in all.
static void fillTriple(qocListTriple& triple, TripleTally& tally) {
  triple.partCopy = new TripleCountedPart(tally);
  // The record returned is already in triple.bars, so it is not appended here as the span record
  // is below.
  qocBarSnapshot* bar = triple.newBarSnapshot();
  bar->bar = new TripleCountedBar(tally);
  bar->contents.append(new TripleCountedContent(tally));
  bar->contents.append(new TripleCountedContent(tally));
  qocSpanSnapshot* span = new qocSpanSnapshot();
  span->item = new TripleCountedItem(tally);
  triple.spans.append(span);
  for (int i = 0; i < 2; ++i) {
    qocAttachSnapshot* record = new qocAttachSnapshot();
    record->entry = new TripleCountedEntry(tally);
    // The same record goes into the owning list and into one view. Its entry must still be counted
    // once: deleting through the views as well would free it twice.
    triple.attachments.append(record);
    (i == 0 ? triple.startAttachments : triple.endAttachments).append(record);
  }
}

static void expectTripleEmpty(const qocListTriple& triple) {
  EXPECT_EQ(triple.partCopy, nullptr);
  EXPECT_EQ(triple.bars.count(), 0);
  EXPECT_EQ(triple.spans.count(), 0);
  EXPECT_EQ(triple.attachments.count(), 0);
  EXPECT_EQ(triple.startAttachments.count(), 0);
  EXPECT_EQ(triple.endAttachments.count(), 0);
}

TEST(qocListTriple, NewContainerAndClearedEmptyOneHoldNothing) {
  qocListTriple triple;
  expectTripleEmpty(triple);
  EXPECT_TRUE(triple.clear());
  expectTripleEmpty(triple);
}

TEST(qocListTriple, ClearDeletesEveryCopyOnce) {
  TripleTally tally;
  qocListTriple triple;
  fillTriple(triple, tally);
  EXPECT_TRUE(triple.clear());
  // Part 1, bar 1, contents 2, span item 1, attachment entries 2. The snapshot records themselves
  // are not counted.
  EXPECT_EQ(tally.deleted, 7);
  expectTripleEmpty(triple);
  // A second clear finds nothing left to delete.
  EXPECT_TRUE(triple.clear());
  EXPECT_EQ(tally.deleted, 7);
}

TEST(qocListTriple, DestroyingTheContainerDeletesItsCopies) {
  TripleTally tally;
  {
    // The inner scope ends the container's life before the tally is read.
    qocListTriple triple;
    fillTriple(triple, tally);
  }
  EXPECT_EQ(tally.deleted, 7);
}

TEST(qocListTriple, EachClearTakesOnlyItsOwnShare) {
  TripleTally tally;
  qocListTriple triple;
  fillTriple(triple, tally);
  // Deleted so far after each: the part, then the bar record with its two
  // contents, then the span item, then both attachment entries.
  struct Step {
    bool (qocListTriple::*clear)();
    int deleted;
  };
  // The totals are cumulative, so the order of the steps matters: 1, then 1 + 3 = 4, then 5, then
  // 5 + 2 = 7.
  const Step steps[] = {{&qocListTriple::clearPart, 1},
                        {&qocListTriple::clearBars, 4},
                        {&qocListTriple::clearSpans, 5},
                        {&qocListTriple::clearAttachments, 7}};
  for (const Step& step : steps) {
    // The outer parentheses are required, because a call binds tighter than the member pointer
    // operator.
    EXPECT_TRUE((triple.*step.clear)());
    EXPECT_EQ(tally.deleted, step.deleted);
  }
  expectTripleEmpty(triple);
}

TEST(qocListTriple, ClearingAttachmentsLeavesNoRecordReachableThroughAView) {
  TripleTally tally;
  qocListTriple triple;
  fillTriple(triple, tally);
  EXPECT_TRUE(triple.clearAttachments());
  // A view that kept its entry would point at a deleted record.
  EXPECT_EQ(triple.startAttachments.count(), 0);
  EXPECT_EQ(triple.endAttachments.count(), 0);
  EXPECT_EQ(triple.attachments.count(), 0);
  // The rest stays.
  EXPECT_NE(triple.partCopy, nullptr);
  EXPECT_EQ(triple.bars.count(), 1);
  EXPECT_EQ(triple.spans.count(), 1);
}

TEST(qocListTriple, NewBarSnapshotsAreEmptyAndAppendedInOrder) {
  qocListTriple triple;
  qocBarSnapshot* first = triple.newBarSnapshot();
  qocBarSnapshot* second = triple.newBarSnapshot();
  // ASSERT rather than EXPECT, since first is dereferenced further down.
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(triple.bars.count(), 2);
  EXPECT_EQ(triple.bars.get(0), first);
  EXPECT_EQ(triple.bars.get(1), second);
  EXPECT_EQ(first->bar, nullptr);
  EXPECT_EQ(first->contents.count(), 0);
}

TEST(qocListTriple, NewRecordsStartEmpty) {
  qocSpanSnapshot span;
  EXPECT_EQ(span.item, nullptr);
  EXPECT_EQ(span.onConductor, 0);
  // Gathered in an array so that one loop can check each of these int fields for zero.
  const int spanFields[] = {span.part,     span.barOffset, span.startPos,
                            span.startRow, span.spanUnits, span.spanRows};
  for (int v : spanFields) EXPECT_EQ(v, 0);
  qocAttachSnapshot attach;
  EXPECT_EQ(attach.entry, nullptr);
  EXPECT_EQ(attach.placed, nullptr);
  const int attachFields[] = {attach.part, attach.barOffset, attach.position, attach.line,
                              attach.length};
  for (int v : attachFields) EXPECT_EQ(v, 0);
}

}  // namespace
