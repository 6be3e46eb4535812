// The edit manager's transposition commands on a default score: what they
// record in the undo history and what they change.
#include <gtest/gtest.h>

#include "../score/model/qocScoreFileTestEnv.h"
#include "qocEditMgr.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocUndo.h"

namespace {

class EditMgrTransposeTest : public qocScoreFileTestEnv {
protected:
  void SetUp() override {
    qocScoreFileTestEnv::SetUp();
    ASSERT_TRUE(score->newDocument());
    ASSERT_GE(score->parts.count(), 2);
    score->undo.clear();
  }
  // The kinds of the newest entry's steps (the entry's own kind when it is
  // no group).
  std::vector<int> newestKinds() {
    std::vector<int> kinds;
    if (score->undo.entries.count() == 0) return kinds;
    qocUndoStep* entry = score->undo.entries.get(score->undo.entries.count() - 1);
    qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(entry);
    if (!group) return {entry->kind};
    for (int i = 0; i < group->steps.count(); ++i) kinds.push_back(group->steps.get(i)->kind);
    return kinds;
  }
  qocEditMgr mgr;
};

TEST_F(EditMgrTransposeTest, WrittenPitchInTheCurrentStateRecordsNothing) {
  score->transposedDisplay = 1;
  EXPECT_TRUE(mgr.setWrittenPitchDisplay(1));
  EXPECT_EQ(score->undo.entries.count(), 0);
  score->transposedDisplay = 0;
  EXPECT_TRUE(mgr.setWrittenPitchDisplay(0));
  EXPECT_EQ(score->undo.entries.count(), 0);
}

// A part in B flat (-2): switching records its content and the flag in one
// group; the flag step keeps the old and the new value.
TEST_F(EditMgrTransposeTest, SwitchingRecordsTheTransposingPartsAndTheFlag) {
  score->transposedDisplay = 1;
  int parts = score->parts.count();
  score->getPart(parts - 1)->setTransposition(-2);
  EXPECT_TRUE(mgr.setWrittenPitchDisplay(0));
  EXPECT_EQ(score->transposedDisplay, 0);
  ASSERT_EQ(score->undo.entries.count(), 1);
  EXPECT_EQ(newestKinds(), (std::vector<int>{31, 32}));
  qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(score->undo.entries.get(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->steps.get(0)->part, parts - 1);
  EXPECT_EQ(group->steps.get(1)->oldValue, 1);
  EXPECT_EQ(group->steps.get(1)->newValue, 0);
  EXPECT_TRUE(mgr.setWrittenPitchDisplay(1));
  EXPECT_EQ(score->transposedDisplay, 1);
  EXPECT_EQ(score->undo.entries.count(), 2);
}

// Every part but the drums, then the conductor part, each with a
// part-content step, in one group.
TEST_F(EditMgrTransposeTest, TransposeScoreIsOneGroupOfPartSteps) {
  std::vector<int> expected;
  for (int p = 1; p < score->parts.count(); ++p) {
    if (score->getPart(p)->kind != 3) expected.push_back(p);
  }
  expected.push_back(0);
  EXPECT_EQ(score->firstOrgKey(), 0);
  EXPECT_TRUE(mgr.transposeScore(2, 2));
  // C major became D major.
  EXPECT_EQ(score->firstOrgKey(), 2);
  ASSERT_EQ(score->undo.entries.count(), 1);
  qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(score->undo.entries.get(0));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->steps.count(), (int)expected.size());
  for (int i = 0; i < group->steps.count(); ++i) {
    EXPECT_EQ(group->steps.get(i)->kind, 31);
    EXPECT_EQ(group->steps.get(i)->part, expected[i]);
    EXPECT_NE(group->steps.get(i)->snapshotAfter, nullptr);
  }
}

TEST(qocEditMgrTranspose, WithoutAScoreBothCommandsRefuse) {
  qocEditMgr mgr;
  ASSERT_EQ(qocScore::instance(), nullptr);
  EXPECT_FALSE(mgr.transposeScore(12, 0));
  EXPECT_FALSE(mgr.setWrittenPitchDisplay(1));
}

}  // namespace
