#include <gtest/gtest.h>

#include "qocUndo.h"

namespace {

TEST(qocUndo, FullHistoryDropsTheOldestEntry) {
  qocUndo undo;
  qocUndoStep* first = undo.newStep();
  first->bar = 100;
  for (int i = 1; i < 33; ++i) undo.newStep()->bar = i;
  EXPECT_EQ(undo.entries.count(), 32);
  EXPECT_EQ(undo.position, 31);
  EXPECT_EQ(undo.entries.get(0)->bar, 1);
}

TEST(qocUndo, NewStepAfterUndoDropsTheRedoTail) {
  qocUndo undo;
  for (int i = 0; i < 3; ++i) undo.newStep();
  EXPECT_NE(undo.takeUndo(), nullptr);
  EXPECT_NE(undo.takeUndo(), nullptr);
  EXPECT_EQ(undo.position, 0);
  undo.newStep();
  EXPECT_EQ(undo.entries.count(), 2);
  EXPECT_EQ(undo.takeRedo(), nullptr);
}

TEST(qocUndo, NestedGroupsMakeOneEntry) {
  qocUndo undo;
  bool outer = undo.beginGroup();
  bool inner = undo.beginGroup();
  EXPECT_FALSE(outer);
  EXPECT_TRUE(inner);
  undo.newStep();
  undo.endGroup(inner);
  EXPECT_EQ(undo.grouping, 1);
  undo.newStep();
  undo.endGroup(outer);
  EXPECT_EQ(undo.grouping, 0);
  ASSERT_EQ(undo.entries.count(), 1);
  qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(undo.entries.get(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->kind, 1);
  EXPECT_EQ(group->steps.count(), 2);
}

TEST(qocUndo, DisabledRecordingMakesNothing) {
  qocUndo undo;
  undo.enabled = 0;
  EXPECT_EQ(undo.newStep(), nullptr);
  EXPECT_FALSE(undo.beginGroup());
  EXPECT_EQ(undo.grouping, 0);
  EXPECT_EQ(undo.entries.count(), 0);
}

TEST(qocUndo, TakeAtTheEndsAnswersNothing) {
  qocUndo undo;
  EXPECT_EQ(undo.takeUndo(), nullptr);
  EXPECT_EQ(undo.position, -1);
  qocUndoStep* step = undo.newStep();
  EXPECT_EQ(undo.takeRedo(), nullptr);
  EXPECT_EQ(undo.takeUndo(), step);
  EXPECT_EQ(undo.takeUndo(), nullptr);
  EXPECT_EQ(undo.position, -1);
  EXPECT_EQ(undo.takeRedo(), step);
}

TEST(qocUndo, StepAfterClearingAnOpenGroupIsAnEntryOfItsOwn) {
  qocUndo undo;
  undo.beginGroup();
  undo.clear();
  EXPECT_EQ(undo.grouping, 1);
  // No group is left to join.
  EXPECT_NE(undo.newStep(), nullptr);
  EXPECT_EQ(undo.entries.count(), 1);
  EXPECT_EQ(undo.position, 0);
}

}  // namespace
