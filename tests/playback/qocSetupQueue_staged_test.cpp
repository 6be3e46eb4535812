// The factory "GS" module of the install tree, added to the rack by name
// with its port on a fake device: the setup queue sends the module's
// system reset and its channels' basic set-up as the definition's lists
// make them, through the module's own driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qocFakeSetupRack.h"
#include "qocSetupQueue.h"
#include "suModuleFolder.h"

namespace qocSetupQueueStagedTest {

typedef std::vector<unsigned char> Bytes;

uint32_t stagedPumpUntilDone(qocSetupQueue& queue, int limit = 1000) {
  const uint32_t start = qoTestClock::now();
  for (int i = 0; i < limit; ++i) {
    qoTestClock::advance(10);
    if (!queue.pump()) return qoTestClock::now() - start;
  }
  return UINT32_MAX;
}

TEST(qocSetupQueueStaged, TheGsModuleSendsItsResetAndChannelSetup) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  qoTestClock clock(1000);
  qocFakeSetupRack rack;
  suModuleFolder modules;
  modules.folder = qoStr(stage) + "\\system\\module";
  suModuleFolder::install(&modules);
  ASSERT_TRUE(rack.rack->reloadDefinitions());
  muiSlotMidi* slot = rack.rack->addModule(qoStr("GS"));
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(slot->module, nullptr);
  EXPECT_EQ(slot->label.text, qoStr("GS"));
  ASSERT_EQ(slot->portCount(), 1);
  ASSERT_TRUE(rack.rack->bindModulePort(slot, 0, qoStr("Fake MIDI 1")));

  // GM System On, then the GS reset with its checksum, each followed by
  // the reset's 50 ms.
  qocSetupQueue queue;
  ASSERT_TRUE(queue.queueSystemReset());
  ASSERT_EQ(queue.entries.count(), 1);
  queue.start();
  EXPECT_EQ(stagedPumpUntilDone(queue), 110u);
  std::vector<midiFakeMessage> sent = rack.on(0);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(sent[0].isLong);
  EXPECT_EQ(sent[0].bytes, (Bytes{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
  EXPECT_TRUE(sent[1].isLong);
  EXPECT_EQ(sent[1].bytes, (Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}));
  EXPECT_EQ(sent[1].time - sent[0].time, 50u);
  rack.device.returnBuffers();
  rack.device.messages.clear();

  // Every channel in order: its program (bank select MSB and LSB, then
  // the program change, at the channel's first program), bend range 2 by
  // RPN 0, then volume, pan, expression, reverb and chorus at the virtual
  // part's values.
  ASSERT_TRUE(queue.queueChannelSetup());
  queue.start();
  EXPECT_NE(stagedPumpUntilDone(queue), UINT32_MAX);
  sent = rack.on(0);
  ASSERT_EQ(sent.size(), 16u * 12u);
  for (int channel = 0; channel < 16; ++channel) {
    const unsigned char status = (unsigned char)(0xB0 + channel);
    const unsigned char program = (unsigned char)(0xC0 + channel);
    const Bytes expected[12] = {{status, 0, 0},   {status, 32, 0},   {program, 0},     {status, 100, 0},
                                {status, 101, 0}, {status, 38, 0},   {status, 6, 2},   {status, 7, 100},
                                {status, 10, 64}, {status, 11, 100}, {status, 91, 64}, {status, 93, 0}};
    for (int k = 0; k < 12; ++k) {
      EXPECT_FALSE(sent[channel * 12 + k].isLong);
      EXPECT_EQ(sent[channel * 12 + k].bytes, expected[k]) << channel << " " << k;
    }
  }
  EXPECT_TRUE(rack.rack->removeAllModules());
}

}  // namespace qocSetupQueueStagedTest
