// What the workspace records ask of the workstation: the channel reset.
#include <gtest/gtest.h>

#include "suVqsInst.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace {

// While blocks are rendered the reset waits for the drain that runs before
// the next block; then the players of channels 1 to 7 drop their queued
// events, the player of channel 8 keeps them.
TEST(suWsWorkspace, ChannelResetWaitsForTheDrainAndTakesChannelsOneToSeven) {
  suWsBlocks r(44100.0);
  suVqsInst players[3];
  const int channels[3] = {1, 7, 8};
  for (int i = 0; i < 3; ++i) {
    players[i].channelIndex = channels[i] - 1;
    ASSERT_TRUE(r.ws.addParticipant(&players[i]));
  }
  r.block();  // output runs from here
  for (suVqsInst& player : players) {
    // Far ahead: no block dispatches them.
    ASSERT_TRUE(player.postNoteOn(1 << 28, 0, 60, 100, 0));
    ASSERT_TRUE(player.postController(1 << 28, 7, 64));
  }
  ASSERT_TRUE(r.ws.resetChannels());
  for (suVqsInst& player : players) EXPECT_EQ(player.noteQueue().count(), 1);
  // The drain alone: a block would also hand the players' events on.
  ASSERT_TRUE(r.ws.drainCommands());
  EXPECT_EQ(players[0].noteQueue().count(), 0);
  EXPECT_EQ(players[0].controlQueue().count(), 0);
  EXPECT_EQ(players[1].noteQueue().count(), 0);
  EXPECT_EQ(players[2].noteQueue().count(), 1);
  EXPECT_EQ(players[2].controlQueue().count(), 1);
  r.ws.removeAllParticipants();
  r.block();
}

}  // namespace
