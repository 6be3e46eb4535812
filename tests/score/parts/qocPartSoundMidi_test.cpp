/*
 * Runs the MIDI part setting and the built-in part setting through activation, copying, notes and
 * parameters, and compares what comes out at the far end. For the MIDI setting that end is the
 * byte messages a fake device collected; for the built-in one it is the queues of its own player.
 * Notes and parameter changes are refused until activate has succeeded, so the tests try a call
 * before activation as well as after it. The rack is program-wide state, so a test that creates it
 * directly also destroys it before it ends.
 */
#include "qocPartSoundMidi.h"

#include <gtest/gtest.h>

#include "qocPartSoundSu.h"
#include "suRack.h"
#include "muiSlotMidi.h"

TEST(qocPartSoundMidi, BindsOnlyToAModuleOfTheRack) {
  qocPartSoundMidi setting;
  setting.moduleRef.name = "MS-GS";
  EXPECT_FALSE(setting.activate());  // no rack
  ASSERT_TRUE(suRack::createGlobal());
  // The rack exists now but holds no slot of that name, so the name alone binds nothing.
  EXPECT_FALSE(setting.activate());
  // A slot without a module has no port to play on.
  suRack::instance()->addModule(new muiSlotMidi(1, "MS-GS"));
  EXPECT_FALSE(setting.activate());
  EXPECT_FALSE(setting.isReady());
  // Left standing, the rack would carry over into later tests of the same process.
  suRack::destroyGlobal();
}

TEST(qocPartSoundMidi, InstrumentValuesCopyAndForget) {
  qocPartSoundMidi setting;
  setting.moduleRef.name = "MS-GS";
  setting.moduleRef.port = 1;
  setting.setInstrumentValues(mdefProgram(2, 16, 3, 4, "Room"));
  setting.setInstrumentNumber(7);
  // Four equal numbers match; one changed number, 2 against 1 in the next line, is enough to
  // differ.
  EXPECT_TRUE(setting.instrumentEquals(mdefProgram(2, 16, 3, 4, "")));
  EXPECT_FALSE(setting.instrumentEquals(mdefProgram(1, 16, 3, 4, "")));
  EXPECT_STREQ(setting.instrument.name.text(), "");  // values only

  // The clone comes back as a base pointer owned by the caller. The cast proves that the derived
  // type survived, not just the base part.
  qocPartSound* copy = setting.clone();
  qocPartSoundMidi* midi = dynamic_cast<qocPartSoundMidi*>(copy);
  ASSERT_NE(midi, nullptr);
  EXPECT_TRUE(midi->instrumentEquals(setting.instrument));
  EXPECT_EQ(midi->instrumentNumber, 7);
  delete copy;

  // Set by hand, so that no rack is needed to see moduleRemoved clear it.
  setting.ready = 1;
  // Removal goes by module name: another name leaves the binding alone, the setting's own name
  // clears readiness, name, port and instrument number together.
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
  // No rack exists in this test; unlike the MIDI setting, the built-in one becomes ready without
  // it.
  EXPECT_TRUE(setting.activate());
  qocPartSound* copy = setting.clone();
  qocPartSoundSu* su = dynamic_cast<qocPartSoundSu*>(copy);
  ASSERT_NE(su, nullptr);
  EXPECT_EQ(su->builtinSelection, 12);
  EXPECT_EQ(su->instrumentValue, -3);
  EXPECT_EQ(su->ready, 1);  // a copy of a ready setting is ready too
  su->deactivate();
  delete copy;
  EXPECT_TRUE(setting.deactivate());
  // Deactivating a setting that is already off still counts as success.
  EXPECT_TRUE(setting.deactivate());
  EXPECT_EQ(setting.ready, 0);
}

// ---- Notes through the module, on the fake device

#include <vector>

#include "qocTestMidiRack.h"

namespace {

// Port 0 of a module without controllers, channel 9.
struct PlayingRack : qocTestMidiRack {
  PlayingRack() : qocTestMidiRack(false, 9) {}
};

// One inner vector per message, holding its bytes in sending order.
typedef std::vector<std::vector<unsigned char>> Sent;

TEST(qocPartSoundMidiPlay, NotesGoToTheModulesChannel) {
  PlayingRack rack;
  // The refused note must leave no message: the list compared below starts with the first note
  // after activation.
  EXPECT_FALSE(rack.setting.noteOn(60, 100));  // not ready
  ASSERT_TRUE(rack.setting.activate());
  EXPECT_EQ(rack.setting.moduleSlot(), suRack::instance()->moduleSlotAt(0));
  EXPECT_TRUE(rack.setting.noteOn(60, 0));
  EXPECT_TRUE(rack.setting.noteOnVariation(200, 300, 4));
  EXPECT_TRUE(rack.setting.noteOff(60, 200));
  // Channel 9 gives 0x90 + 9 = 0x99 for note on and 0x80 + 9 = 0x89 for note off. Velocity 0 is
  // raised to 1, because MIDI reads a note on with velocity 0 as a note off. Key 200 and
  // velocities 300 and 200 are cut to 127, and variation 4 leaves no trace in the bytes.
  EXPECT_EQ(rack.sent(), (Sent{{0x99, 60, 1}, {0x99, 127, 127}, {0x89, 60, 127}}));
  qoStr name;
  // Starts outside the valid answers, so that port 0 below is known to have been written.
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
  // A note off keeps its velocity 0; the raise to 1 applies to note on only.
  EXPECT_EQ(rack.sent(), (Sent{{0x89, 60, 0}}));
}

// Releasing ends every key still down, once per press.
TEST(qocPartSoundMidiPlay, ReleaseAllEndsHeldKeys) {
  PlayingRack rack;
  EXPECT_FALSE(rack.setting.releaseAll());
  ASSERT_TRUE(rack.setting.activate());
  rack.setting.noteOn(60, 100);
  // The same key again, so the setting has to count presses rather than mark the key as down.
  rack.setting.noteOn(60, 100);
  rack.setting.noteOn(64, 100);
  rack.setting.noteOff(64, 0);
  // Drops the messages of the presses, leaving only those of the release to compare.
  rack.device.messages.clear();
  EXPECT_TRUE(rack.setting.releaseAll());
  EXPECT_EQ(rack.sent(), (Sent{{0x89, 60, 0}, {0x89, 60, 0}}));
  rack.device.messages.clear();
  // The first release emptied the counts, so the second succeeds but has nothing to send.
  EXPECT_TRUE(rack.setting.releaseAll());
  EXPECT_TRUE(rack.sent().empty());
}

// A built-in setting hands its timed notes to its own player while ready,
// with or without a rack.
TEST(qocPartSoundSuPlay, TimedNotesGoToThePlayer) {
  qocPartSoundSu setting;
  EXPECT_FALSE(setting.postNoteOn(10, 1, 60, 100, 0));  // not ready
  setting.activate();
  EXPECT_TRUE(setting.postNoteOn(10, 1, 60, 100, 2));
  ASSERT_TRUE(suRack::createGlobal());
  // Activated a second time, now with a rack present, to show that the notes still go to the
  // player.
  setting.activate();
  EXPECT_TRUE(setting.postNoteOff(20, 1, 60, 0));
  EXPECT_TRUE(setting.postParam(30, 8, 90));
  // The timed notes bypass the workstation's own messages and wait in the player's queues.
  EXPECT_EQ(suRack::instance()->workstation.messageCount(), 0);
  // One note on and one note off; the note refused before activation is not among them.
  EXPECT_EQ(setting.player.noteQueue().count(), 2);
  EXPECT_EQ(setting.player.controlQueue().count(), 1);
  EXPECT_TRUE(setting.isEnabled());
  setting.setEnabled(false, false);
  EXPECT_FALSE(setting.isEnabled());
  EXPECT_FALSE(setting.postNoteOn(40, 1, 60, 100, 0));
  // Done while the rack still exists, because the setting outlives the rack here.
  setting.deactivate();
  suRack::destroyGlobal();
}

}  // namespace

// ---- Sound parameters through the channel's standard controllers

namespace {

TEST(qocPartSoundMidiParams, KindsReachTheChannelsControllersOnlyWhileReady) {
  qocTestMidiRack rack;
  qocPartSoundMidi& setting = rack.setting;
  EXPECT_FALSE(setting.hasParam(18));
  EXPECT_FALSE(setting.setParamValue(18, 127));  // not ready
  EXPECT_EQ(setting.paramMax(18), 0);
  ASSERT_TRUE(setting.activate());
  // Hold (18) is controller 21, volume (8) 11, pan (7) 10 with its
  // centre offset; accent and noise (23, 24) have none.
  struct Case {
    int kind;
    bool has;
    // The value column is what the channel holds before the test sets anything. A kind without a
    // controller answers 0 in all four columns.
    int min, max, value, offset;
  };
  const Case cases[] = {{18, true, 0, 127, 0, 0},   {19, true, 0, 127, 0, 0},
                        {21, true, 0, 127, 0, 0},   {8, true, 0, 127, 100, 0},
                        {7, true, -64, 63, 0, 64},  {23, false, 0, 0, 0, 0},
                        {24, false, 0, 0, 0, 0},    {0, false, 0, 0, 0, 0},
                        {41, false, 0, 0, 0, 0},    {14, false, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(setting.hasParam(c.kind), c.has) << c.kind;
    EXPECT_EQ(setting.paramMin(c.kind), c.min) << c.kind;
    EXPECT_EQ(setting.paramMax(c.kind), c.max) << c.kind;
    EXPECT_EQ(setting.paramValue(c.kind), c.value) << c.kind;
    EXPECT_EQ(setting.paramOffset(c.kind), c.offset) << c.kind;
  }
  EXPECT_EQ(setting.paramEntry(0), nullptr);
  EXPECT_EQ(setting.paramEntry(41), nullptr);
  EXPECT_EQ(setting.paramEntry(-1), nullptr);
  // Activation and the queries above send nothing; only setting a value does.
  EXPECT_TRUE(rack.sent().empty());

  // Stored clamped, then sent with the offset added.
  EXPECT_TRUE(setting.setParamValue(18, 127));
  // Pan -100 is stored as -64, the lower limit, and goes out as -64 + 64 = 0.
  EXPECT_TRUE(setting.setParamValue(7, -100));
  EXPECT_TRUE(setting.setParamValue(8, 300));
  EXPECT_FALSE(setting.setParamValue(23, 5));
  EXPECT_EQ(setting.paramValue(18), 127);
  EXPECT_EQ(setting.paramValue(7), -64);
  EXPECT_EQ(setting.paramValue(8), 127);
  // Three messages for four calls: kind 23 has no controller, so its call is refused and sends
  // nothing. 0xB0 is a control change on channel 0.
  EXPECT_EQ(rack.sent(), (qocTestMidiRack::Sent{{0xB0, 64, 127}, {0xB0, 10, 0}, {0xB0, 7, 127}}));

  // Deactivated, nothing is bound any more.
  ASSERT_TRUE(setting.deactivate());
  EXPECT_FALSE(setting.hasParam(18));
  EXPECT_EQ(setting.paramValue(18), 0);
  EXPECT_FALSE(setting.sendParam(18));
}

// The pedals go back to 0, each sent twice; a setting not ready sends
// nothing.
TEST(qocPartSoundMidiParams, ReleaseHeldSetsThePedalsBackAndSendsThemAgain) {
  qocTestMidiRack rack;
  EXPECT_FALSE(rack.setting.releaseHeld());
  ASSERT_TRUE(rack.setting.activate());
  rack.setting.setParamValue(18, 127);
  rack.setting.setParamValue(19, 100);
  rack.device.messages.clear();
  EXPECT_TRUE(rack.setting.releaseHeld());
  EXPECT_EQ(rack.setting.paramValue(18), 0);
  EXPECT_EQ(rack.setting.paramValue(19), 0);
  // Only two kinds were raised, yet three controllers are sent, so a pedal already at 0 is not
  // skipped. The whole group goes out once and then again.
  EXPECT_EQ(rack.sent(), (qocTestMidiRack::Sent{{0xB0, 64, 0},
                                                {0xB0, 66, 0},
                                                {0xB0, 69, 0},
                                                {0xB0, 64, 0},
                                                {0xB0, 66, 0},
                                                {0xB0, 69, 0}}));
}

// A module without a definition gives its channel no controllers.
TEST(qocPartSoundMidiParams, ModuleWithoutControllersOffersNoKind) {
  PlayingRack rack;
  ASSERT_TRUE(rack.setting.activate());
  EXPECT_FALSE(rack.setting.hasParam(18));
  EXPECT_FALSE(rack.setting.setParamValue(18, 127));
  // The result tells that the setting was ready, not that something was sent.
  EXPECT_TRUE(rack.setting.releaseHeld());
  EXPECT_TRUE(rack.sent().empty());
}

}  // namespace
