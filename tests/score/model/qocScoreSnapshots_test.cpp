/*
 * Exercises copying a range of a score's bars, with their span items and lyric entries, into a
 * container and putting the copy back at another place. A snapshot call fills the container from
 * the score; the restore calls read the same container after its bars have been inserted and
 * renumbered. Other tests cover cloning a part, overwriting a part's content, and the bar from
 * which parts are re-analysed after an insertion or deletion. Small item and part subclasses
 * supply cloneable content and log the re-analysis calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qocBar.h"
#include "qocItem.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocUndo.h"

namespace {

// A span item (a slur, say) whose default length is 20 position units.
class SnapSpanItem : public qocItem {
public:
  SnapSpanItem() { typeCode = 40; }
  qocItem* clone() const override {
    // The clone has to be of this same type, or isSpan and defaultSpan would answer differently
    // for the copy.
    SnapSpanItem* copy = new SnapSpanItem();
    copy->copyFrom(*this);
    return copy;
  }
  bool isSpan() const override { return true; }
  // A fixed length that ignores the font, so the expected lengths of cut spans do not depend on
  // font metrics.
  int defaultSpan(qocDrawFontBase*) const override { return 20; }
};

// A point item at a position.
class SnapPointItem : public qocItem {
public:
  explicit SnapPointItem(int position) {
    typeCode = 67;
    startPos = position;
  }
  qocItem* clone() const override {
    SnapPointItem* copy = new SnapPointItem(startPos);
    copy->copyFrom(*this);
    return copy;
  }
};

// A part that records where it was asked to re-analyse from.
class SnapPart : public qocPart {
public:
  // Logs the bar and runs no analysis of its own, so the log shows exactly which calls reached the
  // part.
  bool propagateCarriedState(int fromBar) override {
    reanalysedFrom.push_back(fromBar);
    return true;
  }
  std::vector<int> reanalysedFrom;
};

// A conductor part and two parts with lyrics, over a head, four bars of 50
// and an end (bars 0..5).
class ScoreSnapshots : public ::testing::Test {
protected:
  void SetUp() override {
    // The parts join the list before the section goes in, because inserting the section is what
    // gives each of them its bars.
    for (int p = 0; p < 3; ++p) {
      SnapPart* part = new SnapPart();
      part->kind = p == 0 ? 1 : 2;
      part->showLyrics = 1;
      score.parts.append(part);
    }
    score.insertSection(0, 50, 4);
    score.renumberBars();
    // Building the section can already log calls; clearing here leaves each test with just the
    // calls it causes itself.
    for (int p = 0; p < 3; ++p) part(p)->reanalysedFrom.clear();
  }

  // The cast holds because SetUp puts nothing but SnapPart objects into this score.
  SnapPart* part(int p) { return static_cast<SnapPart*>(score.parts.get(p)); }

  // A span item of part p from (bar a, position pa, row) to (bar b, pb,
  // row + 3), its cache current.
  qocItem* addSpan(int p, int a, int pa, int b, int pb, int row = 2) {
    qocItem* item = new SnapSpanItem();
    item->startBar = a;
    item->startPos = pa;
    item->startRow = row;
    item->endBar = b;
    item->endPos = pb;
    item->endRow = row + 3;
    // With bars of 50, a span from bar 2 position 10 to bar 3 position 20 gets 50 - 10 + 20 = 60
    // units. A snapshot reads this cached length, so it must match the ends set above.
    item->spanUnits = score.positionDistance(a, b, pa, pb);
    item->spanRows = 3;
    part(p)->spanItems.append(item);
    return item;
  }

  // A syllable anchored at (bar, position) on line 0 whose end side lies
  // at (endBar, endPosition); it is a mode-1 entry.
  qocScorePosition* addLyric(int p, int bar, int position, int endBar, int endPosition) {
    qocScorePosition* entry = new qocScorePosition();
    // Both the start and end fields sit on the anchor; the far side goes into the cursor fields.
    entry->startBar = entry->endBar = bar;
    entry->startTick = entry->endTick = position;
    entry->cursorBar = endBar;
    entry->cursorTick = endPosition;
    entry->setText("ら");
    part(p)->bar(bar)->addLyric(entry);
    // The part's position lists are derived from its bars' entries, so they are rebuilt after each
    // change to an entry.
    part(p)->rebuildPositionLists();
    return entry;
  }

  qocScore score;
};

// One span and the record expected from it. barOffset counts bars from the start of the range; the
// last four numbers are not checked when recorded is false.
struct SpanCase {
  const char* what;
  int startBar, startPos, endBar, endPos;
  bool recorded;
  int barOffset, recordedStart, units, rows;
};

// The first span keeps its 60 units and 3 rows. The second ends in bar 4, outside the range, so it
// falls back to 20 units and 0 rows. The third is placed by its end in bar 2, at offset 0, with
// position 1 instead of its own start position 30.
TEST_F(ScoreSnapshots, SpanItemsAreRecordedByTheEndsInsideTheRange) {
  // Range 2..3; bar lengths 50.
  const SpanCase cases[] = {
      {"both ends inside keep their cached shape", 2, 10, 3, 20, true, 0, 10, 60, 3},
      {"only the start inside takes the default length", 3, 5, 4, 5, true, 1, 5, 20, 0},
      {"only the end inside is recorded by its end", 1, 30, 2, 10, true, 0, 1, 20, 0},
      {"neither end inside is skipped", 1, 0, 4, 0, false, 0, 0, 0, 0},
  };
  for (const SpanCase& c : cases) {
    score.parts.get(1)->spanItems.clear();
    qocItem* item = addSpan(1, c.startBar, c.startPos, c.endBar, c.endPos);
    qocListTriple container;
    // The call succeeds even when it records nothing, as in the last case.
    EXPECT_TRUE(score.snapshotSpanItems(container, 2, 3));
    ASSERT_EQ(container.spans.count(), c.recorded ? 1 : 0) << c.what;
    if (c.recorded) {
      qocSpanSnapshot* r = container.spans.get(0);
      EXPECT_EQ(r->barOffset, c.barOffset) << c.what;
      EXPECT_EQ(r->startPos, c.recordedStart) << c.what;
      EXPECT_EQ(r->spanUnits, c.units) << c.what;
      EXPECT_EQ(r->spanRows, c.rows) << c.what;
      EXPECT_EQ(r->startRow, 2) << c.what;
      EXPECT_EQ(r->part, 1) << c.what;
      EXPECT_EQ(r->onConductor, 0) << c.what;
      // The record must hold its own copy, since the score's item is deleted below.
      EXPECT_NE(r->item, item) << c.what;
    }
    // The list still holds this pointer, so the clear at the top of the next round, or after the
    // loop, has to drop it before anything reads the list.
    delete item;
  }
  score.parts.get(1)->spanItems.clear();
}

TEST_F(ScoreSnapshots, SlurFromBarTwoToFiveCopiedWithBarsThreeToSix) {
  // Two sections, so that bars 3..6 exist: head 0, 1..4, end 5, head 6...
  score.insertSection(6, 50, 4);
  score.renumberBars();
  // Just the end, in bar 5, lies in 3..6, so the record starts at offset 5 - 3 = 2 with the
  // default length of 20.
  addSpan(0, 2, 10, 5, 0);
  qocListTriple container;
  EXPECT_TRUE(score.snapshotBarRange(container, 3, 6));
  ASSERT_EQ(container.spans.count(), 1);
  qocSpanSnapshot* r = container.spans.get(0);
  EXPECT_EQ(r->barOffset, 2);
  EXPECT_EQ(r->startPos, 1);
  EXPECT_EQ(r->spanUnits, 20);
  EXPECT_EQ(r->spanRows, 0);
  EXPECT_EQ(r->onConductor, 1);
  EXPECT_EQ(container.bars.count(), 4);
}

TEST_F(ScoreSnapshots, RangesReachingOutsideTheListCopyOnlyItsBars) {
  struct {
    int first, last, bars, firstLength;
  } cases[] = {{4, 99, 2, 50}, {-2, 1, 2, 8}, {7, 9, 0, 0}, {3, 1, 0, 0}};
  // 4..99 is cut to bars 4 and 5, and -2..1 to bars 0 and 1, where the head has length 8. A range
  // past the end or with its ends reversed gives no bars and still succeeds.
  for (const auto& c : cases) {
    qocListTriple container;
    EXPECT_TRUE(score.snapshotBarRange(container, c.first, c.last));
    ASSERT_EQ(container.bars.count(), c.bars) << c.first << ".." << c.last;
    for (int i = 0; i < container.bars.count(); ++i) {
      // Each copied bar carries one content per part.
      EXPECT_EQ(container.bars.get(i)->contents.count(), 3);
    }
    if (c.bars > 0) { EXPECT_EQ(container.bars.get(0)->bar->length, c.firstLength); }
  }
}

TEST_F(ScoreSnapshots, BarContentsAreClonedWithLyricBarsFromTheRangeStart) {
  part(1)->bar(3)->addItem(new SnapPointItem(12));
  addLyric(1, 3, 10, 3, 10);
  qocListTriple container;
  score.snapshotBarRange(container, 2, 3);
  ASSERT_EQ(container.bars.count(), 2);
  qocPartBar* copy = container.bars.get(1)->contents.get(1);
  EXPECT_NE(copy, part(1)->bar(3));
  ASSERT_EQ(copy->items.count(), 1);
  EXPECT_EQ(copy->items.get(0)->startPos, 12);
  ASSERT_EQ(copy->lyrics.count(), 1);
  // Bar 3 of a range starting at 2 becomes 3 - 2 = 1 in the copy.
  EXPECT_EQ(copy->lyrics.get(0)->startBar, 1);
  // The score's own entry is left where it was.
  EXPECT_EQ(part(1)->bar(3)->lyrics.get(0)->startBar, 3);
}

TEST_F(ScoreSnapshots, LyricEntriesAreRecordedWithTheirLengths) {
  // Mode-1 entry with its end side inside: the distance to it.
  addLyric(1, 2, 10, 3, 20);
  // A slurred entry whose start side lies before the range: length 0.
  qocScorePosition* slurred = addLyric(2, 3, 30, 3, 30);
  // Moving the end fields back to bar 1 makes the entry reach from bar 1 to its anchor in bar 3;
  // the rebuild then files it among the spanning positions.
  slurred->endBar = 1;
  slurred->endTick = 40;
  part(2)->rebuildPositionLists();
  ASSERT_EQ(part(2)->spanningPositions.count(), 1);

  qocListTriple container;
  score.snapshotAttachments(container, 2, 3);
  ASSERT_EQ(container.startAttachments.count(), 2);
  qocAttachSnapshot* first = container.startAttachments.get(0);
  EXPECT_EQ(first->part, 1);
  EXPECT_EQ(first->barOffset, 0);
  EXPECT_EQ(first->position, 10);
  EXPECT_EQ(first->length, 60);
  ASSERT_EQ(container.endAttachments.count(), 1);
  qocAttachSnapshot* end = container.endAttachments.get(0);
  EXPECT_EQ(end->part, 2);
  EXPECT_EQ(end->barOffset, 1);
  EXPECT_EQ(end->length, 0);
  // The copy's end fields are pulled to the anchor at bar 3, position 30, which is why its length
  // is 0.
  EXPECT_EQ(end->entry->endBar, 3);
  EXPECT_EQ(end->entry->endTick, 30);
  // This list holds both sorts of record: two start ones and one end one.
  EXPECT_EQ(container.attachments.count(), 3);
  // The score's entry keeps its start side.
  EXPECT_EQ(slurred->endBar, 1);

  // Anchors outside the range and missing parts give no record.
  EXPECT_EQ(score.snapshotStartAttachment(container, 1, 3, 4, first->entry), nullptr);
  EXPECT_EQ(score.snapshotEndAttachment(container, 9, 2, 3, slurred), nullptr);
}

TEST_F(ScoreSnapshots, RangeRestoredElsewhereMovesItemsSpansAndLyrics) {
  part(1)->bar(2)->addItem(new SnapPointItem(12));
  addSpan(1, 2, 10, 3, 20);
  addLyric(1, 2, 10, 3, 20);
  qocListTriple container;
  score.snapshotBarRange(container, 2, 3);

  // Put back after the section end: bars 6 and 7.
  ASSERT_TRUE(score.insertBarsFromSnapshot(6, container.bars));
  score.renumberBars();
  EXPECT_TRUE(score.restoreSpanItems(6, container.spans));
  EXPECT_TRUE(score.restoreAttachments(6, container));

  ASSERT_EQ(score.bars.count(), 8);
  ASSERT_EQ(part(1)->bar(6)->items.count(), 1);
  EXPECT_EQ(part(1)->bar(6)->items.get(0)->startPos, 12);

  ASSERT_EQ(part(1)->spanItems.count(), 2);
  qocItem* moved = part(1)->spanItems.get(1);
  EXPECT_EQ(moved->startBar, 6);
  EXPECT_EQ(moved->startPos, 10);
  // The end is worked out from the length: 10 + 60 = 70, which is 20 into the bar after bar 6.
  EXPECT_EQ(moved->endBar, 7);
  EXPECT_EQ(moved->endPos, 20);
  EXPECT_EQ(moved->startRow, 2);
  EXPECT_EQ(moved->endRow, 5);

  // One entry, not two: restoring replaces the one that came with the bar's content.
  ASSERT_EQ(part(1)->bar(6)->lyrics.count(), 1);
  qocScorePositionBase* lyric = part(1)->bar(6)->lyrics.get(0);
  EXPECT_EQ(lyric->startBar, 6);
  EXPECT_EQ(lyric->startTick, 10);
  EXPECT_EQ(lyric->cursorBar, 7);
  EXPECT_EQ(lyric->cursorTick, 20);
  EXPECT_EQ(container.attachments.get(0)->placed, lyric);

  // The snapshot keeps its copies, so it can be restored again.
  EXPECT_NE(container.spans.get(0)->item, moved);
  ASSERT_NE(container.attachments.get(0)->entry, nullptr);
  // Recorded: span added; the entry the bar content brought along
  // replaced (removed, added); then its end side changed.
  std::vector<int> kinds;
  for (int i = 0; i < score.undo.entries.count(); ++i) {
    kinds.push_back(score.undo.entries.get(i)->kind);
  }
  // The comparison is exact, so inserting the bars from the snapshot recorded nothing itself.
  EXPECT_EQ(kinds, (std::vector<int>{10, 16, 15, 14}));
}

TEST_F(ScoreSnapshots, LyricsAreNotRestoredIntoAPartWithoutLyrics) {
  addLyric(1, 2, 10, 2, 10);
  qocListTriple container;
  score.snapshotBarRange(container, 2, 2);
  // Switched off after the snapshot, so the record exists and it is the restore that must pass it
  // over while still returning true.
  part(1)->showLyrics = 0;
  EXPECT_TRUE(score.restoreAttachments(3, container));
  EXPECT_EQ(container.attachments.get(0)->placed, nullptr);
  EXPECT_EQ(part(1)->bar(3)->lyrics.count(), 0);
}

TEST_F(ScoreSnapshots, InsertingAndDeletingBarsReanalysesTheParts) {
  struct {
    const char* what;
    // action picks the call: 0 insertBars, 1 insertBarsFromSnapshot, 2 deleteBars; to is used by
    // the last alone.
    int action, at, to;
    int from;  // -99: no re-analysis
  } cases[] = {
      {"bars inserted inside", 0, 3, 0, 2},
      {"bars inserted at the start", 0, 0, 0, -99},
      {"snapshot inserted inside", 1, 3, 0, 2},
      {"snapshot inserted at the start", 1, 0, 0, 0},
      {"an empty range deleted", 2, 3, 1, 2},
      {"the first bar deleted", 2, 0, 0, -1},
  };
  // The cases share one score, whose bar count changes as they run. Inside the score the expected
  // bar is at - 1, so work at bar 3 gives 2, even for an empty deletion; at bar 0 the three calls
  // differ.
  for (const auto& c : cases) {
    for (int p = 0; p < 3; ++p) part(p)->reanalysedFrom.clear();
    qocListTriple container;
    if (c.action == 1) score.snapshotBarRange(container, 1, 1);
    if (c.action == 0) score.insertBars(c.at, 1, 0, 50);
    if (c.action == 1) score.insertBarsFromSnapshot(c.at, container.bars);
    if (c.action == 2) score.deleteBars(c.at, c.to);
    for (int p = 0; p < 3; ++p) {
      std::vector<int> expected;
      if (c.from != -99) expected.push_back(c.from);
      EXPECT_EQ(part(p)->reanalysedFrom, expected) << c.what << ", part " << p;
    }
  }
}

TEST_F(ScoreSnapshots, PartSnapshotHoldsACloneOrNothing) {
  qocScore withParts;
  ASSERT_NE(withParts.appendPart(1), nullptr);
  ASSERT_NE(withParts.appendPart(2), nullptr);
  qocListTriple container;
  EXPECT_TRUE(withParts.snapshotPart(container, 1));
  ASSERT_NE(container.partCopy, nullptr);
  EXPECT_NE(container.partCopy, withParts.getPart(1));
  EXPECT_FALSE(withParts.snapshotPart(container, 5));
  // A failed call also drops the copy left by the earlier one, so the container never offers a
  // stale part.
  EXPECT_EQ(container.partCopy, nullptr);
}

TEST_F(ScoreSnapshots, PartContentFromAShorterSourceClearsTheRest) {
  qocPart* source = new qocPart();
  for (int i = 0; i < 3; ++i) source->appendBar();
  source->bar(1)->addItem(new SnapPointItem(7));
  part(2)->bar(1)->addItem(new SnapPointItem(30));
  part(2)->bar(4)->addItem(new SnapPointItem(40));
  addLyric(2, 5, 0, 5, 0);

  // The source has bars 0..2 and the target keeps its six. Bar 1 trades its item at 30 for a clone
  // of the one at 7, and bars 3..5 are emptied.
  EXPECT_TRUE(score.copyPartContent(2, source, 0));
  ASSERT_EQ(part(2)->barCount(), 6);
  ASSERT_EQ(part(2)->bar(1)->items.count(), 1);
  EXPECT_EQ(part(2)->bar(1)->items.get(0)->startPos, 7);
  EXPECT_NE(part(2)->bar(1)->items.get(0), source->bar(1)->items.get(0));
  for (int b = 3; b < 6; ++b) {
    EXPECT_EQ(part(2)->bar(b)->items.count(), 0) << b;
    EXPECT_EQ(part(2)->bar(b)->lyrics.count(), 0) << b;
  }
  EXPECT_EQ(part(2)->reanalysedFrom, std::vector<int>{0});

  EXPECT_FALSE(score.copyPartContent(7, source, 0));
  EXPECT_FALSE(score.copyPartContent(1, nullptr, 0));
  // Copying leaves the source with the caller.
  delete source;
}

}  // namespace

namespace {

// Bar 4 lies past the one-bar source, so its lyric is removed; the derived list must lose the
// pointer too, or it would point at a deleted entry.
TEST_F(ScoreSnapshots, PartContentLeavesNoDeletedEntryInTheLinkLists) {
  addLyric(2, 4, 0, 4, 0);
  ASSERT_EQ(part(2)->kind1Positions.count(), 1);
  qocPart* source = new qocPart();
  source->appendBar();
  EXPECT_TRUE(score.copyPartContent(2, source, 0));
  EXPECT_EQ(part(2)->kind1Positions.count(), 0);
  delete source;
}

}  // namespace
