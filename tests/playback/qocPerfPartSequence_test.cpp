#include <gtest/gtest.h>

#include "qocPerfNote.h"
#include "qocPerfParamRecord.h"
#include "qocPerfPartSequence.h"
#include "qocPerfPoint.h"

namespace {

// A part played at positions 0, 96 and 192, at ticks 0, 96 and 192.
class qocPerfPartSequenceTest : public testing::Test {
protected:
  void SetUp() override {
    for (int p : {0, 96, 192}) ASSERT_TRUE(part.addPoint(p, p));
  }
  qocPerfPartSequence part;
};

TEST_F(qocPerfPartSequenceTest, TickMap) {
  const int L = 384;
  const struct {
    int position;
    int atOrAfter;
    int before;
  } cases[] = {{-1, 0, 0}, {0, 0, 0}, {1, 96, 0}, {96, 96, 0}, {100, 192, 96},
               {192, 192, 96}, {193, L, 192}, {200, L, 192}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position);
    EXPECT_EQ(part.tickAtOrAfter(c.position, L), c.atOrAfter);
    EXPECT_EQ(part.tickBefore(c.position), c.before);
  }
  qocPerfPartSequence empty;
  EXPECT_EQ(empty.tickAtOrAfter(0, 77), 77);
  EXPECT_EQ(empty.tickBefore(500), 0);
}

// The map walks in the order the points were added, which need not be
// position order (an "x" item starts the ticks again).
TEST_F(qocPerfPartSequenceTest, TickMapFollowsListOrder) {
  part.addPoint(48, 400);
  EXPECT_EQ(part.tickAtOrAfter(40, 999), 96) << "the first point at or after 40 in list order";
  EXPECT_EQ(part.tickBefore(300), 400);
}

// A drum part's upper and lower voices run their own ticks.
TEST_F(qocPerfPartSequenceTest, VoicePointsTakeTheirVoicesTick) {
  qocPerfPartSequence drum;
  const struct {
    int voice;
    int tick;
  } cases[] = {{-1, 10}, {1, 20}, {0, 10}, {2, 10}};
  for (const auto& c : cases) {
    qocPerfPoint* point = drum.addVoicePoint(24, 10, 20, c.voice);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->position, 24);
    EXPECT_EQ(point->tick, c.tick) << "voice " << c.voice;
  }
  EXPECT_EQ(drum.points.count(), 4);
}

TEST_F(qocPerfPartSequenceTest, RangeChanges) {
  EXPECT_EQ(part.addRangeChange(2, 100, 99, 4, 12, 100, 50, 0), nullptr);
  EXPECT_EQ(part.paramRecords.count(), 0);
  const qocPerfParamRecord* point = part.addRangeChange(2, 100, 100, 4, 12, 100, 50, -20);
  ASSERT_TRUE(point);
  const qocPerfParamRecord* range = part.addRangeChange(3, 0, 95, 10, 48, 64, 100, 30);
  ASSERT_TRUE(range);
  ASSERT_EQ(part.paramRecords.count(), 2);
  EXPECT_EQ(part.paramRecords.get(1), range);
  EXPECT_EQ(point->performerIndex, 2);
  EXPECT_EQ(point->startTick, 100);
  EXPECT_EQ(point->endTick, 100);
  EXPECT_EQ(point->kind, 4);
  EXPECT_EQ(point->sortKey2, 12);
  EXPECT_EQ(point->fromValue, 100);
  EXPECT_EQ(point->toValue, 50);
  EXPECT_EQ(point->curvature, -20);
  EXPECT_EQ(point->sortKey1, 0);
  EXPECT_EQ(point->priority, 0);
  EXPECT_EQ(point->endFraction, 1.0);
  EXPECT_EQ(range->endTick, 95);
}

TEST_F(qocPerfPartSequenceTest, SnapshotsAndPointChanges) {
  const qocPerfParamRecord* snapshot = part.addSnapshot(2, 1, 7, 24, 48);
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->kind, 1);
  EXPECT_EQ(snapshot->performerIndex, 2);
  EXPECT_EQ(snapshot->priority, 1);
  EXPECT_EQ(snapshot->sortKey1, 7);
  EXPECT_EQ(snapshot->sortKey2, 24);
  EXPECT_EQ(snapshot->startTick, 48);
  EXPECT_EQ(snapshot->endTick, 48);
  EXPECT_EQ(snapshot->fromValue, 0);

  const qocPerfParamRecord* change = part.addPointChange(2, 1, 24, 48, 30, 5, 127);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->kind, 30);
  EXPECT_EQ(change->detail, 5);
  EXPECT_EQ(change->fromValue, 127);
  EXPECT_EQ(change->toValue, 127);
  EXPECT_EQ(change->sortKey1, 0);
  EXPECT_EQ(change->sortKey2, 24);
  EXPECT_EQ(change->startTick, 48);
  EXPECT_EQ(change->endTick, 48);
  EXPECT_EQ(change->curvature, 0);
  EXPECT_EQ(change->passFilter, 0);
  EXPECT_EQ(part.paramRecords.count(), 2);
}

// Notes at positions 0, 96 and 192 written from ticks 0, 96 and 192.
class qocPerfPartSequenceSlurTest : public qocPerfPartSequenceTest {
protected:
  void SetUp() override {
    qocPerfPartSequenceTest::SetUp();
    for (int p : {0, 96, 192}) {
      qocPerfNote* note = new qocPerfNote();
      note->barPosition = (short)p;
      note->writtenStart = p + 1000;  // apart from the points' ticks
      part.notes.append(note);
    }
  }
};

TEST_F(qocPerfPartSequenceSlurTest, SlurEnds) {
  const struct {
    int position;
    int start;
    int end;
  } cases[] = {
      {-1, 0, 0},       // every note after it: the end is 0
      {0, 0, 1096},     // a note at it: ends where the next note starts
      {50, 96, 1096},
      {96, 96, 1192},
      {192, 192, -5},   // the last note at it: the fallback
      {300, -5, -5},    // no note from it on: the start falls back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position);
    EXPECT_EQ(part.slurStartTick(c.position, -5), c.start);
    EXPECT_EQ(part.slurEndTick(c.position, -5), c.end);
  }
  qocPerfPartSequence empty;
  EXPECT_EQ(empty.slurStartTick(0, 33), 33);
  EXPECT_EQ(empty.slurEndTick(0, 33), 0);
}

// clearAll deletes the records but keeps the pass marks.
TEST_F(qocPerfPartSequenceSlurTest, ClearAllKeepsPassMarks) {
  part.passMarks = 5;
  part.addSnapshot(1, 0, 0, 0, 0);
  EXPECT_TRUE(part.clearAll());
  EXPECT_EQ(part.points.count(), 0);
  EXPECT_EQ(part.notes.count(), 0);
  EXPECT_EQ(part.paramRecords.count(), 0);
  EXPECT_EQ(part.passMarks, 5);
}

}  // namespace
