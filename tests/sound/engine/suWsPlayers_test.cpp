// The workstation as the players of the built-in source meet it: register,
// unregister, take back, the three key-frequency tables, and a real player
// with a known instrument rendered through the workstation's road.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "../fx/suTestFx.h"
#include "../player/suPlayerTestKit.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace {

TEST(suWsPlayers, RegisterFormatsAndAppendsOnce) {
  suWsBlocks r(48000.0, 32);
  suVqsInst player;
  EXPECT_FALSE(r.ws.registerPlayer(nullptr));
  EXPECT_TRUE(r.ws.registerPlayer(&player));
  EXPECT_TRUE(r.ws.registerPlayer(&player));
  EXPECT_EQ(1, r.ws.participants.size());
  EXPECT_EQ(48000.0, player.sampleRate);
  EXPECT_EQ(32, player.blockSize);
  ASSERT_NE(nullptr, *player.outputPointer());

  EXPECT_TRUE(r.ws.unregisterPlayer(&player));
  EXPECT_EQ(0, r.ws.participants.size());
  EXPECT_FALSE(r.ws.unregisterPlayer(&player));
  EXPECT_FALSE(r.ws.unregisterPlayer(nullptr));
}

// While blocks render on another thread, unregister returns only once the
// drain has removed the player: no later block reaches it.
TEST(suWsPlayers, UnregisterReturnsOnceNoBlockReachesThePlayer) {
  suWsBlocks r(44100.0, 32);
  suPlayerLog log;
  suTestPlayer player(0.5, &log);
  ASSERT_TRUE(r.ws.registerPlayer(&player));
  r.block();
  ASSERT_EQ(1, log.prepares.load());
  std::atomic<bool> stop{false};
  std::atomic<int> rendered{0};
  std::thread renderer([&] {
    while (!stop.load()) {
      r.block();
      ++rendered;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(r.ws.unregisterPlayer(&player));
  const int after = log.prepares.load();
  const int seen = rendered.load();
  while (rendered.load() < seen + 5) std::this_thread::yield();
  stop = true;
  renderer.join();
  EXPECT_GT(after, 1);
  EXPECT_EQ(after, log.prepares.load());
  EXPECT_EQ(0, r.ws.participants.size());
}

TEST(suWsPlayers, KeyFrequenciesByInstrumentNumber) {
  suWs ws;
  EXPECT_EQ(&ws.temperaments[1], ws.keyFrequencies(1));
  EXPECT_EQ(&ws.temperaments[2], ws.keyFrequencies(2));
  for (int other : {0, 3, -1}) EXPECT_EQ(&ws.temperaments[0], ws.keyFrequencies(other)) << other;
}

// A registered player with a known instrument, mixed at pan -1 (all left,
// gain 1) so that the mix bus shows its block as rendered.
struct PlayedRoad {
  PlayedRoad() : blocks(44100.0, 32) {
    player.attachInstrument(&inst);
    player.channel.values[suChannelState::typePan] = -1.0;
    blocks.ws.registerPlayer(&player);
  }
  ~PlayedRoad() {
    // Output idle (no block for over two seconds): the removal runs here.
    qoTestClock::advance(3000);
    blocks.ws.unregisterPlayer(&player);
  }
  std::vector<double> block() {
    blocks.block();
    return std::vector<double>(blocks.ws.mixBusL.data, blocks.ws.mixBusL.data + 32);
  }
  suKnownInstrument inst;
  suWsBlocks blocks;
  suVqsInst player;
};

// Notes start and stop at their frames through the workstation, the voice
// takes the workstation's table of its instrument number, and the player's
// levels follow what was mixed.
TEST(suWsPlayers, ARegisteredPlayerSoundsAtItsEventFrames) {
  PlayedRoad r;
  r.player.instrumentNumber = 2;
  ASSERT_TRUE(r.player.postNoteOn(40, 0, 60, 127, 0));
  ASSERT_TRUE(r.player.postNoteOff(50, 0, 60, 0));
  std::vector<double> first = r.block();
  for (double x : first) ASSERT_EQ(0.0, x);
  std::vector<double> second = r.block();
  for (int i = 0; i < 32; ++i) {
    const double expected = i < 8 ? 0.0 : i < 18 ? 1.0 : 0.5;
    ASSERT_NEAR(expected, second[i], 1e-12) << i;
  }
  EXPECT_EQ(&r.blocks.ws.temperaments[2], r.inst.lastTemperament);
  EXPECT_NEAR(1.0, r.player.levels[suVqsInst::levelPeakL], 1e-12);
  EXPECT_EQ(0.0, r.player.levels[suVqsInst::levelPeakR]);

  // Take back empties the player between blocks: silence from the next.
  ASSERT_TRUE(r.player.postNoteOn(r.blocks.position + 100, 0, 61, 127, 0));
  EXPECT_TRUE(r.blocks.ws.takeBackPlayer(&r.player));
  EXPECT_FALSE(r.blocks.ws.takeBackPlayer(nullptr));
  std::vector<double> third = r.block();
  for (double x : third) ASSERT_EQ(0.0, x);
  EXPECT_EQ(0, r.player.releasingVoices().count());
  EXPECT_EQ(0, r.player.noteQueue().count());
  EXPECT_EQ(1, r.inst.log.deleted);
}

// Pan and volume posted as controllers change the mix at their frames,
// between the workstation's sub-blocks.
TEST(suWsPlayers, MixControllersCutTheBlockAtTheirFrames) {
  PlayedRoad r;
  ASSERT_TRUE(r.player.postNoteOn(0, 0, 60, 127, 0));
  ASSERT_TRUE(r.player.postController(10, suChannelState::typePan, 63));
  ASSERT_TRUE(r.player.postController(20, suChannelState::typeVolume, 0));
  std::vector<double> left = r.block();
  const double* right = r.blocks.ws.mixBusR.data;
  for (int i = 0; i < 32; ++i) {
    ASSERT_NEAR(i < 10 ? 1.0 : 0.0, left[i], 1e-12) << i;
    ASSERT_NEAR(i >= 10 && i < 20 ? 1.0 : 0.0, right[i], 1e-12) << i;
  }
}

// The channel's effect set sounds up to its 12th position.
TEST(suWsPlayers, TheTwelfthChannelEffectIsRendered) {
  suKnownInstrument inst;
  suWsBlocks blocks(44100.0, 32);
  suVqsInst player;
  player.attachInstrument(&inst);
  player.channel.values[suChannelState::typePan] = -1.0;
  suTestFx* unit = new suTestFx(1, 2.0);
  ASSERT_EQ(nullptr, player.replaceEffect(12, unit));
  ASSERT_TRUE(blocks.ws.registerPlayer(&player));
  ASSERT_TRUE(player.postNoteOn(4, 0, 60, 127, 0));
  blocks.block();
  EXPECT_EQ(1, unit->processCount);
  EXPECT_EQ(0.0, blocks.ws.mixBusL.data[3]);
  EXPECT_NEAR(2.0, blocks.ws.mixBusL.data[4], 1e-12);
  qoTestClock::advance(3000);
  EXPECT_TRUE(blocks.ws.unregisterPlayer(&player));
}

// A disabled player is not mixed, though its events keep step.
TEST(suWsPlayers, ADisabledPlayerIsNotMixed) {
  PlayedRoad r;
  ASSERT_TRUE(r.player.postNoteOn(0, 0, 60, 127, 0));
  r.player.setEnabled(false, false);
  std::vector<double> block = r.block();
  for (double x : block) ASSERT_EQ(0.0, x);
  EXPECT_EQ(0, r.player.noteQueue().count());
  EXPECT_EQ(1, r.player.playingVoices().count());
}

}  // namespace
