#include <gtest/gtest.h>

#include <vector>

#include "mdefListItem.h"
#include "mdefSegMap.h"
#include "mdefSetupBlock.h"
#include "mdefTone.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoControl.h"
#include "mdefVarNoParamSet.h"
#include "midiChannelState.h"
#include "midiCtrlTable.h"
#include "midiModuleChannel.h"
#include "midiModuleTestDef.h"
#include "midiParamValues.h"
#include "midiPortState.h"

namespace midiModuleChannelTest {

using namespace midiModuleTestDef;

// A module on the fake port whose definition is filled before its port is
// added (the channels are built from it).
class ChannelFixture : public ::testing::Test {
protected:
  void addPort() {
    port = module.addPort();
    ASSERT_NE(port, nullptr);
    port->setPortName(qoStr("Fake MIDI 1"));
    fake.forget();
  }
  midiModuleChannel* channel(int n) { return port->channelAt(n); }

  FakePort fake;
  midiModule module;
  midiModulePort* port = nullptr;
};

TEST_F(ChannelFixture, DefaultProgramByMode) {
  fillDefinition(module.definition);
  addPort();
  mdefProgram record;
  ASSERT_TRUE(channel(9)->getProgram(record));
  EXPECT_EQ(record.kind, 2);
  EXPECT_EQ(record.program, 16);
  EXPECT_EQ(channel(9)->programName(), qoStr("Power Kit"));
  EXPECT_EQ(channel(9)->keyName(36), qoStr("Kick"));
  EXPECT_EQ(channel(9)->keyName(37), qoStr(""));

  channel(0)->getProgram(record);
  EXPECT_EQ(record.kind, 1);
  EXPECT_EQ(record.program, 5);
  EXPECT_EQ(record.bankMsb, 1);
  EXPECT_EQ(record.bankLsb, 2);
  EXPECT_EQ(channel(0)->programName(), qoStr("Piano 2"));
  EXPECT_EQ(channel(0)->keyName(36), qoStr(""));
  // Stored, not sent.
  EXPECT_TRUE(fake.sent().empty());
}

TEST_F(ChannelFixture, NoDefaultRecordLeavesTheProgramAtZero) {
  fillDefinition(module.definition);
  ::deleteOwnedItems(module.definition.defaultPrograms);
  addPort();
  mdefProgram record;
  channel(9)->getProgram(record);
  EXPECT_EQ(record.kind, 0);
  EXPECT_EQ(record.program, 0);
  EXPECT_EQ(record.bankMsb, 0);
  EXPECT_EQ(channel(9)->currentProgramEntry(), nullptr);
  EXPECT_EQ(channel(9)->programName(), qoStr(""));
}

TEST_F(ChannelFixture, DrumChannelNeedsTheDrumFlag) {
  fillDefinition(module.definition);
  addPort();
  EXPECT_FALSE(channel(9)->isDrumChannel());
  module.definition.info.drumOnEveryPort = 1;
  EXPECT_TRUE(channel(9)->isDrumChannel());
  EXPECT_FALSE(channel(8)->isDrumChannel());
}

// Bank select goes out before the program change; a definition without
// bank controllers sends only the program change.
TEST_F(ChannelFixture, SetProgramSendsBankThenProgram) {
  fillDefinition(module.definition);
  module.definition.info.useChannelExtendFx = 1;
  addPort();
  channel(3)->extendFx = 1;
  mdefProgram organ(1, 9, 0, 0, qoStr(""));
  EXPECT_TRUE(channel(3)->setProgram(organ));
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB3, 0, 0}, {0xB3, 32, 0}, {0xC3, 9}}));
  EXPECT_EQ(channel(3)->programName(), qoStr("Organ"));
  EXPECT_EQ(channel(3)->extendFx, 0);

  fake.forget();
  EXPECT_TRUE(channel(3)->setDefaultProgram(1));
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB3, 0, 1}, {0xB3, 32, 2}, {0xC3, 5}}));
  EXPECT_FALSE(channel(3)->setDefaultProgram(42));
}

TEST_F(ChannelFixture, WithoutBankControllersOnlyTheProgramChange) {
  fillDefinition(module.definition, false);
  addPort();
  EXPECT_FALSE(channel(0)->ctrlTable.hasBank());
  mdefProgram organ(1, 9, 3, 4, qoStr(""));
  EXPECT_TRUE(channel(0)->setProgram(organ));
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xC0, 9}}));
  // The bank is not kept, so the organ (bank 0/0) is the current program.
  EXPECT_EQ(channel(0)->programName(), qoStr("Organ"));
}

TEST_F(ChannelFixture, ProgramToneFollowsTheProgram) {
  fillDefinition(module.definition);
  mdefTone* tone = new mdefTone(1, qoStr("pf"), qoStr("PF"), qoStr("Piano"));
  module.definition.tones.insertAt(0, tone);
  module.definition.programs.get(0)->tone = tone;
  addPort();
  EXPECT_EQ(channel(0)->programTone(), tone);
  EXPECT_EQ(channel(1)->programTone(), tone);
  mdefProgram organ(1, 9, 0, 0, qoStr(""));
  channel(1)->setProgram(organ);
  EXPECT_EQ(channel(1)->programTone(), nullptr);
  EXPECT_TRUE(channel(1)->setProgramTone(tone));
  EXPECT_EQ(channel(1)->programTone(), tone);
  EXPECT_EQ(module.definition.programs.get(1)->tone, tone);
  // No current program: refused.
  channel(2)->setProgram(mdefProgram(1, 99, 0, 0, qoStr("")));
  EXPECT_FALSE(channel(2)->setProgramTone(tone));
}

// Hold, sostenuto and freeze: released after all notes off, then resent
// at their current values.
TEST_F(ChannelFixture, PedalsReleaseAndResend) {
  fillDefinition(module.definition);
  addPort();
  midiModuleChannel* ch = channel(2);
  ch->ctrlTable.set(midiModuleChannel::kHold, 127);
  ch->noteMessage.noteOn(60, 100);
  ch->noteMessage.noteOn(60, 90);
  ch->noteMessage.noteOn(62, 80);
  EXPECT_TRUE(ch->releasePedals());
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x82, 60, 0},
                                             {0x82, 60, 0},
                                             {0x82, 62, 0},
                                             {0xB2, 64, 0},
                                             {0xB2, 66, 0},
                                             {0xB2, 69, 0}}));
  EXPECT_EQ(ch->noteMeter.held, 0);
  fake.forget();
  EXPECT_TRUE(ch->resendPedals());
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB2, 64, 127}, {0xB2, 66, 0}, {0xB2, 69, 0}}));
}

// Saving a channel and loading the record into a fresh module restores
// the values, the mode and the extended-effect switch, and sends the
// program.
TEST_F(ChannelFixture, SaveAndLoadRestoreValuesModeAndSwitch) {
  fillDefinition(module.definition);
  addPort();
  midiModuleChannel* ch = channel(1);
  ch->ctrlTable.set(11, 33);
  ch->ctrlTable.set(10, -20);
  ch->setProgram(mdefProgram(2, 16, 0, 0, qoStr("")));
  ch->extendFx = 1;
  midiChannelState record(1);
  ASSERT_TRUE(ch->saveState(record));
  EXPECT_EQ(record.mode, 2);
  EXPECT_EQ(record.extendFx, 1);

  midiModule other;
  fillDefinition(other.definition);
  midiModulePort* target = other.addPort();
  ASSERT_NE(target, nullptr);
  target->setPortName(qoStr("Fake MIDI 1"));
  fake.forget();
  midiModuleChannel* loaded = target->channelAt(1);
  EXPECT_TRUE(loaded->loadState(record));
  EXPECT_EQ(loaded->ctrlTable.get(11), 33);
  EXPECT_EQ(loaded->ctrlTable.get(10), -20);
  EXPECT_EQ(loaded->mode, 2);
  EXPECT_EQ(loaded->extendFx, 1);
  EXPECT_EQ(loaded->programName(), qoStr("Power Kit"));
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB1, 0, 0}, {0xB1, 32, 0}, {0xC1, 16}}));
}

// Dependency commands: an effect segment whose select value picks a type;
// the type's items switch the variable parameters on and set them.
class CommandFixture : public ChannelFixture {
protected:
  void SetUp() override {
    mdefDef& def = module.definition;
    fillDefinition(def);
    fx = new mdefSegment(qoStr("Effect"), qoStr("fx"));
    def.chSegments.insertAt(def.chSegments.count(), fx);
    type = addControlled(fx, "type", "n", "300", 12);
    p1 = addControlled(fx, "p1", "n", "", 20);
    p2 = addControlled(fx, "p2", "n*2", "", 21);
    p3 = addControlled(fx, "p3", "n", "9", 22);
    p1->variable = 1;
    p2->variable = 1;

    block = new mdefSetupBlock(4, qoStr("fx.select"), qoStr(""));
    def.commandLists.insertAt(0, block);
    for (int i = 1; i < fx->params.count(); ++i)
      block->append(new mdefSetupStep(fx, fx->params.get(i), fx->outForms.get(i), qoStr("0")));

    mdefSegMap* map = new mdefSegMap(qoStr("fx.map"));
    map->append(new mdefSegMapPair(qoStr("EFX"), qoStr("fx")));
    def.segMaps.insertAt(0, map);

    set = new mdefVarMsbLsbParamSet(qoStr("efx"));
    def.bankLists.insertAt(0, set);
    mdefVarMsbLsbType* hall = set->append(new mdefVarMsbLsbType(1, qoStr("Hall"), 2, 44));
    hall->items.append(new mdefListItem(qoStr("EFX"), qoStr("p1"), qoStr(""), qoStr("77")));
    mdefVarMsbLsbType* room = set->append(new mdefVarMsbLsbType(2, qoStr("Room"), 0, 0));
    room->items.append(new mdefListItem(qoStr("fx"), qoStr("p2"), qoStr(""), qoStr("55")));
    room->items.append(new mdefListItem(qoStr("fx"), qoStr("missing"), qoStr(""), qoStr("1")));

    command = new mdefVarMsbLsbControl();
    command->paramSet = set;
    command->segMap = map;
    command->selectSegment = fx;
    command->selectParam = type;
    command->selectBlock = block;
    def.chPages.insertAt(0, command);
    def.chPages.insertAt(1, new mdefControlBase(1));
    addPort();
  }
  midiParamValues* values(mdefParam* param, int n = 0) { return channel(n)->channelValues(fx, param); }

  mdefSegment* fx = nullptr;
  mdefParam* type = nullptr;
  mdefParam* p1 = nullptr;
  mdefParam* p2 = nullptr;
  mdefParam* p3 = nullptr;
  mdefSetupBlock* block = nullptr;
  mdefVarMsbLsbParamSet* set = nullptr;
  mdefVarMsbLsbControl* command = nullptr;
};

// Attaching applies the commands without sending: the select value 300 is
// the pair (2, 44), so the hall's item (its set name mapped) is switched
// on and set.
TEST_F(CommandFixture, SourceThreeHundredSelectsRowTwoFortyFour) {
  EXPECT_EQ(values(p1)->get(0), 77);
  EXPECT_TRUE(values(p1)->isExport());
  EXPECT_FALSE(values(p2)->isExport());
  EXPECT_TRUE(values(p3)->isExport());
  EXPECT_TRUE(fake.sent().empty());
}

// Another row switches the first one's parameters off and sends the
// group: variable parameters only while switched on.
TEST_F(CommandFixture, ApplyAndSendAnotherRow) {
  values(type, 5)->set(0, 0);
  EXPECT_TRUE(channel(5)->applyCommand(command, true, true));
  EXPECT_FALSE(values(p1, 5)->isExport());
  EXPECT_EQ(values(p1, 5)->get(0), 77);
  EXPECT_TRUE(values(p2, 5)->isExport());
  EXPECT_EQ(values(p2, 5)->get(1), 55);
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB5, 21, 55}, {0xB5, 22, 9}}));

  // Without the set flag the values stay as they are.
  values(type, 5)->set(0, 300);
  values(p1, 5)->set(0, 3);
  EXPECT_TRUE(channel(5)->applyCommand(command, false, false));
  EXPECT_EQ(values(p1, 5)->get(0), 3);
  EXPECT_TRUE(values(p1, 5)->isExport());
}

// A select value with no row, or a command without its set, clears the
// export flags and answers false.
TEST_F(CommandFixture, MissingRowOnlyClearsTheExportFlags) {
  values(type)->set(0, 5);
  EXPECT_FALSE(channel(0)->applyCommand(command, true, true));
  EXPECT_FALSE(values(p1)->isExport());
  EXPECT_EQ(values(p1)->get(0), 77);
  EXPECT_TRUE(fake.sent().empty());
  values(type)->set(0, 300);
  command->paramSet = nullptr;
  EXPECT_FALSE(channel(0)->applyPairCommand(command, true, true));
}

// A command that needs extended effects, with the switch off, only clears
// the export flags and answers false.
TEST_F(CommandFixture, ExtendedEffectsOffOnlyClearExportFlags) {
  module.definition.info.useChannelExtendFx = 1;
  command->extended = 1;
  values(p1)->set(0, 12);
  EXPECT_FALSE(channel(0)->applyCommand(command, true, true));
  EXPECT_FALSE(values(p1)->isExport());
  EXPECT_EQ(values(p1)->get(0), 12);
  EXPECT_TRUE(fake.sent().empty());

  channel(0)->extendFx = 1;
  EXPECT_TRUE(channel(0)->applyCommand(command, true, false));
  EXPECT_TRUE(values(p1)->isExport());
  EXPECT_EQ(values(p1)->get(0), 77);
}

// A number-selected command takes the type of the whole select value.
TEST_F(CommandFixture, SingleCommandUsesTheWholeValue) {
  mdefVarNoParamSet numbered(qoStr("chorus"));
  numbered.append(new mdefVarNoType(300, qoStr("Chorus 3")))->items.append(new mdefListItem(qoStr("fx"), qoStr("p2"), qoStr(""), qoStr("8")));
  mdefVarNoControl single;
  single.paramSet = &numbered;
  single.selectSegment = fx;
  single.selectParam = type;
  single.selectBlock = block;
  EXPECT_TRUE(channel(0)->applyCommand(&single, true, false));
  EXPECT_FALSE(values(p1)->isExport());
  EXPECT_EQ(values(p2)->get(0), 8);
  values(type)->set(0, 299);
  EXPECT_FALSE(channel(0)->applySingleCommand(&single, true, false));
}

// After a load the channel sends the program and its switched-on
// parameters again, from the loaded values.
TEST_F(CommandFixture, PortLoadResendsTheSetup) {
  midiPortState record;
  midiChannelState* entry = record.addChannel(6);
  values(p1, 6)->set(0, 66);
  ASSERT_TRUE(channel(6)->saveState(*entry));
  fake.forget();
  EXPECT_TRUE(port->load(record));
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB6, 0, 1},
                                             {0xB6, 32, 2},
                                             {0xC6, 5},
                                             {0xB6, 20, 66},
                                             {0xB6, 22, 9}}));
}

}  // namespace midiModuleChannelTest
