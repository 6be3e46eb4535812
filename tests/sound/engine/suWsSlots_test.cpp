#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "../fx/muiTestSoundSide.h"
#include "../fx/suTestFx.h"
#include "muiMain.h"
#include "suFxCatalog.h"
#include "suFxDelay.h"
#include "suParamValue.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace {

// A workstation of 32-frame blocks at 44100 Hz with its first block rendered.
struct Running : suWsBlocks {
  Running() : suWsBlocks(44100.0) { block(); }
};

// 128 participants are rendered; the 129th is refused and logged.
TEST(suWsSlots, The129thParticipantIsRefused) {
  suWs ws;
  ws.startUp(0);
  ws.setOutputFormat(44100.0, 16, 16);
  std::vector<std::unique_ptr<suTestPlayer>> players;
  for (int i = 0; i < 129; ++i) {
    players.emplace_back(new suTestPlayer(0.001));
    ASSERT_TRUE(ws.addParticipant(players.back().get()));  // idle: runs at once
  }
  EXPECT_EQ(ws.participants.size(), 128);
  EXPECT_EQ(ws.participants.indexOf(players[128].get()), -1);
  // Adding one listed already changes nothing.
  ASSERT_TRUE(ws.addParticipant(players[5].get()));
  EXPECT_EQ(ws.participants.size(), 128);
  EXPECT_EQ(players[0]->blockSize, 16);
}

// Removal moves the last participant into the freed place: with P1..P4,
// removing P2 leaves P1, P4, P3, which the next block renders in that
// order; a participant added while blocks run joins at the next block.
TEST(suWsSlots, RemovalOrderAndTheBlockThatSeesIt) {
  Running r;
  std::vector<int> order;
  std::mutex lock;
  suTestPlayer p[4];
  for (int i = 0; i < 4; ++i) {
    p[i].id = i + 1;
    p[i].order = &order;
    p[i].orderLock = &lock;
    ASSERT_TRUE(r.ws.addParticipant(&p[i]));
  }
  EXPECT_EQ(r.ws.participants.size(), 0);  // waiting for the block
  r.block();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  ASSERT_TRUE(r.ws.removeParticipant(&p[1]));
  EXPECT_EQ(r.ws.participants.size(), 4);
  order.clear();
  r.block();
  EXPECT_EQ(order, (std::vector<int>{1, 4, 3}));
  ASSERT_TRUE(r.ws.removeAllParticipants());
  order.clear();
  r.block();
  EXPECT_TRUE(order.empty());
}

// On the device's thread: a participant removed while blocks render is not
// rendered from the next block on and is never touched after its removal
// ran, even when it is destroyed right after (on the interface thread).
TEST(suWsSlots, AParticipantRemovedWhileBlocksRenderIsNeverTouchedAgain) {
  suWsOnDevice d;
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));
  suPlayerLog stayLog, goneLog;
  suTestPlayer stay(0.1, &stayLog);
  suTestPlayer* gone = new suTestPlayer(0.2, &goneLog);
  ASSERT_TRUE(d.ws.addParticipant(&stay));
  ASSERT_TRUE(d.ws.addParticipant(gone));
  ASSERT_EQ(2, d.fake.play(2));
  EXPECT_EQ(goneLog.prepares, 2);
  ASSERT_TRUE(d.ws.removeParticipant(gone));
  ASSERT_TRUE(d.ws.postDestroy(gone));
  EXPECT_FALSE(goneLog.dead);  // the render may still use it
  ASSERT_EQ(4, d.fake.play(4));
  // Removed and its destroy run by the blocks; freed where the interface
  // passes next.
  EXPECT_FALSE(goneLog.dead);
  EXPECT_TRUE(d.ws.freeReturnedCommands());
  EXPECT_TRUE(goneLog.dead);
  EXPECT_EQ(goneLog.prepares, 2);
  EXPECT_FALSE(goneLog.touchedDead);
  EXPECT_EQ(stayLog.prepares, 6);
  ASSERT_TRUE(d.ws.removeParticipant(&stay));
  ASSERT_EQ(1, d.fake.play(1));
  d.close();
}

// Players join, render and leave while a thread renders block after block
// and the interface destroys each right after its removal: none is
// rendered after its removal ran, and none is touched once dead.
TEST(suWsSlots, PlayersComeAndGoWhileAThreadRenders) {
  suWs ws;
  ws.startUp(0);
  ws.setOutputFormat(44100.0, 16, 64);
  ws.render(nullptr, 64, 7, 0);
  std::atomic<bool> stop{false};
  std::thread device([&] {
    int position = 64;
    while (!stop) {
      ws.render(nullptr, 64, 7, position);
      position += 64;
    }
  });
  std::vector<std::unique_ptr<suPlayerLog>> logs;
  suPlayerLog stayLog;
  suTestPlayer stay(0.1, &stayLog);
  ASSERT_TRUE(ws.addParticipant(&stay));
  for (int i = 0; i < 200; ++i) {
    logs.emplace_back(new suPlayerLog);
    suTestPlayer* p = new suTestPlayer(0.2, logs.back().get());
    ASSERT_TRUE(ws.addParticipant(p));
    while (logs.back()->prepares < 1) std::this_thread::yield();
    ASSERT_TRUE(ws.removeParticipant(p));
    ASSERT_TRUE(ws.postDestroy(p));
  }
  ASSERT_TRUE(ws.removeParticipant(&stay));
  // The destroys run in the blocks and are freed where the interface
  // passes.
  while (!logs.back()->dead) {
    ws.freeReturnedCommands();
    std::this_thread::yield();
  }
  stop = true;
  device.join();
  ws.drainCommands();  // what came after the last block
  for (const auto& log : logs) {
    EXPECT_TRUE(log->dead);
    EXPECT_FALSE(log->touchedDead);
  }
  EXPECT_EQ(ws.participants.size(), 0);
  EXPECT_GT(stayLog.prepares, 0);
}

// Setting a unit takes effect at once; the displaced unit is destroyed by
// the drain after the block that used it. An empty position posts no
// destruction.
TEST(suWsSlots, ADisplacedUnitDiesInTheDrainAfterTheBlockThatUsedIt) {
  Running r;
  bool firstDead = false;
  suTestFx* first = new suTestFx;
  first->destroyedFlag = &firstDead;
  ASSERT_TRUE(r.ws.setMasterEffect(1, first));
  EXPECT_EQ(r.ws.commands.count(), 0);  // the position was empty
  r.block();
  EXPECT_EQ(first->processCount, 1);
  suTestFx* second = new suTestFx;
  ASSERT_TRUE(r.ws.setMasterEffect(1, second));
  EXPECT_EQ(r.ws.masterEffect(1), second);
  EXPECT_FALSE(firstDead);
  EXPECT_EQ(r.ws.commands.count(), 1);
  r.block();
  EXPECT_TRUE(firstDead);
  EXPECT_EQ(second->processCount, 1);

  // Every set behaves so: aux, send and a participant's inserts. The
  // start-up's own send effects leave first, so that the positions start
  // empty.
  r.ws.clearAuxEffects();
  suTestPlayer p;
  ASSERT_TRUE(r.ws.addParticipant(&p));
  r.block();
  for (int kind = 0; kind < 3; ++kind) {
    bool dead = false;
    suTestFx* unit = new suTestFx;
    unit->destroyedFlag = &dead;
    bool set = kind == 0   ? r.ws.setAuxEffect(1, unit)
               : kind == 1 ? r.ws.setSendEffect(2, unit)
                           : r.ws.replaceParticipantInsert(&p, 3, unit);
    ASSERT_TRUE(set) << kind;
    EXPECT_EQ(r.ws.commands.count(), 0) << kind;
    EXPECT_EQ(unit->workstation, &r.ws) << kind;
    EXPECT_EQ(unit->blockFrames, 32) << kind;
    bool cleared = kind == 0 ? r.ws.clearAuxEffect(1) : kind == 1 ? r.ws.clearSendEffect(2) : r.ws.clearParticipantInsert(&p, 3);
    ASSERT_TRUE(cleared) << kind;
    EXPECT_FALSE(dead) << kind;
    r.block();
    EXPECT_TRUE(dead) << kind;
  }
  // Positions outside a set are refused and the unit stays the caller's.
  std::unique_ptr<suTestFx> outside(new suTestFx);
  EXPECT_FALSE(r.ws.setAuxEffect(4, outside.get()));
  EXPECT_FALSE(r.ws.setSendEffect(9, outside.get()));
  EXPECT_FALSE(r.ws.setMasterEffect(0, outside.get()));
  EXPECT_EQ(r.ws.swapAuxEffect(4, outside.get()), nullptr);
  EXPECT_EQ(r.ws.commands.count(), 0);
}

// Swaps and takes hand the old unit back without destroying it; clearing
// whole chains destroys every unit through the queue.
TEST(suWsSlots, SwapsTakesAndClearsOfTheChains) {
  Running r;
  r.ws.clearAuxEffects();  // the start-up's send effects
  r.block();
  suTestFx* a = new suTestFx;
  suTestFx* b = new suTestFx;
  EXPECT_EQ(r.ws.swapSendEffect(8, a), nullptr);
  EXPECT_EQ(r.ws.swapSendEffect(8, b), a);
  EXPECT_EQ(r.ws.takeSendEffect(8), b);
  EXPECT_EQ(r.ws.sendEffect(8), nullptr);
  EXPECT_EQ(r.ws.swapMasterEffect(2, a), nullptr);
  EXPECT_EQ(r.ws.detachMasterEffect(2), a);
  EXPECT_EQ(r.ws.swapAuxEffect(3, b), nullptr);
  EXPECT_EQ(r.ws.takeAuxEffect(3), b);
  EXPECT_EQ(r.ws.commands.count(), 0);
  const int live = suTestFx::liveCount();
  for (int i = 1; i <= 8; ++i) {
    r.ws.setSendEffect(i, new suTestFx);
    r.ws.setMasterEffect(i, new suTestFx);
  }
  for (int i = 1; i <= 3; ++i) r.ws.setAuxEffect(i, new suTestFx);
  suTestPlayer p;
  ASSERT_TRUE(r.ws.addParticipant(&p));
  r.block();
  for (int i = 1; i <= 12; ++i) r.ws.replaceParticipantInsert(&p, i, new suTestFx);
  EXPECT_EQ(suTestFx::liveCount(), live + 8 + 8 + 3 + 12);
  r.ws.clearSendChain();
  r.ws.clearMasterChain();
  r.ws.clearAuxEffects();
  r.ws.clearParticipantInserts(&p);
  EXPECT_EQ(suTestFx::liveCount(), live + 8 + 8 + 3 + 12);
  r.block();
  EXPECT_EQ(suTestFx::liveCount(), live);
  delete a;
  delete b;
}

// Shifting a chain at b moves the units b .. j - 1 one position on into
// the free position j found below the end; b is left empty. A full chain
// refuses.
TEST(suWsSlots, ShiftingAChainOpensAPosition) {
  Running r;
  suTestFx* u[9] = {};
  for (int i : {2, 3, 4, 6}) {
    u[i] = new suTestFx;
    r.ws.setSendEffect(i, u[i]);
  }
  // Free: 1, 5, 7, 8; the last free one is 8.
  ASSERT_TRUE(r.ws.shiftSendChain(3));
  EXPECT_EQ(r.ws.sendEffect(2), u[2]);
  EXPECT_EQ(r.ws.sendEffect(3), nullptr);
  EXPECT_EQ(r.ws.sendEffect(4), u[3]);
  EXPECT_EQ(r.ws.sendEffect(5), u[4]);
  EXPECT_EQ(r.ws.sendEffect(6), nullptr);
  EXPECT_EQ(r.ws.sendEffect(7), u[6]);
  EXPECT_EQ(r.ws.sendEffect(8), nullptr);
  EXPECT_EQ(r.ws.commands.count(), 0);  // nothing was destroyed
  for (int i = 1; i <= 8; ++i) {
    if (!r.ws.masterEffect(i)) r.ws.setMasterEffect(i, new suTestFx);
  }
  EXPECT_FALSE(r.ws.shiftMasterChain(1));
  EXPECT_FALSE(r.ws.shiftMasterChainFrom(9, 4));
}

// Copying an effect set stores a clone of every unit in the destination
// (the displaced ones die through the queue; the factory knows no effect
// type yet, so the test unit's clone is none); copying inserts moves the
// units over, so no unit has two owners.
TEST(suWsSlots, CopyingEffectSetsAndInserts) {
  Running r;
  suFxSet source;
  source.resize(9);
  suTestFx* original = new suTestFx(2, 4.0);
  source.set(8, original);
  bool oldDead = false;
  suTestFx* old = new suTestFx;
  old->destroyedFlag = &oldDead;
  r.ws.setSendEffect(8, old);
  ASSERT_TRUE(r.ws.copyEffectSet(r.ws.sendChain, source));
  EXPECT_EQ(r.ws.sendEffect(8), nullptr);
  EXPECT_EQ(source.get(8), original);
  EXPECT_FALSE(oldDead);
  r.block();
  EXPECT_TRUE(oldDead);

  suTestPlayer p;
  ASSERT_TRUE(r.ws.addParticipant(&p));
  r.block();
  suFxSet inserts;
  inserts.resize(13);
  suTestFx* moved = new suTestFx;
  inserts.set(12, moved);
  ASSERT_TRUE(r.ws.copyParticipantInserts(&p, inserts));
  EXPECT_EQ(p.channel.effects.get(12), moved);
  EXPECT_EQ(inserts.get(12), nullptr);
  EXPECT_EQ(r.ws.detachParticipantInsert(&p, 12), moved);
  delete moved;
}

// The start-up puts the catalogue's chorus, delay and reverb on aux 1, 2
// and 3: stereo, wet only, switched off, attached in the output format.
TEST(suWsSlots, TheStartUpMakesTheThreeSendEffects) {
  Running r;
  const char* names[] = {nullptr, "Chorus", "Delay", "Reverb"};
  for (int i = 1; i <= 3; ++i) {
    const suFx* unit = r.ws.auxEffect(i);
    ASSERT_NE(unit, nullptr) << i;
    EXPECT_STREQ(unit->descriptor.longName.text(), names[i]);
    EXPECT_EQ(r.ws.fxCatalog.indexOf(&unit->descriptor), r.ws.fxCatalog.indexOf(r.ws.fxCatalog.findByLongName(qoStr(names[i]))));
    EXPECT_EQ(unit->channels, 2) << i;
    EXPECT_TRUE(unit->wetOnly()) << i;
    EXPECT_EQ(unit->power, 0) << i;
    EXPECT_EQ(unit->workstation, &r.ws) << i;
    EXPECT_EQ(unit->blockFrames, 32) << i;
    EXPECT_NE(unit->inputs, nullptr) << i;
  }
  EXPECT_EQ(r.ws.fxCatalog.count(), 14);
}

// Every stored value of a unit as "id:type:value" texts.
std::vector<std::string> wsStoredValues(const suFx& unit) {
  std::vector<std::string> values;
  qoPtrList<int> ids;
  unit.listStored(ids);
  for (int k = 0; k < ids.count(); ++k) {
    suParamValue v(ids.get(k));
    unit.getStored(ids.get(k), v);
    values.push_back(std::to_string(ids.get(k)) + ":" + std::to_string(v.typeCode) + ":" +
                     std::to_string(v.getDouble()));
  }
  return values;
}

// A copy of a real unit made for the rack joins the rack's workstation
// (its output format, not the source's), keeps the name and the values,
// and renders there; copying a set does the same for every position.
TEST(suWsSlots, CopiesOfRealUnitsJoinTheRacksWorkstation) {
  Running r;
  suWs other;
  other.startUp(0);
  other.setOutputFormat(22050.0, 16, 16);
  muiTestSoundSide side(&r.ws);
  muiMain host;
  host.setSoundSide(&side);
  muiMain* saved = muiMain::install(&host);

  suFx* source = createEffect(r.ws.fxCatalog.findByLongName(qoStr("Delay")), 2, false, true);
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(other.setSendEffect(4, source));
  ASSERT_EQ(source->blockFrames, 16);
  std::unique_ptr<suFx> fresh(createEffect(&source->descriptor, 2, false, true));
  source->setControl(suFxDelay::kIdDryWet, 20);
  source->setControl(suFxDelay::kIdTime, 90);
  ASSERT_NE(wsStoredValues(*fresh), wsStoredValues(*source));  // something to copy
  source->descriptor.name = "Slap";
  suFx* copy = cloneEffect(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->workstation, &r.ws);
  EXPECT_EQ(copy->sampleRate, 44100.0);
  EXPECT_EQ(copy->blockFrames, 32);
  EXPECT_STREQ(copy->descriptor.name.text(), "Slap");
  EXPECT_EQ(wsStoredValues(*copy), wsStoredValues(*source));
  ASSERT_TRUE(r.ws.setMasterEffect(2, copy));
  r.block();
  for (int i = 0; i < 32; ++i) ASSERT_EQ(copy->outputs[0][i], copy->outputs[0][i]) << i;  // no NaN

  ASSERT_TRUE(r.ws.copyEffectSet(r.ws.sendChain, other.sendChain));
  const suFx* copied = r.ws.sendEffect(4);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, source);
  EXPECT_EQ(copied->workstation, &r.ws);
  EXPECT_EQ(copied->blockFrames, 32);
  EXPECT_STREQ(copied->descriptor.name.text(), "Slap");
  EXPECT_EQ(wsStoredValues(*copied), wsStoredValues(*source));
  r.block();

  muiMain::install(saved);
  host.setSoundSide(nullptr);
}

}  // namespace
