#include <gtest/gtest.h>

#include <vector>

#include "../midiFakeOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiMsgBlock.h"
#include "qocMidiMsgList.h"

namespace {

midiMsgBlock& fill(midiMsgBlock& block, const char* wait, int kind, std::initializer_list<int> bytes) {
  unsigned char* out = block.allocate(qoStr(wait), kind, (int)bytes.size());
  int i = 0;
  for (int b : bytes) out[i++] = (unsigned char)b;
  return block;
}

std::vector<int> firstBytes(const qocMidiMsgList& list) {
  std::vector<int> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.at(i)->length > 1 ? list.at(i)->bytes[1] : -1);
  return out;
}

// The module's setup messages are copied into the caller's list in their
// order, per port and channel; a module without messages appends nothing.
TEST(midiModuleTest, SetupMessagesAreCopiedInOrder) {
  midiModule module;
  module.addPort();
  module.addPort();
  midiMsgBlock m;
  EXPECT_TRUE(module.addSystemReset(fill(m, "", 1, {0xF0, 1, 0xF7})));
  EXPECT_TRUE(module.addSystemReset(fill(m, "0", 2, {0xF0, 2, 0xF7})));
  EXPECT_TRUE(module.addChannelSetup(1, 9, fill(m, "", 3, {0xC9, 3})));
  EXPECT_TRUE(module.addChannelSetup(1, 9, fill(m, "", 4, {0xB9, 4, 0})));
  EXPECT_TRUE(module.addChannelSetupExtra(1, 9, fill(m, "", 4, {0xB9, 5, 0})));
  EXPECT_FALSE(module.addChannelSetup(2, 0, m));
  EXPECT_FALSE(module.addChannelSetup(0, 16, m));

  qocMidiMsgList list;
  EXPECT_TRUE(module.appendSystemReset(list));
  EXPECT_TRUE(module.appendChannelSetup(list, 1, 9));
  EXPECT_TRUE(module.appendChannelSetupExtra(list, 1, 9));
  EXPECT_TRUE(module.appendChannelSetup(list, 0, 9));
  EXPECT_TRUE(module.appendChannelSetup(list, 5, 0));
  EXPECT_EQ(firstBytes(list), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(list.at(1)->waitText, qoStr("0"));
  EXPECT_EQ(list.at(2)->kind, 3);
  // The copies are the list's own.
  EXPECT_NE(list.at(0)->bytes, m.bytes);
}

TEST(midiModuleTest, MasterLevelIsClamped) {
  midiModule module;
  EXPECT_DOUBLE_EQ(module.masterLevel(), 1.0);
  const double cases[][2] = {{0.5, 0.5}, {1.5, 1.0}, {-0.25, 0.0}, {0.0, 0.0}, {1.0, 1.0}};
  for (const auto& c : cases) {
    module.setMasterLevel(c[0]);
    EXPECT_DOUBLE_EQ(module.masterLevel(), c[1]) << c[0];
  }
}

// A binding finds its output port by name and sends through it; without a
// port of that name it is unbound, reads "OFF" and sends nothing.
TEST(midiModuleTest, PortBindingByName) {
  midiFakeOut device(2);
  midiDevOut first(0, qoStr("Fake MIDI 1"));
  midiDevOut second(1, qoStr("Fake MIDI 2"));
  first.open();
  midiFakePorts ports;
  ports.ports = {&first, &second};

  midiModule module;
  midiModulePort* port = module.addPort();
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->module, &module);
  EXPECT_EQ(port->portIndex, 0);
  EXPECT_EQ(module.portAt(0), port);
  EXPECT_EQ(module.portAt(1), nullptr);
  EXPECT_EQ(port->deviceName(), qoStr("OFF"));

  DWORD on = 0x00643C90;
  EXPECT_FALSE(port->sendShort(&on));
  EXPECT_TRUE(port->setPortName(qoStr("Fake MIDI 1")));
  EXPECT_TRUE(port->isOpen());
  EXPECT_EQ(port->deviceName(), qoStr("Fake MIDI 1"));
  EXPECT_TRUE(port->sendShort(&on));
  // Bound to a closed port: bound, not open, the port swallows it.
  EXPECT_TRUE(port->setPortName(qoStr("Fake MIDI 2")));
  EXPECT_FALSE(port->isOpen());
  EXPECT_FALSE(port->setPortName(qoStr("Nowhere")));
  EXPECT_EQ(port->portName, qoStr("Nowhere"));
  EXPECT_FALSE(port->sendShort(&on));
  ASSERT_EQ(device.messages.size(), 1u);
  EXPECT_EQ(device.messages[0].bytes, (std::vector<unsigned char>{0x90, 0x3C, 0x64}));
}

}  // namespace

namespace midiModuleScaleTest {

// Only scaling kind 1 follows the master level, truncated.
TEST(midiModuleTest, ScaleValueByFade) {
  midiModule module;
  EXPECT_EQ(module.scaleValue(1, 100), 100);
  module.setMasterLevel(0.5);
  EXPECT_EQ(module.scaleValue(1, 100), 50);
  EXPECT_EQ(module.scaleValue(1, 127), 63);
  EXPECT_EQ(module.scaleValue(0, 100), 100);
  EXPECT_EQ(module.scaleValue(2, 100), 100);
  EXPECT_EQ(module.firstDeviceId(), 16);
}

}  // namespace midiModuleScaleTest
