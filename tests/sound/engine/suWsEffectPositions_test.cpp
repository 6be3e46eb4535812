// Every usable position of the AUX (send) and MST (master) sets sounds and
// is emptied by clearing its set: positions 1 .. 8, so the mixer's limit
// of eight effects per set all reach the output.
#include <gtest/gtest.h>

#include "../fx/suTestFx.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace {

// A player of 0.25 all on the left, sending all of it to the send chain,
// on a started workstation of 32-frame blocks.
struct suWsPositionsRig : suWsBlocks {
  suWsPositionsRig() : suWsBlocks(44100.0), player(0.25) {
    player.channel.values[suChannelState::typePan] = -1.0;
    player.channel.values[suChannelState::typeAux] = 1.0;
    joined = ws.addParticipant(&player);
  }
  ~suWsPositionsRig() {
    if (joined) ws.removeParticipant(&player);
  }
  suTestPlayer player;
  bool joined = false;
};

TEST(suWsEffectPositions, EveryAuxAndMstPositionIsProcessedAndCleared) {
  for (int place = 1; place <= 8; ++place) {
    for (bool master : {false, true}) {
      const char* set = master ? "MST" : "AUX";
      suWsPositionsRig r;
      ASSERT_TRUE(r.joined);
      bool destroyed = false;
      suTestFx* unit = new suTestFx(2, 3.0);
      unit->destroyedFlag = &destroyed;
      ASSERT_TRUE(master ? r.ws.setMasterEffect(place, unit) : r.ws.setSendEffect(place, unit))
          << set << place;
      r.block();
      EXPECT_EQ(unit->processCount, 1) << set << place;
      // Dry 0.25 plus the send 0.25 make the mix (after the master gain);
      // the unit triples what passes it.
      const double g = r.ws.masterGain;
      EXPECT_NEAR(r.ws.mixBusL.data[9], (master ? 0.5 : 0.25 + 3 * 0.25) * g, 1e-12) << set << place;
      EXPECT_NEAR(r.ws.masterBusL.data[9], (master ? 3 * 0.5 : 1.0) * g, 1e-12) << set << place;

      EXPECT_TRUE(master ? r.ws.clearMasterChain() : r.ws.clearSendChain()) << set << place;
      EXPECT_EQ(master ? r.ws.masterEffect(place) : r.ws.sendEffect(place), nullptr) << set << place;
      EXPECT_FALSE(destroyed) << set << place;  // the block in flight may still use it
      r.block();
      EXPECT_TRUE(destroyed) << set << place;
      EXPECT_NEAR(r.ws.mixBusL.data[9], 0.5 * g, 1e-12) << set << place;
      EXPECT_NEAR(r.ws.masterBusL.data[9], 0.5 * g, 1e-12) << set << place;
    }
  }
}

}  // namespace
