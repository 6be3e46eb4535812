// A MIDI setting on a real rack module with a definition, on the fake
// device: how activate resolves slot, module, port and channel (and what
// a failure leaves recorded), what a removed module or port drops, the
// programs in the definition's forms, names, the General-MIDI maps,
// notes and the level display, and parameters in a form that is not a
// plain control change.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "../../midi/midiFakeOut.h"
#include "../../midi/module/midiModuleTestDef.h"
#include "mdefOutForm.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "midiCtrlSlot.h"
#include "midiDevOut.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "muiSlotMidi.h"
#include "qocInstChoice.h"
#include "qocPartSoundList.h"
#include "qocPartSoundMidi.h"
#include "qoValueText.h"
#include "suRack.h"

namespace partmidi {

typedef std::vector<std::vector<unsigned char>> Sent;

// The rack's module "SC-88" with one or two ports on the two fake devices.
// Its definition has bank select (controllers 0 and 32), program change,
// volume 7, pan 10, expression 11, the pedals, and a cutoff sent as NRPN
// 1/8 (MSB only) bound to code 12 (sound parameter kind 9); General-MIDI
// maps: code 1 plays "Piano 2", drum code 165 (note 61 in the standard
// numbering) plays key 38 of "Power Kit".
struct ModuleRig {
  explicit ModuleRig(int portCount = 1) : device(2), out1(0, qoStr("Fake MIDI 1")), out2(1, qoStr("Fake MIDI 2")) {
    out1.open();
    out2.open();
    ports.ports = {&out1, &out2};
    suRack::createGlobal();
    slot = new muiSlotMidi(1, qoStr("SC-88"));
    module = new midiModule();
    mdefDef& def = module->definition;
    mdefSegment* part = midiModuleTestDef::fillDefinition(def);
    midiModuleTestDef::addControlled(part, "expr", "n", "127", 11);
    midiModuleTestDef::addCommand(def, 18, part, "expr", "0", "127");
    midiModuleTestDef::addNrpn(part, "cutoff", "64", "1", "8");
    midiModuleTestDef::addCommand(def, 12, part, "cutoff", "0", "127");
    def.virtualInsts.append(new mdefVInst(1, 1, 5, 1, 2));
    def.virtualPercs.append(new mdefVPerc(165, 2, 16, 0, 0, 38));
    module->addPort()->setPortName(qoStr("Fake MIDI 1"));
    if (portCount > 1) module->addPort()->setPortName(qoStr("Fake MIDI 2"));
    slot->setModule(module);
    suRack::instance()->addModule(slot);
    setting.moduleRef.name = qoStr("SC-88");
    device.messages.clear();
  }
  ~ModuleRig() { suRack::destroyGlobal(); }
  Sent sent() const { return device.shortMessages(); }
  void forget() { device.messages.clear(); }
  std::string text(bool (qocPartSoundMidi::*get)(qoStr&) const) const {
    qoStr out;
    (setting.*get)(out);
    return out.text();
  }

  midiFakeOut device;
  midiDevOut out1;
  midiDevOut out2;
  midiFakePorts ports;
  muiSlotMidi* slot = nullptr;
  midiModule* module = nullptr;
  qocPartSoundMidi setting;
};

// ---- Activation

// Each step of the resolution, and what a failure at it leaves: the slot
// found before a missing port or channel stays recorded and named.
TEST(qocPartSoundMidiModule, ActivateResolvesSlotModulePortAndChannelInTurn) {
  struct Case {
    const char* what;
    const char* name;
    int port, channel;
    bool ready;
    bool slotKept;
    const char* withPort;
  };
  const Case cases[] = {
      {"unknown name", "XV-5080", 0, 0, false, false, "OFF"},
      {"empty name", "", 0, 0, false, false, "OFF"},
      {"port missing", "SC-88", 2, 0, false, true, "SC-88 C"},
      {"channel missing", "SC-88", 1, 16, false, true, "SC-88 B"},
      {"found", "SC-88", 1, 15, true, true, "SC-88 B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModuleRig rig(2);
    rig.setting.moduleRef.name = qoStr(c.name);
    rig.setting.moduleRef.port = c.port;
    rig.setting.moduleRef.channel = c.channel;
    EXPECT_EQ(rig.setting.activate(), c.ready);
    EXPECT_EQ(rig.setting.isReady(), c.ready);
    EXPECT_EQ(rig.setting.isMidiReady(), c.ready);
    EXPECT_EQ(rig.setting.moduleSlot(), c.slotKept ? rig.slot : nullptr);
    EXPECT_EQ(rig.text(&qocPartSoundMidi::moduleNameWithPort), c.withPort);
    if (!c.ready) {
      EXPECT_EQ(rig.text(&qocPartSoundMidi::displayName), "OFF");
      EXPECT_EQ(rig.setting.paramEntry(8), nullptr);
      EXPECT_FALSE(rig.setting.bindParam(8, 11));
      EXPECT_FALSE(rig.setting.deactivate());
    }
  }
}

// The rack's slot of a name, never a module loaded for a definition of
// that name outside the slots; a slot relabelled away is not found.
TEST(qocPartSoundMidiModule, FindsOnlyTheRacksSlotsByTheirLabel) {
  ModuleRig rig;
  ASSERT_TRUE(rig.setting.activate());
  EXPECT_EQ(rig.text(&qocPartSoundMidi::moduleNameWithPort), "SC-88");  // one port: no letter
  EXPECT_TRUE(rig.setting.deactivate());
  EXPECT_EQ(rig.setting.moduleSlot(), nullptr);
  EXPECT_EQ(rig.text(&qocPartSoundMidi::moduleNameWithPort), "OFF");
  rig.slot->label.text = qoStr("SC-88 #2");
  EXPECT_FALSE(rig.setting.activate());
  rig.setting.moduleRef.name = qoStr("SC-88 #2");
  EXPECT_TRUE(rig.setting.activate());
}

// The bindings: 41 entries, 0 and 41 outside, accent and noise unbound,
// kinds 1-22 on code kind + 3, 25-40 on kind + 2.
TEST(qocPartSoundMidiModule, ParameterKindsBindToTheChannelsControllerTable) {
  ModuleRig rig;
  ASSERT_TRUE(rig.setting.activate());
  midiModuleChannel* channel = rig.module->channelAt(0, 0);
  ASSERT_NE(channel, nullptr);
  const std::pair<int, int> bound[] = {{7, 10}, {8, 11}, {9, 12}, {15, 18}, {18, 21}, {19, 22}, {21, 24}};
  for (const auto& b : bound) EXPECT_EQ(rig.setting.paramEntry(b.first), channel->ctrlTable.slotAt(b.second)) << b.first;
  EXPECT_EQ(rig.setting.paramEntry(0), nullptr);
  EXPECT_EQ(rig.setting.paramEntry(41), nullptr);
  EXPECT_EQ(rig.setting.paramEntry(23), nullptr);
  EXPECT_EQ(rig.setting.paramEntry(24), nullptr);
  EXPECT_FALSE(rig.setting.hasParam(23));
  EXPECT_FALSE(rig.setting.hasParam(24));
  EXPECT_EQ(rig.setting.paramValue(23), 0);
  // A kind rebinds to any code; an unknown code leaves it unbound.
  EXPECT_TRUE(rig.setting.bindParam(23, 11));
  EXPECT_EQ(rig.setting.paramValue(23), 100);
  EXPECT_TRUE(rig.setting.bindParam(23, 57));
  EXPECT_EQ(rig.setting.paramEntry(23), nullptr);
  EXPECT_FALSE(rig.setting.bindParam(41, 11));
  EXPECT_FALSE(rig.setting.bindParam(-1, 11));
}

// ---- A module or port going away

// The fault: a setting whose activate failed on the port kept the slot;
// the rack's notice must drop it although the setting was never ready,
// so nothing reads the deleted slot afterwards.
TEST(qocPartSoundMidiModule, RemovedModuleDropsASlotAFailedActivateKept) {
  ModuleRig rig(1);
  qocPartSoundList list;
  qocPartSoundMidi* setting = new qocPartSoundMidi();
  setting->moduleRef.name = qoStr("SC-88");
  setting->moduleRef.port = 1;
  setting->moduleRef.channel = 4;
  list.settings.append(setting);
  EXPECT_FALSE(setting->activate());
  ASSERT_EQ(setting->moduleSlot(), rig.slot);
  EXPECT_TRUE(list.moduleRemoved(qoStr("SC-88")));
  ASSERT_TRUE(suRack::instance()->removeModuleAt(0));
  EXPECT_EQ(setting->moduleSlot(), nullptr);
  qoStr out;
  setting->moduleNameWithPort(out);
  EXPECT_EQ(std::string(out.text()), "OFF");
  EXPECT_STREQ(setting->moduleRef.name.text(), "");
  EXPECT_EQ(setting->moduleRef.port, 0);
  EXPECT_EQ(setting->moduleRef.channel, 4);
  EXPECT_FALSE(setting->isAssigned());
}

// The same for a port: a setting that never became ready drops what it
// found; a ready one on the removed port is activated again on port 0.
TEST(qocPartSoundMidiModule, RemovedPortDropsWhatWasFoundAndReactivatesOnPortZero) {
  ModuleRig rig(2);
  rig.setting.moduleRef.port = 3;
  EXPECT_FALSE(rig.setting.activate());
  ASSERT_EQ(rig.setting.moduleSlot(), rig.slot);
  EXPECT_TRUE(rig.setting.portRemoved(qoStr("SC-88"), 3));
  EXPECT_EQ(rig.setting.moduleSlot(), nullptr);
  EXPECT_EQ(rig.setting.moduleRef.port, 0);
  EXPECT_FALSE(rig.setting.isReady());  // not ready before: not activated

  rig.setting.moduleRef.port = 1;
  ASSERT_TRUE(rig.setting.activate());
  EXPECT_TRUE(rig.setting.portRemoved(qoStr("Other"), 1));  // another module
  EXPECT_EQ(rig.setting.moduleRef.port, 1);
  EXPECT_TRUE(rig.setting.portRemoved(qoStr("SC-88"), 0));  // another port
  EXPECT_EQ(rig.setting.moduleRef.port, 1);
  EXPECT_TRUE(rig.setting.isReady());
  EXPECT_TRUE(rig.setting.portRemoved(qoStr("SC-88"), 1));
  EXPECT_EQ(rig.setting.moduleRef.port, 0);
  EXPECT_TRUE(rig.setting.isReady());
  EXPECT_EQ(rig.text(&qocPartSoundMidi::moduleNameWithPort), "SC-88 A");
  rig.forget();
  EXPECT_TRUE(rig.setting.noteOn(60, 100));
  ASSERT_EQ(rig.device.messages.size(), 1u);
  EXPECT_EQ(rig.device.messages[0].device, 0);  // port A's device
}

TEST(qocPartSoundMidiModule, RemovedModuleDeactivatesAReadySettingOnIt) {
  ModuleRig rig;
  ASSERT_TRUE(rig.setting.activate());
  EXPECT_TRUE(rig.setting.moduleRemoved(qoStr("Other")));
  EXPECT_TRUE(rig.setting.isReady());
  EXPECT_TRUE(rig.setting.moduleRemoved(qoStr("SC-88")));
  EXPECT_FALSE(rig.setting.isReady());
  EXPECT_EQ(rig.setting.moduleSlot(), nullptr);
  EXPECT_FALSE(rig.setting.noteOn(60, 100));
  EXPECT_FALSE(rig.setting.usesModule(qoStr("SC-88")));
  EXPECT_TRUE(rig.sent().empty());
}

// Copies: a copy of a ready setting is ready on the same channel; one of
// a setting that is not ready is not activated.
TEST(qocPartSoundMidiModule, CopyOfAReadySettingIsReady) {
  ModuleRig rig;
  rig.setting.moduleRef.channel = 3;
  qocPartSound* idle = rig.setting.clone();
  ASSERT_NE(idle, nullptr);
  EXPECT_FALSE(idle->isReady());
  delete idle;
  ASSERT_TRUE(rig.setting.activate());
  qocPartSound* copy = rig.setting.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isReady());
  EXPECT_EQ(copy->channel(), 3);
  EXPECT_EQ(copy->moduleSlot(), rig.slot);
  copy->deactivate();
  delete copy;
}

// ---- Programs

// Selecting sends bank MSB, bank LSB and program change in the
// definition's forms (control changes 0 and 32, a program change).
TEST(qocPartSoundMidiModule, SelectProgramSendsBankAndProgramInTheDefinitionsForms) {
  ModuleRig rig;
  rig.setting.moduleRef.channel = 2;
  EXPECT_FALSE(rig.setting.selectProgram(1, 9, 0, 0));  // not ready
  EXPECT_TRUE(rig.sent().empty());
  ASSERT_TRUE(rig.setting.activate());
  EXPECT_TRUE(rig.setting.programIs(1, 5, 1, 2));  // the channel's default program
  EXPECT_TRUE(rig.setting.selectProgram(1, 9, 3, 4));
  EXPECT_EQ(rig.sent(), (Sent{{0xB2, 0, 3}, {0xB2, 32, 4}, {0xC2, 9}}));
  int kind = 0, program = 0, msb = 0, lsb = 0;
  EXPECT_TRUE(rig.setting.programKeyNumbers(&kind, &program, &msb, &lsb));
  EXPECT_EQ((std::vector<int>{kind, program, msb, lsb}), (std::vector<int>{1, 9, 3, 4}));

  // One field changed, the others kept.
  rig.forget();
  EXPECT_TRUE(rig.setting.setProgramMsb(5));
  EXPECT_EQ(rig.sent(), (Sent{{0xB2, 0, 5}, {0xB2, 32, 4}, {0xC2, 9}}));
  rig.forget();
  EXPECT_TRUE(rig.setting.setProgramLsb(0));
  EXPECT_TRUE(rig.setting.setProgramNumber(12));
  EXPECT_EQ(rig.sent(), (Sent{{0xB2, 0, 5}, {0xB2, 32, 0}, {0xC2, 9}, {0xB2, 0, 5}, {0xB2, 32, 0}, {0xC2, 12}}));
  EXPECT_TRUE(rig.setting.programIs(1, 12, 5, 0));
  EXPECT_FALSE(rig.setting.programIs(2, 12, 5, 0));
  EXPECT_EQ(rig.text(&qocPartSoundMidi::kindText), "INST");
  EXPECT_EQ(rig.text(&qocPartSoundMidi::programNumberText), "012");
  EXPECT_EQ(rig.text(&qocPartSoundMidi::programMsbText), "005");
  EXPECT_EQ(rig.text(&qocPartSoundMidi::programLsbText), "000");
}

// Not ready: the program reads 0, 1, 0, 0, the outs stay untouched and
// nothing can be changed.
TEST(qocPartSoundMidiModule, ProgramsOfASettingNotReady) {
  ModuleRig rig;
  int kind = -7, program = -7, msb = -7, lsb = -7;
  EXPECT_FALSE(rig.setting.programKeyNumbers(&kind, &program, &msb, &lsb));
  EXPECT_EQ((std::vector<int>{kind, program, msb, lsb}), (std::vector<int>{-7, -7, -7, -7}));
  EXPECT_EQ((std::vector<int>{rig.setting.programKind(), rig.setting.programNumber(), rig.setting.programMsb(),
                              rig.setting.programLsb()}),
            (std::vector<int>{0, 1, 0, 0}));
  EXPECT_FALSE(rig.setting.programIs(0, 1, 0, 0));
  EXPECT_FALSE(rig.setting.setProgramNumber(3));
  EXPECT_FALSE(rig.setting.setProgramMsb(3));
  EXPECT_FALSE(rig.setting.setProgramLsb(3));
  EXPECT_EQ(rig.setting.programKeys(), nullptr);
  EXPECT_EQ(rig.text(&qocPartSoundMidi::kindText), "-");
  EXPECT_EQ(rig.text(&qocPartSoundMidi::programNumberText), "001");
  EXPECT_EQ(rig.setting.programCode(), 0);
  EXPECT_EQ(rig.setting.keyCode(), 0);
  EXPECT_FALSE(rig.setting.setKeyByCode(165));
  EXPECT_FALSE(rig.setting.openInstrumentWindow());
  EXPECT_FALSE(rig.setting.openParamWindow());
  EXPECT_TRUE(rig.sent().empty());
}

// Names of the current program and the fixed key; the General-MIDI codes
// the module's maps give; a drum code fixes the module's key.
TEST(qocPartSoundMidiModule, NamesKeysAndGeneralMidiCodes) {
  ModuleRig rig;
  ASSERT_TRUE(rig.setting.activate());
  EXPECT_EQ(rig.text(&qocPartSoundMidi::displayName), "Piano 2");
  EXPECT_EQ(rig.text(&qocPartSoundMidi::keyName), "");
  EXPECT_EQ(rig.setting.programCode(), 1);
  qocInstChoice choice;
  EXPECT_TRUE(rig.setting.fillInstChoice(choice));
  EXPECT_EQ(choice.kind, 1);
  EXPECT_STREQ(choice.moduleName.text(), "SC-88");
  EXPECT_EQ(choice.programCode, 1);
  EXPECT_EQ(choice.category, 1);

  ASSERT_TRUE(rig.setting.selectProgram(2, 16, 0, 0));
  ASSERT_NE(rig.setting.programKeys(), nullptr);
  EXPECT_EQ(rig.setting.programKeys()->count(), 2);
  EXPECT_EQ(rig.setting.programCode(), 0);  // the map has no program code for the kit
  EXPECT_EQ(rig.text(&qocPartSoundMidi::kindText), "DRUM");
  EXPECT_TRUE(rig.setting.setKeyByCode(165));
  EXPECT_TRUE(rig.setting.hasFixedKey());
  EXPECT_EQ(rig.setting.fixedKey.note, 38);
  EXPECT_EQ(rig.setting.keyCode(), 165);
  EXPECT_EQ(rig.setting.programCode(), 165);  // a fixed key answers its code
  EXPECT_EQ(rig.text(&qocPartSoundMidi::keyName), "Snare");
  EXPECT_EQ(rig.text(&qocPartSoundMidi::displayName), "Power Kit - Snare");
  // A key the program does not name shows its note; the map has no code.
  rig.setting.setFixedKey(40);
  EXPECT_EQ(rig.text(&qocPartSoundMidi::keyName), std::string(noteNumberText(40).text()));
  EXPECT_EQ(rig.setting.keyCode(), 130);
  // A drum code the map lacks takes the standard note; a lower code clears.
  EXPECT_TRUE(rig.setting.setKeyByCode(140));
  EXPECT_EQ(rig.setting.fixedKey.note, 36);
  EXPECT_EQ(rig.text(&qocPartSoundMidi::keyName), "Kick");
  EXPECT_TRUE(rig.setting.setKeyByCode(12));
  EXPECT_FALSE(rig.setting.hasFixedKey());
  // A program the definition lacks has no name and no keys.
  ASSERT_TRUE(rig.setting.selectProgram(1, 100, 0, 0));
  EXPECT_EQ(rig.text(&qocPartSoundMidi::displayName), "");
  EXPECT_EQ(rig.setting.programKeys(), nullptr);
}

// ---- Notes and the level display

TEST(qocPartSoundMidiModule, NotesClampCountAndLiftTheMeter) {
  ModuleRig rig;
  rig.setting.moduleRef.channel = 5;
  ASSERT_TRUE(rig.setting.activate());
  rig.setting.setEnabled(false, true);
  EXPECT_FALSE(rig.setting.noteOn(60, 100));
  EXPECT_EQ(rig.setting.meter.level.load(), 0.0);
  EXPECT_TRUE(rig.setting.noteOff(60, 300));  // a muted setting still ends notes
  EXPECT_EQ(rig.sent(), (Sent{{0x85, 60, 127}}));
  rig.forget();
  rig.setting.setEnabled(true, false);
  EXPECT_TRUE(rig.setting.noteOn(-5, 0));
  EXPECT_TRUE(rig.setting.noteOn(64, 127));
  EXPECT_EQ(rig.sent(), (Sent{{0x95, 0, 1}, {0x95, 64, 127}}));
  EXPECT_DOUBLE_EQ(rig.setting.meter.level.load(), 1.0);
  // The channel's key state counts them: the module's silencing ends them.
  midiModuleChannel* channel = rig.module->channelAt(0, 5);
  EXPECT_EQ(channel->noteMeter.held, 2);
  rig.forget();
  EXPECT_TRUE(rig.setting.releaseAll());
  EXPECT_EQ(rig.sent(), (Sent{{0x85, 0, 0}, {0x85, 64, 0}}));
  EXPECT_EQ(channel->noteMeter.held, 0);
}

// Equal-power pan of volume × expression × the last velocity.
TEST(qocPartSoundMidiModule, OutputLevelsPanVolumeExpressionAndVelocity) {
  ModuleRig rig;
  double left = -1.0, right = -1.0;
  EXPECT_TRUE(rig.setting.outputLevels(&left, &right));  // not ready
  EXPECT_EQ(left, 0.0);
  EXPECT_EQ(right, 0.0);
  ASSERT_TRUE(rig.setting.activate());
  ASSERT_TRUE(rig.setting.setParamValue(8, 127));
  rig.setting.noteOn(60, 127);
  struct Case {
    int pan;
    double left, right;
  };
  const Case cases[] = {{0, std::sqrt(0.5), std::sqrt(0.5)}, {63, 0.0, 1.0}, {-63, 1.0, 0.0}};
  for (const Case& c : cases) {
    rig.setting.setParamValue(7, c.pan);
    rig.setting.outputLevels(&left, &right);
    EXPECT_NEAR(left, c.left, 1e-9) << c.pan;
    EXPECT_NEAR(right, c.right, 1e-9) << c.pan;
  }
  rig.setting.setParamValue(7, 63);
  rig.setting.setParamValue(15, 0);  // expression down: silent
  rig.setting.outputLevels(&left, &right);
  EXPECT_EQ(right, 0.0);
}

// ---- A parameter whose form is NRPN

// Set and sent as the definition's four messages; a raw value changes
// the message without touching the stored value, and sends only when
// flushed.
// The keyboard (interface thread) and MIDI input (its callback thread) send
// the same parameter at once: each message goes out whole with its own
// value, never with the other thread's.
TEST(qocPartSoundMidiModule, ParameterSendsFromTwoThreadsStayWhole) {
  ModuleRig rig;
  rig.setting.moduleRef.channel = 1;
  ASSERT_TRUE(rig.setting.activate());
  rig.forget();
  const int rounds = 400;
  auto sender = [&rig](int value) {
    for (int i = 0; i < rounds; ++i) {
      if (i % 2) rig.setting.sendParamRaw(9, value, true);
      else rig.setting.setParamValue(9, value);
    }
  };
  std::thread first(sender, 41), second(sender, 42);
  first.join();
  second.join();
  const Sent sent = rig.sent();
  ASSERT_EQ(sent.size(), 4u * 2 * rounds);
  int values[2] = {0, 0};
  for (size_t i = 0; i < sent.size(); i += 4) {
    ASSERT_EQ(sent[i], (std::vector<unsigned char>{0xB1, 98, 8})) << i;
    ASSERT_EQ(sent[i + 1], (std::vector<unsigned char>{0xB1, 99, 1})) << i;
    ASSERT_EQ(sent[i + 2], (std::vector<unsigned char>{0xB1, 38, 0})) << i;
    ASSERT_EQ(sent[i + 3][1], 6) << i;
    const int v = sent[i + 3][2];
    ASSERT_TRUE(v == 41 || v == 42) << v;
    ++values[v - 41];
  }
  EXPECT_EQ(values[0], rounds);
  EXPECT_EQ(values[1], rounds);
}

TEST(qocPartSoundMidiModule, NrpnParameterReachesTheDeviceInItsForm) {
  ModuleRig rig;
  rig.setting.moduleRef.channel = 1;
  ASSERT_TRUE(rig.setting.activate());
  EXPECT_TRUE(rig.setting.hasParam(9));
  EXPECT_EQ(rig.setting.paramValue(9), 64);
  EXPECT_EQ(rig.setting.paramMessageKind(9), 5);  // NRPN
  EXPECT_EQ(rig.setting.paramMessageKind(8), 3);  // control change
  EXPECT_EQ(rig.setting.paramMessageKind(23), 0);
  EXPECT_TRUE(rig.setting.setParamValue(9, 200));
  EXPECT_EQ(rig.setting.paramValue(9), 127);
  const Sent nrpn127 = {{0xB1, 98, 8}, {0xB1, 99, 1}, {0xB1, 38, 0}, {0xB1, 6, 127}};
  EXPECT_EQ(rig.sent(), nrpn127);
  ASSERT_EQ(rig.setting.paramMessageLength(9), 12);
  unsigned char bytes[12] = {};
  EXPECT_TRUE(rig.setting.copyParamMessage(9, bytes));
  EXPECT_EQ(bytes[11], 127);

  rig.forget();
  EXPECT_TRUE(rig.setting.sendParamRaw(9, 40, false));
  EXPECT_TRUE(rig.sent().empty());
  rig.setting.copyParamMessage(9, bytes);
  EXPECT_EQ(bytes[11], 40);
  EXPECT_EQ(rig.setting.paramValue(9), 127);
  EXPECT_EQ(rig.setting.paramInitialValue(9), 127);
  EXPECT_TRUE(rig.setting.sendParamRaw(9, 41, true));
  EXPECT_EQ(rig.sent(), (Sent{{0xB1, 98, 8}, {0xB1, 99, 1}, {0xB1, 38, 0}, {0xB1, 6, 41}}));
  EXPECT_FALSE(rig.setting.sendParamRaw(23, 41, true));
  EXPECT_EQ(rig.setting.paramMessageLength(23), 0);
  EXPECT_FALSE(rig.setting.copyParamMessage(23, bytes));
  // sendParam sends the stored value again.
  rig.forget();
  EXPECT_TRUE(rig.setting.sendParam(9));
  EXPECT_EQ(rig.sent(), (Sent{{0xB1, 98, 8}, {0xB1, 99, 1}, {0xB1, 38, 0}, {0xB1, 6, 127}}));
}

}  // namespace partmidi
