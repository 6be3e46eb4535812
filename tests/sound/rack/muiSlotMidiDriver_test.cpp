#include <gtest/gtest.h>

#include <vector>

#include "../../midi/midiFakeOut.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiMsgBlock.h"
#include "qocMidiMsgList.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// A slot whose module has two ports, port 0 bound to an open fake port.
struct DrivenSlot {
  DrivenSlot() : port(0, qoStr("Fake MIDI 1")), slot(1, qoStr("SC-88")) {
    port.open();
    ports.ports = {&port};
    module = new midiModule();
    module->name = qoStr("SC-88 Pro");
    module->definition.info.name = qoStr("SC-88 Pro Module");
    module->definition.info.label = qoStr("SC-88 Pro");
    module->addPort()->setPortName(qoStr("Fake MIDI 1"));
    module->addPort();
    slot.setModule(module);
  }
  midiFakeOut device;
  midiDevOut port;
  midiFakePorts ports;
  muiSlotMidi slot;
  midiModule* module;  // the slot's
};

TEST(muiSlotMidiDriverTest, MessageDelays) {
  const struct {
    const char* wait;
    int kind;
    int delay;
  } cases[] = {{"", 1, 50}, {"", 3, 50}, {"", 2, 10}, {"", 4, 5}, {"", 0, 0}, {"", 7, 0},
               {"0", 1, 0}, {"7", 4, 7}, {"120", 2, 120}};
  for (const auto& c : cases)
    EXPECT_EQ(muiSlotMidi::parseStep(qoStr(c.wait), c.kind), c.delay) << c.wait << " " << c.kind;
}

// Short messages of 2 and 3 bytes go out as one packed message; other
// lengths answer true and send nothing; a missing or unbound port false.
TEST(muiSlotMidiDriverTest, SendsThroughItsPorts) {
  DrivenSlot s;
  const unsigned char program[] = {0xC3, 10, 99};
  const unsigned char control[] = {0xB3, 7, 100, 55};
  const unsigned char sysex[] = {0xF0, 0x41, 0xF7};
  EXPECT_TRUE(s.slot.sendShort(0, program, 2));
  EXPECT_TRUE(s.slot.sendShort(0, control, 3));
  EXPECT_TRUE(s.slot.sendShort(0, control, 4));
  EXPECT_TRUE(s.slot.sendShort(0, control, 1));
  EXPECT_TRUE(s.slot.sendLong(0, sysex, 3));
  EXPECT_FALSE(s.slot.sendShort(1, control, 3));  // port B is unbound
  EXPECT_FALSE(s.slot.sendShort(2, control, 3));
  EXPECT_FALSE(s.slot.sendLong(2, sysex, 3));
  ASSERT_EQ(s.device.messages.size(), 3u);
  EXPECT_EQ(s.device.messages[0].bytes, (Bytes{0xC3, 10}));
  EXPECT_EQ(s.device.messages[1].bytes, (Bytes{0xB3, 7, 100}));
  EXPECT_TRUE(s.device.messages[2].isLong);
  EXPECT_EQ(s.device.messages[2].bytes, (Bytes{0xF0, 0x41, 0xF7}));
  s.device.returnBuffers();
}

// The rack's master level scales what the slot is given, once.
TEST(muiSlotMidiDriverTest, MasterLevelTimesTheRacksOnce) {
  ASSERT_TRUE(suRack::createGlobal());
  suRack::instance()->masterLevel = 0.8;
  DrivenSlot s;
  EXPECT_TRUE(s.slot.setVolume(0.5));
  EXPECT_DOUBLE_EQ(s.slot.volume(), 0.4);
  EXPECT_TRUE(s.slot.setVolume(2.0));
  EXPECT_DOUBLE_EQ(s.slot.volume(), 1.0);
  EXPECT_TRUE(s.slot.sendVolume());
  suRack::destroyGlobal();
  // Without a rack the level is taken as it is.
  EXPECT_TRUE(s.slot.setVolume(0.3));
  EXPECT_DOUBLE_EQ(s.slot.volume(), 0.3);
}

// The "MIDI 音量" fader reaches a module's fade as level × volume, never
// level squared.
TEST(muiSlotMidiDriverTest, MidiFaderReachesTheModuleOnce) {
  ASSERT_TRUE(suRack::createGlobal());
  suRack* rack = suRack::instance();
  muiSlotMidi* slot = rack->addModule(new muiSlotMidi(1, qoStr("A")));
  slot->setModule(new midiModule());
  const struct {
    double level, volume, fade;
  } cases[] = {{0.5, 1.0, 0.5}, {0.5, 0.5, 0.25}, {1.0, 0.3, 0.3}, {0.0, 1.0, 0.0}, {0.8, 1.0, 0.8}};
  for (const auto& c : cases) {
    EXPECT_TRUE(rack->setMidiLevel(c.level, c.volume));
    EXPECT_DOUBLE_EQ(slot->volume(), c.fade) << c.level << " " << c.volume;
  }
  rack->setMidiLevel(0.5, 0.2);
  EXPECT_TRUE(rack->applyMidiVolume(1.0));
  EXPECT_DOUBLE_EQ(slot->volume(), 0.5);
  suRack::destroyGlobal();
}

TEST(muiSlotMidiDriverTest, DriverAnswers) {
  DrivenSlot s;
  EXPECT_EQ(s.slot.portCount(), 2);
  EXPECT_EQ(s.slot.moduleShortName(), qoStr("SC-88 Pro"));
  EXPECT_EQ(s.slot.moduleName(), qoStr("SC-88 Pro Module"));
  EXPECT_EQ(s.slot.outputPortName(0), qoStr("Fake MIDI 1"));
  EXPECT_EQ(s.slot.outputPortName(1), qoStr(""));
  EXPECT_EQ(s.slot.outputPortName(2), qoStr(""));
  qocMidiMsgList list;
  EXPECT_TRUE(s.slot.appendSystemReset(list));
  EXPECT_EQ(list.count(), 0);
}

// The slot's set-up messages are the module's, made from its definition:
// a channel's basic set-up sets its reverb by a control change.
TEST(muiSlotMidiDriverTest, SetupComesFromTheDefinition) {
  muiSlotMidi slot(1, qoStr("SC-88"));
  midiModule* module = new midiModule();
  slot.setModule(module);
  mdefSegment* part = new mdefSegment(qoStr("Part"), qoStr("ch"));
  module->definition.chSegments.insertAt(0, part);
  mdefParam* reverb = part->append(new mdefParam(qoStr("rev"), qoStr("rev"), qoStr("n"), qoStr("40")));
  mdefOutForm* form = new mdefOutForm();
  form->kind = 5;
  form->name = "rev";
  form->controller = "91";
  part->outForms.append(form);
  mdefSetupBlock* block = new mdefSetupBlock(3, qoStr("basic"), qoStr(""));
  block->append(new mdefSetupStep(part, reverb, form, qoStr("20")));
  module->definition.commandLists.insertAt(0, block);
  module->setUp();
  qocMidiMsgList list;
  EXPECT_TRUE(slot.appendChannelSetup(list, 0, 2));
  EXPECT_TRUE(slot.appendChannelSetupExtra(list, 0, 2));
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.at(0)->waitText, qoStr("20"));
  EXPECT_EQ(Bytes(list.at(0)->bytes, list.at(0)->bytes + list.at(0)->length), (Bytes{0xB2, 91, 40}));
}

// A slot without a driver sends nothing and appends nothing.
TEST(muiSlotMidiDriverTest, NoDriver) {
  muiSlotMidi slot(1, qoStr("empty"));
  const unsigned char control[] = {0xB0, 7, 100};
  EXPECT_FALSE(slot.sendShort(0, control, 3));
  EXPECT_FALSE(slot.sendLong(0, control, 3));
  EXPECT_FALSE(slot.setVolume(0.5));
  EXPECT_FALSE(slot.sendVolume());
  EXPECT_EQ(slot.volume(), 0.0);
  EXPECT_EQ(slot.moduleShortName(), qoStr(""));
  qocMidiMsgList list;
  EXPECT_TRUE(slot.appendSystemReset(list));
  EXPECT_TRUE(slot.appendChannelSetup(list, 0, 0));
  EXPECT_TRUE(slot.appendChannelSetupExtra(list, 0, 0));
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(slot.portCount(), slot.moduleDefinition().portCount());
}

}  // namespace
