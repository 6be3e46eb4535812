#include <gtest/gtest.h>

#include <vector>

#include "suWs.h"

namespace {

// Messages take effect in the block that holds their frame, in the order
// given; later ones wait for their block.
TEST(suWsTimedTest, RenderAppliesTheBlocksMessages) {
  suWs ws;
  int source = 0;
  EXPECT_TRUE(ws.noteOnAt(&source, 700, 1, 60, 100, 0));
  EXPECT_TRUE(ws.setParameterAt(100, 1, 0.25));
  EXPECT_TRUE(ws.noteOffAt(&source, 1024, 1, 60, 0));
  EXPECT_TRUE(ws.parameterAt(&source, 1023, 8, 90));
  EXPECT_EQ(ws.messageCount(), 4);
  std::vector<float> buffer(512 * 2, 1.0f);
  EXPECT_TRUE(ws.render(buffer.data(), 512, 2, 0));
  ASSERT_EQ(ws.playedCount, 1);
  EXPECT_EQ(ws.played[0].frame, 100);
  EXPECT_EQ(ws.masterVolume, 0.25);
  for (float sample : buffer) EXPECT_EQ(sample, 0.0f);
  EXPECT_TRUE(ws.render(buffer.data(), 512, 2, 512));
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
  for (int i = 0; i < suWs::messageCapacity; ++i) ASSERT_TRUE(ws.setParameterAt(i, 1, 0.5));
  EXPECT_FALSE(ws.setParameterAt(0, 1, 0.5));
  EXPECT_EQ(ws.messageCount(), suWs::messageCapacity);
  EXPECT_TRUE(ws.render(nullptr, suWs::messageCapacity, 2, 0));
  EXPECT_EQ(ws.playedCount, suWs::messageCapacity);
  EXPECT_EQ(ws.messageCount(), 0);
}

// A change made at once takes the place of the waiting changes of the
// same parameter and leaves every other message waiting.
TEST(suWsTimedTest, AChangeAtOnceDropsOnlyTheWaitingChangesOfItsParameter) {
  suWs ws;
  ASSERT_TRUE(ws.setParameterAt(10, 1, 0.2));
  ASSERT_TRUE(ws.noteOnAt(nullptr, 20, 0, 60, 100, 0));
  ASSERT_TRUE(ws.setParameterAt(30, 2, 0.7));
  ASSERT_TRUE(ws.setParameterAt(40, 1, 0.3));
  EXPECT_TRUE(ws.setParameterNow(1, 0.6));
  EXPECT_EQ(ws.masterVolume, 0.6);
  ASSERT_EQ(ws.messageCount(), 2);
  suWs::timedMessage message{};
  ASSERT_TRUE(ws.messageAt(0, &message));
  EXPECT_EQ(message.kind, (int)suWs::messageNoteOn);
  ASSERT_TRUE(ws.messageAt(1, &message));
  EXPECT_EQ(message.key, 2);
  // The block plays what waited; the level stays where it was set.
  EXPECT_TRUE(ws.render(nullptr, 64, 2, 0));
  EXPECT_EQ(ws.masterVolume, 0.6);
  EXPECT_EQ(ws.messageCount(), 0);
}

}  // namespace
