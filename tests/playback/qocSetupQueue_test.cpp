#include "qocSetupQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "qocFakeSetupRack.h"
#include "qocSetupEntry.h"

namespace {

// Pumps every 10 ms of the test clock, as the controller's steps do, until
// the queue answers that everything is sent (at most limit pumps); answers
// the clock time of the pump that answered false, relative to start.
uint32_t pumpUntilDone(qocSetupQueue& queue, uint32_t start, int limit = 100) {
  for (int i = 0; i < limit; ++i) {
    qoTestClock::advance(10);
    if (!queue.pump()) return qoTestClock::now() - start;
  }
  return UINT32_MAX;
}

std::vector<uint32_t> timesOf(const std::vector<midiFakeMessage>& messages, uint32_t start) {
  std::vector<uint32_t> times;
  for (const midiFakeMessage& m : messages) times.push_back(m.time - start);
  return times;
}

// Without a rack, or with a rack without modules, both refills leave the
// queue empty and its first pump answers that everything is sent.
TEST(qocSetupQueueTest, NothingToSendIsDoneAtOnce) {
  qoTestClock clock(500);
  qocSetupQueue queue;
  EXPECT_TRUE(queue.queueSystemReset());
  EXPECT_EQ(queue.entries.count(), 0);
  EXPECT_TRUE(queue.start());
  EXPECT_FALSE(queue.pump());
  qocFakeSetupRack rack;
  EXPECT_TRUE(queue.queueSystemReset());
  EXPECT_EQ(queue.entries.count(), 0);
  EXPECT_TRUE(queue.queueChannelSetup());
  EXPECT_EQ(queue.entries.count(), 0);
  queue.start();
  EXPECT_FALSE(queue.pump());
}

// A module without setup messages still gets its entries (one for the
// reset, one per port for the channel setup); they are done at the first
// pump.
TEST(qocSetupQueueTest, AModuleWithoutMessagesPassesInOnePump) {
  qoTestClock clock(500);
  qocFakeSetupRack rack;
  rack.addModule("SC-88", {"Fake MIDI 1", ""});
  qocSetupQueue queue;
  queue.queueSystemReset();
  ASSERT_EQ(queue.entries.count(), 1);
  EXPECT_EQ(queue.entries.get(0)->port, 0);
  queue.start();
  qoTestClock::advance(10);
  EXPECT_FALSE(queue.pump());
  queue.queueChannelSetup();
  ASSERT_EQ(queue.entries.count(), 2);
  EXPECT_EQ(queue.entries.get(1)->port, 1);
  queue.start();
  qoTestClock::advance(10);
  EXPECT_FALSE(queue.pump());
  EXPECT_TRUE(rack.device.messages.empty());
}

// One port's messages go out paced by their waits: 50 ms after a reset or
// a program change, 10 after a long message, 5 after a short one, the
// number of a wait text instead, each rounded up to the next 10 ms pump;
// a wait of "0" lets the next message go in the same pump; a short message
// of 4 bytes is not sent but its wait still counts; the entry is done once
// the last wait is over. The same from a start just before the clock wraps.
TEST(qocSetupQueueTest, MessagesArePacedByTheirWaitsAlsoAcrossTheClocksWrap) {
  for (uint32_t start : {1000u, 0xFFFFFFE0u}) {
    SCOPED_TRACE(start);
    qoTestClock clock(start);
    qocFakeSetupRack rack;
    midiModule* module = rack.addModule("SC-88", {"Fake MIDI 1"});
    qocFakeSetupRack::addSetup(module, 0, 0, midiMsgBlock::kindReset, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
    qocFakeSetupRack::addSetup(module, 0, 0, midiMsgBlock::kindLong, {0xF0, 0x41, 0xF7});
    qocFakeSetupRack::addSetup(module, 0, 0, midiMsgBlock::kindProgram, {0xC0, 0x05});
    qocFakeSetupRack::addSetup(module, 0, 0, midiMsgBlock::kindShort, {0xB0, 0x07, 0x64});
    qocFakeSetupRack::addSetup(module, 0, 0, midiMsgBlock::kindShort, {0xB0, 0x0A, 0x40}, "0");
    qocFakeSetupRack::addSetup(module, 0, 0, midiMsgBlock::kindShort, {0xB0, 0x0B, 0x7F});
    qocFakeSetupRack::addSetup(module, 0, 0, midiMsgBlock::kindLong, {0xF0, 0x43, 0xF7}, "25");
    qocFakeSetupRack::addSetup(module, 0, 0, midiMsgBlock::kindShort, {0xB0, 0x01, 0x02, 0x03});
    qocFakeSetupRack::addSetup(module, 0, 0, midiMsgBlock::kindShort, {0xB0, 0x5B, 0x28});
    qocSetupQueue queue;
    queue.queueChannelSetup();
    queue.start();
    const uint32_t done = pumpUntilDone(queue, start);
    const std::vector<uint32_t> expected = {10, 60, 70, 120, 130, 130, 140, 180};
    EXPECT_EQ(timesOf(rack.device.messages, start), expected);
    ASSERT_EQ(rack.device.messages.size(), 8u);
    EXPECT_TRUE(rack.device.messages[0].isLong);
    EXPECT_EQ(rack.device.messages[7].bytes, (std::vector<unsigned char>{0xB0, 0x5B, 0x28}));
    // The last short message's 5 ms end at 185: done at the pump of 190.
    EXPECT_EQ(done, 190u);
  }
}

// Each module gets one reset entry (port 0) in rack order; the channel
// setup has one entry per port, each with channels 0..15 and then their
// extended setup; the entries run side by side, so two ports send in the
// same pump and the slowest decides how long it takes.
TEST(qocSetupQueueTest, EntriesFollowTheRackAndRunSideBySide) {
  const uint32_t start = 2000;
  qoTestClock clock(start);
  qocFakeSetupRack rack;
  midiModule* a = rack.addModule("SC-88", {"Fake MIDI 1", "Fake MIDI 2"});
  midiModule* b = rack.addModule("SD-20", {"Fake MIDI 2"});
  qocFakeSetupRack::addReset(a, midiMsgBlock::kindReset, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
  qocFakeSetupRack::addReset(b, midiMsgBlock::kindReset, {0xF0, 0x7E, 0x7F, 0x09, 0x02, 0xF7}, "30");
  qocSetupQueue queue;
  queue.queueSystemReset();
  ASSERT_EQ(queue.entries.count(), 2);
  EXPECT_EQ(queue.entries.get(0)->module, rack.rack->moduleSlotAt(0));
  EXPECT_EQ(queue.entries.get(1)->module, rack.rack->moduleSlotAt(1));
  queue.start();
  // Both resets in the first pump; b's 30 ms are over first, a's 50 ms
  // decide: done at 60.
  EXPECT_EQ(pumpUntilDone(queue, start), 60u);
  EXPECT_EQ(timesOf(rack.on(0), start), (std::vector<uint32_t>{10}));
  EXPECT_EQ(timesOf(rack.on(1), start), (std::vector<uint32_t>{10}));
  rack.device.messages.clear();

  // Extended setup of channel 0 is added first but goes after channel 1's
  // basic setup.
  qocFakeSetupRack::addSetup(a, 0, 0, midiMsgBlock::kindShort, {0xB0, 0x07, 0x64}, "", true);
  qocFakeSetupRack::addSetup(a, 0, 1, midiMsgBlock::kindShort, {0xB1, 0x07, 0x50});
  qocFakeSetupRack::addSetup(a, 0, 0, midiMsgBlock::kindProgram, {0xC0, 0x01});
  qocFakeSetupRack::addSetup(a, 1, 15, midiMsgBlock::kindShort, {0xBF, 0x0A, 0x00});
  qocFakeSetupRack::addSetup(b, 0, 3, midiMsgBlock::kindShort, {0xB3, 0x5D, 0x10}, "15");
  const uint32_t second = qoTestClock::now();
  queue.queueChannelSetup();
  ASSERT_EQ(queue.entries.count(), 3);
  EXPECT_EQ(queue.entries.get(0)->port, 0);
  EXPECT_EQ(queue.entries.get(1)->port, 1);
  EXPECT_EQ(queue.entries.get(2)->module, rack.rack->moduleSlotAt(1));
  queue.start();
  // Port 0's last short message decides: its 5 ms end at 75.
  EXPECT_EQ(pumpUntilDone(queue, second), 80u);
  const std::vector<midiFakeMessage> first = rack.on(0);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].bytes, (std::vector<unsigned char>{0xC0, 0x01}));
  EXPECT_EQ(first[1].bytes, (std::vector<unsigned char>{0xB1, 0x07, 0x50}));
  EXPECT_EQ(first[2].bytes, (std::vector<unsigned char>{0xB0, 0x07, 0x64}));
  EXPECT_EQ(timesOf(first, second), (std::vector<uint32_t>{10, 60, 70}));
  // Port 1 of a and port 0 of b share the second device, both in the
  // first pump.
  EXPECT_EQ(timesOf(rack.on(1), second), (std::vector<uint32_t>{10, 10}));
}

// start puts every entry back to its first message, due at once.
TEST(qocSetupQueueTest, StartSendsEverythingAgain) {
  qoTestClock clock(3000);
  qocFakeSetupRack rack;
  midiModule* a = rack.addModule("SC-88", {"Fake MIDI 1"});
  qocFakeSetupRack::addReset(a, midiMsgBlock::kindShort, {0xB0, 0x79, 0x00});
  qocSetupQueue queue;
  queue.queueSystemReset();
  queue.start();
  pumpUntilDone(queue, 3000);
  EXPECT_TRUE(queue.entries.get(0)->done);
  queue.start();
  EXPECT_FALSE(queue.entries.get(0)->done);
  EXPECT_EQ(queue.entries.get(0)->next, 0);
  EXPECT_EQ(queue.entries.get(0)->dueTime, qoTestClock::now());
  pumpUntilDone(queue, 3000);
  EXPECT_EQ(rack.device.messages.size(), 2u);
  EXPECT_TRUE(queue.clear());
  EXPECT_EQ(queue.entries.count(), 0);
}

// An entry of a port without a binding sends nothing but keeps the pace.
TEST(qocSetupQueueTest, AnUnboundPortSendsNothing) {
  qoTestClock clock(4000);
  qocFakeSetupRack rack;
  midiModule* a = rack.addModule("SC-88", {""});
  qocFakeSetupRack::addReset(a, midiMsgBlock::kindReset, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
  qocSetupQueue queue;
  queue.queueSystemReset();
  queue.start();
  EXPECT_EQ(pumpUntilDone(queue, 4000), 60u);
  EXPECT_TRUE(rack.device.messages.empty());
}

TEST(qocSetupQueueTest, ProgramWideInstance) {
  qocSetupQueue* before = qocSetupQueue::instance();
  ASSERT_TRUE(qocSetupQueue::createGlobal());
  qocSetupQueue* made = qocSetupQueue::instance();
  ASSERT_NE(made, nullptr);
  qocSetupQueue mine;
  EXPECT_EQ(qocSetupQueue::setInstance(&mine), made);
  qocSetupQueue::destroyGlobal();
  EXPECT_EQ(qocSetupQueue::instance(), &mine);
  qocSetupQueue::setInstance(before);
}

}  // namespace

namespace {

// A slot that checks, each time the set-up asks it for messages, that it
// has not been deleted; the ones deleted are noted by address (a new slot
// at a reused address counts as alive again).
std::mutex g_setupDeadLock;
std::set<const void*> g_setupDeadSlots;
std::atomic<int> g_setupDeadMet{0};

class SetupMortalSlot : public muiSlotMidi {
public:
  SetupMortalSlot() : muiSlotMidi(1, qoStr("M")) {
    std::lock_guard<std::mutex> lock(g_setupDeadLock);
    g_setupDeadSlots.erase(this);
    alive = 0x5A5A;
    definition.info.ports = 1;
  }
  ~SetupMortalSlot() override {
    std::lock_guard<std::mutex> lock(g_setupDeadLock);
    alive = 0;
    g_setupDeadSlots.insert(this);
  }
  bool appendSystemReset(qocMidiMsgList&) const override { return check(); }
  bool appendChannelSetup(qocMidiMsgList&, int, int) const override { return check(); }
  volatile int alive;

private:
  bool check() const {
    std::lock_guard<std::mutex> lock(g_setupDeadLock);
    if (g_setupDeadSlots.count(this) || alive != 0x5A5A) ++g_setupDeadMet;
    return true;
  }
};

}  // namespace

// Playback's set-up fills its queue on the timer thread while the
// interface thread inserts and removes thousands of slots: it never asks
// a deleted slot for its messages.
TEST(qocSetupQueueTest, SetUpOnAnotherThreadNeverMeetsADeletedSlot) {
  qocFakeSetupRack rack;
  for (int i = 0; i < 6; ++i) rack.rack->addModule(new SetupMortalSlot());
  std::atomic<bool> done{false};
  std::atomic<int> fills{0};
  g_setupDeadMet = 0;
  std::thread timer([&] {
    qocSetupQueue queue;
    while (!done.load()) {
      queue.queueSystemReset();
      queue.queueChannelSetup();
      ++fills;
    }
    queue.clear();
  });
  for (int i = 0; i < 3000; ++i) {
    rack.rack->addModule(new SetupMortalSlot());
    rack.rack->removeModuleAt(i % rack.rack->moduleCount());
  }
  const int before = fills.load();
  while (fills.load() < before + 2) std::this_thread::yield();
  done = true;
  timer.join();
  EXPECT_EQ(g_setupDeadMet.load(), 0);
  EXPECT_GT(fills.load(), 0);
}
