#include "qocPartSoundMidi.h"

#include <gtest/gtest.h>

#include "qocPartSoundSu.h"
#include "suRack.h"
#include "suRackModuleSlot.h"

TEST(qocPartSoundMidi, BindsOnlyToAModuleOfTheRack) {
  qocPartSoundMidi setting;
  setting.moduleRef.name = "MS-GS";
  EXPECT_FALSE(setting.activate());  // no rack
  ASSERT_TRUE(suRack::createGlobal());
  EXPECT_FALSE(setting.activate());
  suRack::instance()->addModule(new suRackModuleSlot(1, "MS-GS"));
  EXPECT_TRUE(setting.activate());
  EXPECT_TRUE(setting.isReady());
  EXPECT_TRUE(setting.deactivate());
  EXPECT_FALSE(setting.deactivate());
  suRack::destroyGlobal();
}

TEST(qocPartSoundMidi, InstrumentValuesCopyAndForget) {
  qocPartSoundMidi setting;
  setting.moduleRef.name = "MS-GS";
  setting.moduleRef.port = 1;
  setting.setInstrumentValues(mdefProgram(2, 16, 3, 4, "Room"));
  setting.setInstrumentNumber(7);
  EXPECT_TRUE(setting.instrumentEquals(mdefProgram(2, 16, 3, 4, "")));
  EXPECT_FALSE(setting.instrumentEquals(mdefProgram(1, 16, 3, 4, "")));
  EXPECT_STREQ(setting.instrument.name.text(), "新規");  // values only

  qocPartSound* copy = setting.clone();
  qocPartSoundMidi* midi = dynamic_cast<qocPartSoundMidi*>(copy);
  ASSERT_NE(midi, nullptr);
  EXPECT_TRUE(midi->instrumentEquals(setting.instrument));
  EXPECT_EQ(midi->instrumentNumber, 7);
  delete copy;

  setting.ready = 1;
  setting.moduleRemoved("Other");
  EXPECT_EQ(setting.instrumentNumber, 7);
  setting.moduleRemoved("MS-GS");
  EXPECT_EQ(setting.ready, 0);
  EXPECT_STREQ(setting.moduleRef.name.text(), "");
  EXPECT_EQ(setting.moduleRef.port, 0);
  EXPECT_EQ(setting.instrumentNumber, 0);
}

TEST(qocPartSoundSu, SelectionAndValueTravelWithCopies) {
  qocPartSoundSu setting;
  setting.setBuiltinSelection(12);
  setting.setInstrumentValue(-3);
  EXPECT_TRUE(setting.activate());
  qocPartSound* copy = setting.clone();
  qocPartSoundSu* su = dynamic_cast<qocPartSoundSu*>(copy);
  ASSERT_NE(su, nullptr);
  EXPECT_EQ(su->builtinSelection, 12);
  EXPECT_EQ(su->instrumentValue, -3);
  EXPECT_EQ(su->ready, 0);
  delete copy;
  EXPECT_TRUE(setting.deactivate());
  EXPECT_FALSE(setting.deactivate());
}

// ---- Notes through the module, on the fake device

#include <vector>

#include "../../midi/midiFakeOut.h"
#include "midiModule.h"
#include "midiModulePort.h"

namespace {

// The rack with a module "SC-88" whose port 0 plays on the fake device.
struct PlayingRack {
  PlayingRack() : port(0, qoStr("Fake MIDI 1")) {
    port.open();
    ports.ports = {&port};
    suRack::createGlobal();
    suRackModuleSlot* slot = new suRackModuleSlot(1, qoStr("SC-88"));
    midiModule* module = new midiModule();
    module->addPort()->setPortName(qoStr("Fake MIDI 1"));
    slot->setModule(module);
    suRack::instance()->addModule(slot);
    setting.moduleRef.name = qoStr("SC-88");
    setting.moduleRef.channel = 9;
  }
  ~PlayingRack() { suRack::destroyGlobal(); }
  std::vector<std::vector<unsigned char>> sent() const { return device.shortMessages(); }
  midiFakeOut device;
  midiDevOut port;
  midiFakePorts ports;
  qocPartSoundMidi setting;
};

typedef std::vector<std::vector<unsigned char>> Sent;

TEST(qocPartSoundMidiPlay, NotesGoToTheModulesChannel) {
  PlayingRack rack;
  EXPECT_FALSE(rack.setting.noteOn(60, 100));  // not ready
  ASSERT_TRUE(rack.setting.activate());
  EXPECT_EQ(rack.setting.moduleSlot(), suRack::instance()->moduleAt(0));
  EXPECT_TRUE(rack.setting.noteOn(60, 0));
  EXPECT_TRUE(rack.setting.noteOnVariation(200, 300, 4));
  EXPECT_TRUE(rack.setting.noteOff(60, 200));
  EXPECT_EQ(rack.sent(), (Sent{{0x99, 60, 1}, {0x99, 127, 127}, {0x89, 60, 127}}));
  qoStr name;
  int port = -1;
  int channel = -1;
  EXPECT_TRUE(rack.setting.moduleInstRef(&name, &port, &channel));
  EXPECT_EQ(name, qoStr("SC-88"));
  EXPECT_EQ(port, 0);
  EXPECT_EQ(channel, 9);
}

// A muted setting starts no note but still ends its notes.
TEST(qocPartSoundMidiPlay, MutedSettingStillEndsNotes) {
  PlayingRack rack;
  ASSERT_TRUE(rack.setting.activate());
  rack.setting.setEnabled(false, false);
  EXPECT_FALSE(rack.setting.noteOn(60, 100));
  EXPECT_TRUE(rack.setting.noteOff(60, 0));
  EXPECT_EQ(rack.sent(), (Sent{{0x89, 60, 0}}));
}

// Releasing ends every key still down, once per press.
TEST(qocPartSoundMidiPlay, ReleaseAllEndsHeldKeys) {
  PlayingRack rack;
  EXPECT_FALSE(rack.setting.releaseAll());
  ASSERT_TRUE(rack.setting.activate());
  rack.setting.noteOn(60, 100);
  rack.setting.noteOn(60, 100);
  rack.setting.noteOn(64, 100);
  rack.setting.noteOff(64, 0);
  rack.device.messages.clear();
  EXPECT_TRUE(rack.setting.releaseAll());
  EXPECT_EQ(rack.sent(), (Sent{{0x89, 60, 0}, {0x89, 60, 0}}));
  rack.device.messages.clear();
  EXPECT_TRUE(rack.setting.releaseAll());
  EXPECT_TRUE(rack.sent().empty());
}

// A built-in setting hands its timed notes to the rack's workstation.
TEST(qocPartSoundSuPlay, TimedNotesGoToTheWorkstation) {
  qocPartSoundSu setting;
  EXPECT_FALSE(setting.postNoteOn(10, 1, 60, 100, 0));  // no rack
  ASSERT_TRUE(suRack::createGlobal());
  EXPECT_FALSE(setting.postNoteOn(10, 1, 60, 100, 0));  // not ready
  setting.activate();
  EXPECT_TRUE(setting.postNoteOn(10, 1, 60, 100, 2));
  EXPECT_TRUE(setting.postNoteOff(20, 1, 60, 0));
  EXPECT_TRUE(setting.postParam(30, 8, 90));
  EXPECT_FALSE(setting.postParam(30, 41, 90));
  suWs& ws = suRack::instance()->workstation;
  ASSERT_EQ(ws.messageCount(), 3);
  suWs::timedMessage message;
  ws.messageAt(0, &message);
  EXPECT_EQ(message.kind, suWs::messageNoteOn);
  EXPECT_EQ(message.source, &setting);
  EXPECT_EQ(message.frame, 10);
  EXPECT_EQ(message.flags, 2);
  EXPECT_TRUE(setting.isEnabled());
  setting.setEnabled(false, false);
  EXPECT_FALSE(setting.isEnabled());
  suRack::destroyGlobal();
}

}  // namespace
