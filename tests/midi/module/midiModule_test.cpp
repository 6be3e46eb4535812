#include <gtest/gtest.h>

#include <vector>

#include "../midiFakeOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiMsgBlock.h"
#include "qocMidiMsgList.h"

namespace {

TEST(midiModuleTest, MasterLevelIsClamped) {
  midiModule module;
  EXPECT_DOUBLE_EQ(module.fade(), 1.0);
  const double cases[][2] = {{0.5, 0.5}, {1.5, 1.0}, {-0.25, 0.0}, {0.0, 0.0}, {1.0, 1.0}};
  for (const auto& c : cases) {
    module.setFade(c[0]);
    EXPECT_DOUBLE_EQ(module.fade(), c[1]) << c[0];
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
  module.setFade(0.5);
  EXPECT_EQ(module.scaleValue(1, 100), 50);
  EXPECT_EQ(module.scaleValue(1, 127), 63);
  EXPECT_EQ(module.scaleValue(0, 100), 100);
  EXPECT_EQ(module.scaleValue(2, 100), 100);
  EXPECT_EQ(module.firstDeviceId(), 16);
  int width = 0;
  int height = 0;
  module.panelSize(&width, &height);
  EXPECT_EQ(width, 900);
  EXPECT_EQ(height, 538);
}

}  // namespace midiModuleScaleTest
