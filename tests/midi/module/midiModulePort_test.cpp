#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "midiChannelState.h"
#include "midiCtrlTable.h"
#include "midiDevOutMapper.h"
#include "midiModuleChannel.h"
#include "midiModuleTestDef.h"
#include "midiPortOutList.h"
#include "midiPortState.h"

namespace midiModulePortTest {

using namespace midiModuleTestDef;

// "MIDI MAPPER" binds to the program's mapper port, which shows its
// reference device (empty until the mapper is set up); closed, it is
// bound but not open.
TEST(midiModulePort, MapperBindsAndShowsItsReference) {
  midiFakeOut device(1);
  ASSERT_TRUE(midiPortOutList::createGlobal());
  midiPortOutList* list = midiPortOutList::instance();
  list->detect();
  midiModule module;
  midiModulePort* port = module.addPort();
  ASSERT_NE(port, nullptr);

  EXPECT_TRUE(port->setPortName(qoStr("MIDI MAPPER")));
  midiDevOutMapper* mapper = list->findMapperPort(qoStr("MIDI MAPPER"));
  ASSERT_NE(mapper, nullptr);
  EXPECT_EQ(port->bound.load(), mapper);
  EXPECT_EQ(port->deviceName(), qoStr(""));
  EXPECT_FALSE(port->isOpen());
  mapper->deviceName = qoStr("Fake MIDI 1");
  EXPECT_EQ(port->deviceName(), qoStr("Fake MIDI 1"));

  EXPECT_TRUE(port->setPortName(qoStr("Fake MIDI 1")));
  EXPECT_EQ(port->bound.load(), list->findPort(qoStr("Fake MIDI 1")));
  EXPECT_TRUE(port->isOpen());
  port->unbind();
  EXPECT_TRUE(midiPortOutList::destroyGlobal());
}

// A name no port has (or none) leaves the binding unbound: it reads "OFF",
// is not open and sends nothing, but keeps the name for the next bind.
TEST(midiModulePort, UnknownOrEmptyNamesAreOff) {
  FakePort fake;
  midiModule module;
  midiModulePort* port = module.addPort();
  ASSERT_NE(port, nullptr);
  const char* names[] = {"", "Nowhere", "fake midi 1", "Fake MIDI 1 "};
  const DWORD on = midiPacked(0x90, 60, 100);
  const unsigned char sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
  for (const char* name : names) {
    EXPECT_TRUE(port->setPortName(qoStr("Fake MIDI 1"))) << name;
    EXPECT_FALSE(port->setPortName(qoStr(name))) << name;
    EXPECT_FALSE(port->bind()) << name;
    EXPECT_EQ(port->bound.load(), nullptr) << name;
    EXPECT_FALSE(port->isOpen()) << name;
    EXPECT_EQ(port->deviceName(), qoStr("OFF")) << name;
    EXPECT_FALSE(port->sendShort(&on)) << name;
    EXPECT_FALSE(port->sendLong(sysex, (int)sizeof sysex)) << name;
    EXPECT_EQ(port->portName, qoStr(name)) << name;
  }
  EXPECT_TRUE(fake.device.messages.empty());
}

// Attaching makes sixteen fresh channels, each knowing its module, port
// and channel number.
TEST(midiModulePort, AttachMakesSixteenChannels) {
  FakePort fake;
  midiModule module;
  fillDefinition(module.definition);
  module.addPort();
  midiModulePort* port = module.addPort();
  ASSERT_NE(port, nullptr);
  ASSERT_EQ(port->channels.count(), 16);
  for (int n = 0; n < 16; ++n) {
    midiModuleChannel* channel = port->channelAt(n);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->channel, n);
    EXPECT_EQ(channel->portIndex, 1);
    EXPECT_EQ(channel->port, port);
    EXPECT_EQ(channel->module, &module);
  }
  EXPECT_EQ(port->channelAt(-1), nullptr);
  EXPECT_EQ(port->channelAt(16), nullptr);

  midiModuleChannel* before = port->channelAt(3);
  before->ctrlTable.set(11, 20);
  port->attach(&module, 1);
  ASSERT_EQ(port->channels.count(), 16);
  EXPECT_EQ(port->channelAt(3)->ctrlTable.get(11), 100);
  port->reset();
  EXPECT_EQ(port->channels.count(), 0);
  EXPECT_EQ(port->module, nullptr);
}

// Saving writes the port name and one record per channel; loading takes
// the name without binding and skips records of channels the binding
// does not have.
TEST(midiModulePort, SaveAndLoadSkipChannelsFromSixteenOn) {
  FakePort fake;
  midiModule module;
  fillDefinition(module.definition);
  midiModulePort* port = module.addPort();
  ASSERT_NE(port, nullptr);
  port->setPortName(qoStr("Fake MIDI 1"));
  port->channelAt(4)->ctrlTable.set(11, 33);

  midiPortState saved;
  saved.addChannel(99);  // cleared by save
  ASSERT_TRUE(port->save(saved));
  EXPECT_EQ(saved.portName, qoStr("Fake MIDI 1"));
  ASSERT_EQ(saved.channels.count(), 16);
  EXPECT_EQ(saved.channels.get(4)->channel, 4);

  midiModule other;
  fillDefinition(other.definition);
  midiModulePort* target = other.addPort();
  ASSERT_NE(target, nullptr);
  midiPortState record;
  record.portName = qoStr("Fake MIDI 1");
  for (int channel : {4, 16, 20, -1}) {
    midiChannelState* entry = record.addChannel(channel);
    entry->mode = 2;
    entry->params.clear();
    for (int i = 0; i < saved.channels.get(4)->params.count(); ++i) {
      midiParamRecord* from = saved.channels.get(4)->params.at(i);
      midiParamRecord* to = entry->params.addNew();
      to->groupName = from->groupName;
      to->entryName = from->entryName;
      to->allocValues(from->count);
      for (int k = 0; k < from->count; ++k) to->values[k] = from->values[k];
    }
  }
  fake.forget();
  EXPECT_TRUE(target->load(record));
  EXPECT_EQ(target->portName, qoStr("Fake MIDI 1"));
  EXPECT_EQ(target->bound.load(), nullptr);
  EXPECT_EQ(target->channelAt(4)->ctrlTable.get(11), 33);
  EXPECT_EQ(target->channelAt(4)->mode, 2);
  EXPECT_EQ(target->channelAt(5)->ctrlTable.get(11), 100);
  EXPECT_EQ(target->channelAt(5)->mode, 1);
  EXPECT_EQ(target->channels.count(), 16);
  // Unbound, the reloaded channel's program went nowhere.
  EXPECT_TRUE(fake.sent().empty());
  EXPECT_TRUE(other.bindPorts());
  EXPECT_EQ(target->bound.load(), &fake.out);
}

// The timer thread sends while the interface thread renames the binding:
// every send reads the bound port once, so a rename between the check and
// the call never leaves it calling through none.
TEST(midiModulePort, SendsWhileRenamedOnAnotherThread) {
  FakePort fake;
  midiModule module;
  midiModulePort* port = module.addPort();
  ASSERT_NE(port, nullptr);
  std::atomic<bool> stop{false};
  std::thread renamer([&] {
    for (int i = 0; i < 20000; ++i) port->setPortName(qoStr(i % 2 ? "Fake MIDI 1" : "Nowhere"));
    stop = true;
  });
  const DWORD on = midiPacked(0x90, 60, 100);
  int accepted = 0;
  int tries = 0;
  while (!stop) {
    if (port->sendShort(&on)) ++accepted;
    ++tries;
  }
  renamer.join();
  EXPECT_GT(tries, 0);
  EXPECT_EQ((int)fake.sent().size(), accepted);
}

}  // namespace midiModulePortTest
