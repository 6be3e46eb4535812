#include <gtest/gtest.h>

#include "qoaSettings.h"
#include "qocBar.h"
#include "qocItem.h"
#include "qocItemClef.h"
#include "qocItemFactory.h"
#include "qocItemNoteKey.h"
#include "qocItemPartKey.h"
#include "qocListTriple.h"
#include "qocPartBar.h"
#include "qocPartNormal.h"
#include "qocScorePosition.h"

namespace {

class qocPartBarTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(qocItemFactory::createGlobal()); }
  void TearDown() override { qocItemFactory::destroyGlobal(); }

  qocItem* make(int typeCode, int position, int row) {
    qocItem* item = qocItemFactory::instance()->createByCode(typeCode);
    item->startPos = position;
    item->startRow = row;
    return item;
  }
};

TEST_F(qocPartBarTest, SortItemsByPositionTypeAndRow) {
  qocPartBar bar;
  bar.addItem(make(67, 10, 2));
  bar.addItem(make(57, 10, 0));
  bar.addItem(make(67, 10, -1));
  bar.addItem(make(66, 4, 0));
  bar.sortItems();
  const int types[] = {66, 57, 67, 67};
  const int rows[] = {0, 0, -1, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bar.items.get(i)->typeCode, types[i]) << i;
    EXPECT_EQ(bar.items.get(i)->startRow, rows[i]) << i;
    EXPECT_EQ(bar.items.get(i)->ownerBar(), &bar);
  }
}

TEST_F(qocPartBarTest, PartKeyItemOnlyBeforeTheFirstNote) {
  qocPartBar bar;
  bar.addItem(make(67, 2, 0));
  bar.addItem(make(58, 3, 0));
  EXPECT_EQ(bar.partKeyItem(), nullptr);
  qocPartBar other;
  qocItem* key = make(58, 3, 0);
  other.addItem(make(57, 1, 0));
  other.addItem(key);
  other.addItem(make(67, 5, 0));
  EXPECT_EQ(other.partKeyItem(), key);
}

TEST_F(qocPartBarTest, RemoveItemsAtTakesEveryTypeAtThePlace) {
  qocPartBar bar;
  bar.addItem(make(67, 8, 1));
  bar.addItem(make(59, 8, 1));
  qocItem* kept = make(67, 8, 2);
  bar.addItem(kept);
  bar.removeItemsAt(8, 1);
  ASSERT_EQ(bar.items.count(), 1);
  EXPECT_EQ(bar.items.get(0), kept);
  EXPECT_EQ(bar.findItemAt(8, 2), kept);
  EXPECT_EQ(bar.findItemAt(8, 1), nullptr);
}

TEST_F(qocPartBarTest, CloneCopiesItemsAndMeterButKeepsTheSource) {
  qocPartBar bar;
  bar.resolution = 256;
  bar.partFlag = 1;
  bar.extraFlag = 1;
  bar.addItem(make(6, 0, 0));
  bar.addItem(make(67, 5, 0));
  bar.rebuildMeter();
  EXPECT_EQ(bar.hasMeter, 1);
  qocPartBar* copy = bar.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->items.count(), 2);
  EXPECT_NE(copy->items.get(0), bar.items.get(0));
  EXPECT_EQ(copy->meterCopies.count(), 1);
  EXPECT_EQ(bar.meterCopies.count(), 1);
  EXPECT_EQ(copy->hasMeter, 0);
  EXPECT_EQ(copy->resolution, 256);
  EXPECT_EQ(copy->partFlag, 1);
  EXPECT_EQ(copy->extraFlag, 0);
  delete copy;
}

TEST_F(qocPartBarTest, CloneLeavesOutLyricRanges) {
  qocPartBar bar;
  qocScorePosition* single = new qocScorePosition();
  single->setText("あ");
  qocScorePosition* range = new qocScorePosition();
  range->endBar = 1;  // reaches into the next bar
  bar.addLyric(single);
  bar.addLyric(range);
  qocPartBar* copy = bar.clone();
  ASSERT_EQ(copy->lyrics.count(), 1);
  EXPECT_NE(copy->lyrics.get(0), single);
  EXPECT_EQ(copy->lyrics.get(0)->text(), "あ");
  EXPECT_EQ(bar.lyrics.count(), 2);
  delete copy;
}

TEST_F(qocPartBarTest, SetLyricBarMovesTheStartAndWhatFollowsIt) {
  qocPartBar bar;
  qocScorePosition* single = new qocScorePosition();
  single->startTick = single->endTick = single->cursorTick = 6;
  qocScorePosition* range = new qocScorePosition();
  range->startTick = 2;
  range->endBar = 9;
  range->endTick = 4;
  range->cursorTick = 2;
  bar.addLyric(single);
  bar.addLyric(range);
  bar.setLyricBar(3);
  EXPECT_EQ(single->startBar, 3);
  EXPECT_EQ(single->endBar, 3);
  EXPECT_EQ(single->cursorBar, 3);
  EXPECT_EQ(single->endTick, 6);
  EXPECT_EQ(range->startBar, 3);
  EXPECT_EQ(range->endBar, 9);
  EXPECT_EQ(range->endTick, 4);
  EXPECT_EQ(range->cursorBar, 3);
}

TEST_F(qocPartBarTest, LyricsAreTakenOrDeleted) {
  qocPartBar bar;
  qocScorePosition* a = new qocScorePosition();
  qocScorePosition* b = new qocScorePosition();
  bar.addLyric(a);
  bar.addLyric(b);
  EXPECT_EQ(bar.takeLyric(a), a);
  EXPECT_EQ(bar.takeLyric(a), nullptr);
  delete a;
  b->startBar = 2;
  b->endBar = 3;
  b->cursorBar = 4;
  bar.shiftLyricBars(-2);
  EXPECT_EQ(b->startBar, 0);
  EXPECT_EQ(b->endBar, 1);
  EXPECT_EQ(b->cursorBar, 2);
  EXPECT_TRUE(bar.removeLyric(b));
  EXPECT_EQ(bar.lyrics.count(), 0);
}

TEST_F(qocPartBarTest, ClearEmptiesEverything) {
  qocPartBar bar;
  bar.addItem(make(6, 0, 0));
  bar.rebuildMeter();
  bar.addLyric(new qocScorePosition());
  bar.partFlag = 1;
  bar.clear();
  EXPECT_EQ(bar.items.count(), 0);
  EXPECT_EQ(bar.lyrics.count(), 0);
  EXPECT_EQ(bar.meterCopies.count(), 0);
  EXPECT_EQ(bar.hasMeter, 0);
  EXPECT_EQ(bar.partFlag, 0);
}

TEST_F(qocPartBarTest, StaffContextUpToAPosition) {
  ASSERT_TRUE(qoaSettings::createGlobal());
  qocItemClef startClef;
  qocPartBar bar;
  bar.startContext.takeItem(&startClef);
  qocItem* sharp = make(59, 2, 3);
  qocItem* clef = make(57, 5, 0);
  qocItem* key = make(58, 8, 0);
  qocItem* late = make(59, 12, 1);
  bar.addItem(sharp);
  bar.addItem(clef);
  bar.addItem(key);
  bar.addItem(late);

  qocPartBarAux context;
  EXPECT_TRUE(bar.collectStaffContext(context, 8));
  EXPECT_EQ(static_cast<qocItem*>(context.clefItem), clef);
  EXPECT_EQ(static_cast<qocItem*>(context.keyItem), key);
  ASSERT_EQ(context.accidentals.count(), 1);
  EXPECT_EQ(static_cast<qocItem*>(context.accidentals.get(0)), sharp);
  // Before the clef change only what the bar started with holds.
  EXPECT_TRUE(bar.collectStaffContext(context, 4));
  EXPECT_EQ(context.clefItem, &startClef);
  EXPECT_EQ(context.keyItem, nullptr);
  EXPECT_EQ(context.accidentals.count(), 1);

  // Switched off, the context stays as it was.
  qoaSettings::instance()->noteNameInput = false;
  EXPECT_FALSE(bar.collectStaffContext(context, 20));
  EXPECT_EQ(context.clefItem, &startClef);
  EXPECT_EQ(context.accidentals.count(), 1);
  qoaSettings::destroyGlobal();
  EXPECT_FALSE(bar.collectStaffContext(context, 20));
  EXPECT_EQ(context.clefItem, &startClef);
}

TEST(qocListTriple, ClearOnAnEmptyContainerLeavesItEmpty) {
  qocListTriple triple;
  EXPECT_TRUE(triple.clear());
  EXPECT_EQ(triple.partCopy, nullptr);
  EXPECT_EQ(triple.bars.count(), 0);
}

TEST(qocListTriple, ClearingAttachmentsEmptiesTheViews) {
  qocListTriple triple;
  qocAttachSnapshot* record = new qocAttachSnapshot();
  record->entry = new qocScorePosition();
  triple.attachments.append(record);
  triple.startAttachments.append(record);
  triple.endAttachments.append(record);
  triple.clearAttachments();
  EXPECT_EQ(triple.attachments.count(), 0);
  EXPECT_EQ(triple.startAttachments.count(), 0);
  EXPECT_EQ(triple.endAttachments.count(), 0);
}

TEST(qocListTriple, ClearDeletesWhatTheRecordsHold) {
  qocListTriple triple;
  qocBarSnapshot* snapshot = triple.newBarSnapshot();
  ASSERT_NE(snapshot, nullptr);
  snapshot->bar = new qocBar();
  snapshot->contents.append(new qocPartBar());
  triple.partCopy = new qocPartNormal();
  triple.spans.append(new qocSpanSnapshot());
  triple.clear();
  EXPECT_EQ(triple.bars.count(), 0);
  EXPECT_EQ(triple.spans.count(), 0);
  EXPECT_EQ(triple.partCopy, nullptr);
}

}  // namespace
