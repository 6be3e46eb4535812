#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qoTestClock.h"
#include "suWs.h"

namespace {

// Messages take effect in the block that holds their frame, in the order
// given; later ones wait for their block. The output level travels as a
// timed workstation event beside them.
TEST(suWsTimedTest, RenderAppliesTheBlocksMessages) {
  suWs ws;
  ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, 512));
  int source = 0;
  EXPECT_TRUE(ws.noteOnAt(&source, 700, 1, 60, 100, 0));
  EXPECT_TRUE(ws.postWorkstationParam(100, 1, 0.25));
  EXPECT_TRUE(ws.noteOffAt(&source, 1024, 1, 60, 0));
  EXPECT_TRUE(ws.parameterAt(&source, 1023, 8, 90));
  EXPECT_EQ(ws.messageCount(), 3);
  EXPECT_EQ(ws.events.count(), 1);
  std::vector<int16_t> buffer(512 * 2, 1000);
  EXPECT_TRUE(ws.render(buffer.data(), 512, 7, 0));
  EXPECT_EQ(ws.playedCount, 0);
  EXPECT_EQ(ws.paramValue(1), 0.25);
  EXPECT_EQ(ws.events.count(), 0);
  for (int16_t sample : buffer) EXPECT_EQ(sample, 0);
  EXPECT_TRUE(ws.render(buffer.data(), 512, 7, 512));
  ASSERT_EQ(ws.playedCount, 2);
  EXPECT_EQ(ws.played[0].kind, suWs::messageNoteOn);
  EXPECT_EQ(ws.played[0].source, &source);
  EXPECT_EQ(ws.played[0].key, 60);
  EXPECT_EQ(ws.played[1].kind, suWs::messageSoundParameter);
  EXPECT_EQ(ws.played[1].velocity, 90);
  suWs::timedMessage waiting;
  ASSERT_TRUE(ws.messageAt(0, &waiting));
  EXPECT_EQ(waiting.kind, suWs::messageNoteOff);
  EXPECT_FALSE(ws.messageAt(1, &waiting));
  EXPECT_TRUE(ws.clearMessages());
  EXPECT_EQ(ws.messageCount(), 0);
}

TEST(suWsTimedTest, AFullQueueDropsNewMessages) {
  suWs ws;
  ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, suWs::messageCapacity));
  for (int i = 0; i < suWs::messageCapacity; ++i) ASSERT_TRUE(ws.noteOnAt(nullptr, i, 0, 60, 100, 0));
  EXPECT_FALSE(ws.noteOnAt(nullptr, 0, 0, 60, 100, 0));
  EXPECT_EQ(ws.messageCount(), suWs::messageCapacity);
  EXPECT_TRUE(ws.render(nullptr, suWs::messageCapacity, 7, 0));
  EXPECT_EQ(ws.playedCount, suWs::messageCapacity);
  EXPECT_EQ(ws.messageCount(), 0);
}

// A change made at once through the parameter table takes effect at once;
// the timed changes still waiting take effect at their frames later, and
// until then the last of them is the level in force. Only the output
// level (id 1) is queued.
TEST(suWsTimedTest, AChangeAtOnceLeavesTheWaitingChangesToTheirFrames) {
  suWs ws;
  ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, 64));
  ASSERT_TRUE(ws.postWorkstationParam(10, 1, 0.2));
  ASSERT_TRUE(ws.noteOnAt(nullptr, 20, 0, 60, 100, 0));
  EXPECT_FALSE(ws.postWorkstationParam(30, 2, 0.7));
  ASSERT_TRUE(ws.postWorkstationParam(40, 1, 0.3));
  EXPECT_TRUE(ws.setParam(1, 0.6));
  EXPECT_EQ(ws.paramValue(1), 0.6);
  EXPECT_DOUBLE_EQ(ws.outputLevel(), 0.36);
  EXPECT_EQ(ws.levelInForce(), 0.3);
  EXPECT_EQ(ws.events.count(), 2);
  ASSERT_EQ(ws.messageCount(), 1);
  suWs::timedMessage message{};
  ASSERT_TRUE(ws.messageAt(0, &message));
  EXPECT_EQ(message.kind, (int)suWs::messageNoteOn);
  // The block plays what waited; the last level posted is then the table's.
  EXPECT_TRUE(ws.render(nullptr, 64, 7, 0));
  EXPECT_EQ(ws.paramValue(1), 0.3);
  EXPECT_EQ(ws.levelInForce(), 0.3);
  EXPECT_EQ(ws.messageCount(), 0);
  EXPECT_EQ(ws.events.count(), 0);
  EXPECT_TRUE(ws.setParam(1, 0.9));
  EXPECT_EQ(ws.levelInForce(), 0.9);
}

// While blocks are rendered the waiting events are theirs to take; once
// output has been idle for 2 s nothing will take them, and they may be
// dropped: the level in force is the table's again.
TEST(suWsTimedTest, WaitingEventsAreDroppedOnlyWhileOutputIsIdle) {
  qoTestClock clock;
  suWs ws;
  ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, 64));
  EXPECT_TRUE(ws.render(nullptr, 64, 7, 0));
  ASSERT_TRUE(ws.postWorkstationParam(1000, 1, 0.5));
  ASSERT_TRUE(ws.postWorkstationParam(2000, 1, 0.25));
  EXPECT_FALSE(ws.dropEventsIfIdle());
  EXPECT_EQ(ws.events.count(), 2);
  EXPECT_EQ(ws.levelInForce(), 0.25);
  clock.advance(2000);
  EXPECT_TRUE(ws.dropEventsIfIdle());
  EXPECT_EQ(ws.events.count(), 0);
  EXPECT_EQ(ws.levelInForce(), ws.paramValue(1));
  EXPECT_EQ(ws.paramValue(1), 1.0);
}

}  // namespace
