// The score fills the playback module's port and channel grid: the
// module's ports, its drum channels and the channels the parts play on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../../midi/module/midiModuleTestDef.h"
#include "mdefDef.h"
#include "mdefProgram.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "muiSlotMidi.h"
#include "qocDrumDef.h"
#include "qocPart.h"
#include "qocPartDrum.h"
#include "qocPartSoundList.h"
#include "qocPartSoundRef.h"
#include "qocPortChannelList.h"
#include "qocPortChannelSlot.h"
#include "qocScore.h"
#include "qocScoreTestEnv.h"
#include "suRack.h"

namespace {

// A score over a rack with one two-port MIDI module "MS-GS" that plays
// drums on channel 9 of every port.
class qocScorePortChannelsTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    ASSERT_TRUE(suRack::createGlobal());
    module = suRack::instance()->addModule(new muiSlotMidi(1, "MS-GS"));
    ASSERT_NE(module, nullptr);
    module->moduleDefinition().info.ports = 2;
    module->moduleDefinition().info.drumOnEveryPort = 1;
  }
  void TearDown() override {
    suRack::destroyGlobal();
    qocScoreTestEnv::TearDown();
  }

  // A new part whose sound reference holds a MIDI setting on that module,
  // port and channel, with the given active kind.
  qocPart* partOn(const char* moduleName, int port, int channel, int kind) {
    qocPart* part = score->appendPart(2);
    if (!part || !part->soundRef()) return nullptr;
    part->soundRef()->midiSetting = score->midiSettings.newMidi(moduleName, port, channel);
    part->soundRef()->kind = kind;
    return part;
  }

  // "port:channel" of every slot in use.
  std::set<std::string> usedSlots(const qocPortChannelList& list) {
    std::set<std::string> used;
    for (int i = 0; i < list.count(); ++i)
      if (list.get(i)->inUse)
        used.insert(std::to_string(list.get(i)->port) + ":" + std::to_string(list.get(i)->channel));
    return used;
  }

  muiSlotMidi* module = nullptr;
};

}  // namespace

TEST_F(qocScorePortChannelsTest, MarksDrumChannelsAndTheChannelsThePartsPlayOn) {
  ASSERT_NE(partOn("MS-GS", 0, 2, 1), nullptr);
  ASSERT_NE(partOn("MS-GS", 1, 5, 2), nullptr);   // plays on the built-in source
  ASSERT_NE(partOn("Other", 0, 3, 1), nullptr);   // another module
  ASSERT_NE(partOn("MS-GS", 0, 16, 1), nullptr);  // no channel 16: nothing marked
  qocPartDrum* drum = dynamic_cast<qocPartDrum*>(score->appendPart(3));
  ASSERT_NE(drum, nullptr);
  ASSERT_GT(drum->drums.count(), 0);
  drum->drums.at(0)->sound.midiSetting = score->midiSettings.newMidi("MS-GS", 1, 7);
  drum->drums.at(0)->sound.kind = 1;

  qocPortChannelList list;
  list.build(5);
  ASSERT_TRUE(score->fillPortChannels(list, "MS-GS"));
  ASSERT_EQ(list.count(), 32);
  EXPECT_EQ(usedSlots(list), (std::set<std::string>{"0:2", "1:7"}));
  for (int i = 0; i < list.count(); ++i) {
    const qocPortChannelSlot* slot = list.get(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(slot->port, i / 16);
    EXPECT_EQ(slot->channel, i % 16);
    EXPECT_EQ(slot->drum, slot->channel == 9 ? 1 : 0);
  }
  // Every slot refreshed after its flags were set.
  EXPECT_EQ(std::string(list.slotAt(1, 9)->text.text()), "10 no sound - \xC4\xDE\xD7\xD1");
  EXPECT_EQ(std::string(list.slotAt(0, 2)->text.text()), "03 no sound");
  EXPECT_EQ(list.findPortFree(0), list.slotAt(0, 0));
  EXPECT_EQ(list.findPortInUse(1), list.slotAt(1, 7));
  EXPECT_EQ(list.firstDrum(), list.slotAt(0, 9));
}

TEST_F(qocScorePortChannelsTest, ModuleWithoutDrumChannelsMarksNone) {
  module->moduleDefinition().info.drumOnEveryPort = 0;
  qocPortChannelList list;
  ASSERT_TRUE(score->fillPortChannels(list, "MS-GS"));
  ASSERT_EQ(list.count(), 32);
  EXPECT_EQ(list.firstDrum(), nullptr);
}

TEST_F(qocScorePortChannelsTest, ModuleMissingFromTheRackLeavesTheListEmpty) {
  ASSERT_NE(partOn("SC-88", 0, 1, 1), nullptr);
  qocPortChannelList list;
  list.build(2);
  EXPECT_TRUE(score->fillPortChannels(list, "SC-88"));
  EXPECT_EQ(list.count(), 0);
}

// With its driver, the module names every slot after the program its
// channel plays.
TEST_F(qocScorePortChannelsTest, SlotsAreNamedAfterTheChannelsPrograms) {
  midiModule* driver = new midiModule();
  // Channel commands for bank and program, so a channel knows its program.
  midiModuleTestDef::fillDefinition(driver->definition);
  driver->definition.info.drumOnEveryPort = 1;
  mdefProgram* piano = driver->definition.findProgram(1, 9, 0, 0);
  mdefProgram* kit = driver->definition.findProgram(2, 16, 0, 0);
  ASSERT_TRUE(piano && kit);
  ASSERT_NE(driver->addPort(), nullptr);
  ASSERT_NE(driver->addPort(), nullptr);
  module->setModule(driver);
  ASSERT_NE(driver->channelAt(0, 3), nullptr);
  driver->channelAt(0, 3)->setProgram(*piano);
  driver->channelAt(1, 9)->setProgram(*kit);

  qocPortChannelList list;
  ASSERT_TRUE(score->fillPortChannels(list, "MS-GS"));
  ASSERT_EQ(list.count(), 32);
  EXPECT_EQ(std::string(list.slotAt(0, 3)->name.text()), "Organ");
  EXPECT_EQ(std::string(list.slotAt(0, 3)->text.text()), "04 Organ");
  EXPECT_EQ(std::string(list.slotAt(1, 9)->text.text()), "10 Power Kit - \xC4\xDE\xD7\xD1");
  // A channel left alone plays the definition's default program.
  EXPECT_EQ(std::string(list.slotAt(1, 3)->text.text()), "04 Piano 2");
}
