// The score's sound settings: the active list, new settings for module
// entries, port and channel allocation and module usage.
#include <gtest/gtest.h>

#include <vector>

#include "mdefDef.h"
#include "mdefProgram.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "midiModule.h"
#include "qoaSettings.h"
#include "qocInstUsage.h"
#include "qocInstUsageEntry.h"
#include "qocModuleEntry.h"
#include "qocModuleInstRef.h"
#include "qocPart.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocLoopPattern.h"
#include "qocLoopPatternTarget.h"
#include "qocScore.h"
#include "qocScoreTestEnv.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace {

// A score over a rack with one two-port module "MS-GS": instrument 0 a
// piano, 1 and 2 drum sets, 3 strings.
class qocScoreSoundSettingsTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    // Everything below goes through the global rack, so set-up stops here if it could not be made.
    ASSERT_TRUE(suRack::createGlobal());
    module = suRack::instance()->addModule(new muiSlotMidi(1, "MS-GS"));
    // A module with its two ports, so that settings on it activate.
    module->setModule(new midiModule());
    module->module->addPort();
    module->module->addPort();
    // The definition's port count is set apart from the two real ports added above and has to
    // agree with them. Two ports of 16 channels give the 32 channel entries that allocation works
    // with.
    module->moduleDefinition().info.ports = 2;
    // The order of these four calls fixes the instrument numbers 0 to 3 used throughout the tests.
    // The first argument is 1 for a melodic instrument and 2 for a drum set; the second is the
    // program number.
    module->moduleDefinition().addProgram(1, 0, 0, 0, "Piano 1");
    module->moduleDefinition().addProgram(2, 0, 0, 0, "Standard");
    module->moduleDefinition().addProgram(2, 8, 0, 0, "Room");
    module->moduleDefinition().addProgram(1, 48, 0, 0, "Strings");
    // Mode 1 makes the MIDI list the active one, which the score's general setting calls then work
    // on.
    qoaSettings::instance()->clockMode = 1;
  }
  void TearDown() override {
    // The rack was made last, so it goes first, before the base class takes down its own
    // environment.
    suRack::destroyGlobal();
    qocScoreTestEnv::TearDown();
  }

  // A MIDI setting already in the score on module, port and channel.
  qocPartSoundMidi* addStored(const char* moduleName, int port, int channel) {
    // The list makes a MIDI setting here, so the static cast holds; the setting stays in the
    // score's list and callers do not delete it.
    return static_cast<qocPartSoundMidi*>(score->midiSettings.newMidi(moduleName, port, channel));
  }
  // Every channel of port 0 but the drum channel in use on MS-GS.
  void fillPortZero() {
    for (int c = 0; c < 16; ++c) {
      // Leaves entry 9 as the one free channel of port 0, which a melodic search must pass over.
      if (c != 9) addStored("MS-GS", 0, c);
    }
  }

  // Handed to the rack in SetUp and not deleted by the fixture.
  muiSlotMidi* module = nullptr;
};

// Gives null both for a null setting and for one of another kind, so one null check after the call
// covers both.
qocPartSoundMidi* soundSettingsTestMidi(qocPartSound* setting) {
  return dynamic_cast<qocPartSoundMidi*>(setting);
}

}  // namespace

TEST_F(qocScoreSoundSettingsTest, ListsByKindWhileTheBuiltinKindIsActive) {
  qoaSettings::instance()->clockMode = 2;
  score->midiSettings.newMidi("MS-GS", 0, 0);
  EXPECT_EQ(score->soundSettingList(1), &score->midiSettings);
  EXPECT_EQ(score->soundSettingList(2), &score->builtinSettings);
  EXPECT_EQ(score->soundSettingList(3), nullptr);
  EXPECT_EQ(score->activeSoundSettingList(), &score->builtinSettings);
  // One MIDI setting exists, but the count, the lookup and the index search read the active list,
  // which is still empty.
  EXPECT_EQ(score->soundSettingCount(), 0);
  EXPECT_EQ(score->soundSetting(0), nullptr);
  EXPECT_EQ(score->soundSettingIndex(score->midiSettings.get(0)), -1);

  // Making a setting does not put it in the list; that is the separate insert call below, which
  // returns the same object.
  qocPartSound* made = score->newSoundSetting();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->kind, 2);
  EXPECT_EQ(score->insertSoundSettingObject(0, made), made);
  EXPECT_EQ(score->soundSettingIndex(made), 0);
  EXPECT_EQ(score->soundSettingCount(), 1);

  // No list belongs to mode 7. The setting made above is still in the built-in list, yet its index
  // is -1 because there is no active list to search.
  qoaSettings::instance()->clockMode = 7;
  EXPECT_EQ(score->activeSoundSettingList(), nullptr);
  EXPECT_EQ(score->newSoundSetting(), nullptr);
  EXPECT_EQ(score->soundSettingIndex(made), -1);
  EXPECT_EQ(score->shownSoundSettingCount(), 0);
}

TEST_F(qocScoreSoundSettingsTest, InsertOutsideTheListDropsTheSetting) {
  // On an empty list 0 is the one valid place, so these are the nearest misses on either side. The
  // new setting is not kept here, as the refused insert disposes of it.
  for (int index : {-1, 1}) {
    EXPECT_EQ(score->insertSoundSettingObject(index, score->newSoundSetting()), nullptr) << index;
  }
  EXPECT_EQ(score->soundSettingCount(), 0);
  EXPECT_FALSE(score->removeSoundSetting(0));
  EXPECT_FALSE(score->soundSettingState(0));
}

TEST_F(qocScoreSoundSettingsTest, MelodicChannelSkipsTheDrumChannelOfPortZeroOnly) {
  fillPortZero();
  // The third argument is the instrument's number in the module's definition: 3 is Strings, so
  // program 48 is expected below.
  qocModuleEntry strings(1, "MS-GS", 3, "Strings");
  qocPartSoundMidi* setting = soundSettingsTestMidi(score->createSoundSetting("Vn", strings));
  ASSERT_NE(setting, nullptr);
  // Entries 0 to 8 and 10 to 15 are taken and 9 is passed over, so the first usable one is entry
  // 16: port 1, channel 0.
  EXPECT_EQ(setting->moduleRef.port, 1);
  EXPECT_EQ(setting->moduleRef.channel, 0);
  EXPECT_EQ(setting->instrument.program, 48);
  EXPECT_EQ(setting->instrumentNumber, 3);
  EXPECT_TRUE(setting->isReady());
  // createSoundSetting does not add its result to the score, so the test has to delete it.
  delete setting;

  // Channel index 9 of a further port plays melodic instruments.
  for (int c = 0; c < 9; ++c) addStored("MS-GS", 1, c);
  qocModuleInstRef binding;
  binding.name = "MS-GS";
  mdefProgram piano(1, 0, 0, 0, "");
  EXPECT_TRUE(score->allocateChannel(binding, 1, piano, 0));
  EXPECT_EQ(binding.port, 1);
  EXPECT_EQ(binding.channel, 9);
}

TEST_F(qocScoreSoundSettingsTest, NoFreeMelodicChannelLeavesTheBinding) {
  // Only entry 9 is free: it is never given to a melodic instrument.
  unsigned char used[16];
  for (int i = 0; i < 16; ++i) used[i] = i == 9 ? 0 : 1;
  qocModuleInstRef binding;
  // Values the search would not produce from a 16-entry table, so any write to the binding would
  // show.
  binding.port = 3;
  binding.channel = 5;
  mdefProgram piano(1, 0, 0, 0, "");
  EXPECT_FALSE(score->chooseMelodicChannel(binding, used, 16, 1, piano, false));
  EXPECT_EQ(binding.port, 3);
  EXPECT_EQ(binding.channel, 5);
}

TEST_F(qocScoreSoundSettingsTest, TwoPartsWithOneDrumSetShareItsChannel) {
  qocModuleEntry standard(1, "MS-GS", 1, "Standard");
  qocPartSound* first = score->insertSoundSetting(0, "Drums", standard);
  // The same drum set is already bound to channel 9, so this setting joins it there instead of
  // taking a channel of its own.
  qocPartSound* second = score->insertSoundSetting(1, "Drums 2", standard);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  qocPartSoundMidi* a = soundSettingsTestMidi(first);
  qocPartSoundMidi* b = soundSettingsTestMidi(second);
  EXPECT_EQ(a->moduleRef.port, 0);
  EXPECT_EQ(a->moduleRef.channel, 9);
  EXPECT_TRUE(a->instrumentEquals(mdefProgram(2, 0, 0, 0, "")));
  EXPECT_EQ(b->moduleRef.port, 0);
  EXPECT_EQ(b->moduleRef.channel, 9);

  // Another drum set finds port 0's drum channel taken.
  qocModuleEntry room(1, "MS-GS", 2, "Room");
  // Room is a different set, so it cannot share. With channel 9 taken it gets the first free
  // entry, channel 0, although that is not the drum channel.
  qocPartSoundMidi* c = soundSettingsTestMidi(score->insertSoundSetting(2, "Room", room));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->moduleRef.port, 0);
  EXPECT_EQ(c->moduleRef.channel, 0);
  // Sharing a channel does not merge settings: three inserts leave three settings.
  EXPECT_EQ(score->soundSettingCount(), 3);
}

TEST_F(qocScoreSoundSettingsTest, DrumChannelRules) {
  // Two ports of 16 channels; entry e stands for port e / 16 and channel e % 16, so 25 is port 1,
  // channel 9.
  const int length = 32;
  const struct {
    const char* what;
    // When set, the search looks at the drum channel of each port in turn and does not fall back
    // to other channels.
    bool everyPort;
    int usedEntries[3];  // -1 ends
    // True when a new channel was found. False can still come with a changed binding, as the
    // checks after the loop show.
    bool answer;
    int port, channel;
  } cases[] = {
      {"free drum channel", false, {-1}, true, 0, 9},
      {"drum channel taken", false, {9, 0, -1}, true, 0, 1},
      {"every port: next port's drum channel", true, {9, -1}, true, 1, 9},
      {"every port: all taken", true, {9, 25, -1}, false, 0, 9},
  };
  mdefProgram kit(2, 40, 0, 0, "");
  for (const auto& c : cases) {
    unsigned char used[length] = {};
    // Stops at the -1 before it could be used as an index; the bound of 3 covers a list without
    // one.
    for (int i = 0; i < 3 && c.usedEntries[i] >= 0; ++i) used[c.usedEntries[i]] = 1;
    qocModuleInstRef binding;
    binding.name = "MS-GS";
    // With 9 and 0 taken, the plain search settles on entry 1. With the flag and 9 taken, it goes
    // on to entry 25; with both drum channels taken it answers false and leaves port 0, channel 9.
    EXPECT_EQ(score->chooseDrumChannel(binding, used, length, 2, kit, c.everyPort), c.answer) << c.what;
    EXPECT_EQ(binding.port, c.port) << c.what;
    EXPECT_EQ(binding.channel, c.channel) << c.what;
  }
  // Every entry taken: port 0's drum channel, and no new channel.
  unsigned char full[length];
  for (int i = 0; i < length; ++i) full[i] = 1;
  qocModuleInstRef binding;
  binding.name = "MS-GS";
  EXPECT_FALSE(score->chooseDrumChannel(binding, full, length, 2, kit, false));
  EXPECT_EQ(binding.channel, 9);

  // The same set elsewhere lends its channel even off the drum channel.
  qocPartSoundMidi* lender = addStored("MS-GS", 1, 4);
  // Gives the lender the same drum set that the next call asks for, which is the condition for
  // sharing.
  lender->setInstrumentValues(kit);
  unsigned char none[length] = {};
  // The table is empty, so a free drum channel exists, yet sharing wins. The answer is false
  // because no new channel was taken, while the binding is still set to the lender's port 1,
  // channel 4.
  EXPECT_FALSE(score->chooseDrumChannel(binding, none, length, 2, kit, false));
  EXPECT_EQ(binding.port, 1);
  EXPECT_EQ(binding.channel, 4);
  // With the every-port flag only a set on a drum channel is shared.
  EXPECT_TRUE(score->chooseDrumChannel(binding, none, length, 2, kit, true));
  EXPECT_EQ(binding.port, 0);
  EXPECT_EQ(binding.channel, 9);
}

TEST_F(qocScoreSoundSettingsTest, StoredPortOutsideTheModuleDoesNoHarm) {
  // Read from a file made for a bigger module: port 9 of a two-port one.
  addStored("MS-GS", 9, 3);
  // Turned into entry numbers, the four settings would be 147, 16, -16 and 14. The first and third
  // lie outside the 32 entries; the others would land on port 1, channel 0 and port 0, channel 14,
  // which are not the channels they name.
  addStored("MS-GS", 0, 16);
  addStored("MS-GS", -1, 0);
  addStored("MS-GS", 1, -2);
  qocModuleInstRef binding;
  binding.name = "MS-GS";
  EXPECT_TRUE(score->allocateChannel(binding, 1, mdefProgram(1, 0, 0, 0, ""), 0));
  EXPECT_EQ(binding.port, 0);
  EXPECT_EQ(binding.channel, 0);
}

TEST_F(qocScoreSoundSettingsTest, MissingModuleOrNoPortsGivesPortZeroChannelZero) {
  // The slot is in the rack but its definition has no ports, unlike Nowhere, which is not in the
  // rack at all.
  suRack::instance()->addModule(new muiSlotMidi(1, "Empty"))->definition.info.ports = 0;
  for (const char* name : {"Empty", "Nowhere"}) {
    qocModuleInstRef binding;
    binding.name = name;
    // Set away from zero so that the test sees the failed call write port 0 and channel 0. This
    // differs from chooseMelodicChannel, which leaves the binding as it was when it finds nothing.
    binding.port = 2;
    binding.channel = 7;
    EXPECT_FALSE(score->allocateChannel(binding, 2, mdefProgram(2, 0, 0, 0, ""), 0)) << name;
    EXPECT_EQ(binding.port, 0) << name;
    EXPECT_EQ(binding.channel, 0) << name;
  }
  // A setting for a module the rack lacks only binds itself, and fails to.
  qocModuleEntry missing(1, "Nowhere", 2, "Room");
  qocPartSoundMidi* setting = soundSettingsTestMidi(score->createSoundSetting("Room", missing));
  ASSERT_NE(setting, nullptr);
  // The module's name is kept, but the instrument number stays 0 instead of the 2 asked for, and
  // the setting does not become ready.
  EXPECT_STREQ(setting->moduleRef.name.text(), "Nowhere");
  EXPECT_EQ(setting->instrumentNumber, 0);
  EXPECT_FALSE(setting->isReady());
  delete setting;
}

TEST_F(qocScoreSoundSettingsTest, SetEntriesInsertTheirMembersOnlyWhenExpanded) {
  qocModuleEntry set(129, "", 0, "Band");
  set.addMember(1, "MS-GS", 0, "Piano 1");
  set.addMember(1, "MS-GS", 3, "Strings");
  // A setting already in the list, on another module so that it takes no MS-GS channel. It shows
  // where the members are inserted.
  score->midiSettings.newMidi("Other", 0, 0);

  EXPECT_EQ(score->insertSoundSettingExpanded(0, "Band", set, false), nullptr);
  EXPECT_EQ(score->soundSettingCount(), 1);
  // The list holds one setting, so place 2 is outside it and the whole set is refused; the count
  // of 3 checked further down confirms that nothing was added.
  EXPECT_EQ(score->insertSoundSettingExpanded(2, "Band", set, true), nullptr);

  // Returns the first member inserted. The members go in from place 0 in their own order and push
  // the unnamed setting to place 2.
  qocPartSound* first = score->insertSoundSettingExpanded(0, "Band", set, true);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(score->soundSettingCount(), 3);
  EXPECT_EQ(score->soundSetting(0), first);
  EXPECT_STREQ(score->soundSetting(0)->name.text(), "Piano 1");
  EXPECT_STREQ(score->soundSetting(1)->name.text(), "Strings");
  EXPECT_STREQ(score->soundSetting(2)->name.text(), "");
  // The second member avoids the first's channel.
  EXPECT_EQ(soundSettingsTestMidi(score->soundSetting(1))->moduleRef.channel, 1);

  qocModuleEntry one(1, "MS-GS", 0, "Piano 1");
  // An entry that is not a set is inserted whether or not expansion is asked for.
  EXPECT_NE(score->insertSoundSettingExpanded(3, "Pf", one, false), nullptr);
  EXPECT_EQ(score->soundSettingCount(), 4);
}

TEST_F(qocScoreSoundSettingsTest, SixSettingsShowFour) {
  for (int i = 0; i < 6; ++i) score->midiSettings.newMidi("MS-GS", 0, i);
  score->builtinSettings.newSu();
  // Six MIDI settings are cut to a shown count of 4, while the single built-in one gives 1. Both
  // counts are worked out, whichever kind is active.
  EXPECT_TRUE(score->clampShownSoundSettingCounts());
  EXPECT_EQ(score->shownMidiSettingCount, 4);
  EXPECT_EQ(score->shownBuiltinSettingCount, 1);
  EXPECT_EQ(score->shownSoundSettingCount(), 4);
  // Changes the active kind's count alone, so the built-in count is still 1 when the mode is
  // switched below.
  score->setShownSoundSettingCount(2);
  EXPECT_EQ(score->shownMidiSettingCount, 2);
  qoaSettings::instance()->clockMode = 2;
  EXPECT_EQ(score->shownSoundSettingCount(), 1);
}

TEST_F(qocScoreSoundSettingsTest, EnsureMakesOneBoundSettingOfEachKind) {
  qoaSettings::instance()->initialMidiModule = "SC-88";  // not in the rack
  // The preferred module is not available, so the MIDI setting is bound to MS-GS, the module the
  // rack does have, on its first port and channel.
  EXPECT_TRUE(score->ensureSoundSettings());
  ASSERT_EQ(score->midiSettings.count(), 1);
  ASSERT_EQ(score->builtinSettings.count(), 1);
  qocPartSoundMidi* midi = soundSettingsTestMidi(score->midiSettings.get(0));
  EXPECT_STREQ(midi->moduleRef.name.text(), "MS-GS");
  EXPECT_EQ(midi->moduleRef.port, 0);
  EXPECT_EQ(midi->moduleRef.channel, 0);
  EXPECT_TRUE(midi->isReady());
  EXPECT_TRUE(score->builtinSettings.get(0)->isReady());
  EXPECT_TRUE(score->soundSettingState(0));
  // A second call finds a setting of each kind and adds none.
  EXPECT_TRUE(score->ensureSoundSettings());
  EXPECT_EQ(score->midiSettings.count(), 1);

  // Works on the active MIDI list alone; bindSoundSettings below makes the same settings ready
  // again.
  EXPECT_TRUE(score->releaseSoundSettings());
  EXPECT_FALSE(score->soundSettingState(0));
  EXPECT_TRUE(score->builtinSettings.get(0)->isReady());  // not the active kind
  EXPECT_TRUE(score->bindSoundSettings());
  EXPECT_TRUE(score->soundSettingState(0));
}

TEST_F(qocScoreSoundSettingsTest, ModuleUsageNamesDrumSetsAndUsedInstruments) {
  qocModuleEntry strings(1, "MS-GS", 3, "Strings");
  qocModuleEntry room(1, "MS-GS", 2, "Room");
  score->insertSoundSetting(0, "Vn", strings);
  score->insertSoundSetting(1, "Kit", room);
  // Belongs to another module and so must not add to the counts below.
  score->midiSettings.newMidi("Other", 0, 0);

  qocInstUsage usage;
  EXPECT_TRUE(score->collectModuleUsage(usage, "MS-GS"));
  // The table has one row per instrument of the module, used or not, in definition order. The two
  // settings mark rows 2 and 3 as used.
  ASSERT_EQ(usage.count(), 4);
  const struct {
    const char* name;
    int drum, used;
  } expected[] = {{"Piano 1", 0, 0}, {"Standard", 1, 0}, {"Room", 1, 1}, {"Strings", 0, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(usage.entry(i)->name.text(), expected[i].name) << i;
    EXPECT_EQ(usage.entry(i)->drum, expected[i].drum) << i;
    EXPECT_EQ(usage.entry(i)->used, expected[i].used) << i;
  }
  EXPECT_EQ(usage.usedCount, 2);
  EXPECT_EQ(usage.drumCount, 2);
  EXPECT_EQ(usage.finished, 1);

  // The same object is used again, so the call has to empty it first. An unknown module still
  // answers true; finished staying 0 is what tells it from a completed collection.
  EXPECT_TRUE(score->collectModuleUsage(usage, "Nowhere"));
  EXPECT_EQ(usage.count(), 0);
  EXPECT_EQ(usage.finished, 0);
}

TEST_F(qocScoreSoundSettingsTest, ForgettingAModuleReleasesItsSettings) {
  qocModuleEntry strings(1, "MS-GS", 3, "Strings");
  qocPartSoundMidi* gs = soundSettingsTestMidi(score->insertSoundSetting(0, "Vn", strings));
  qocPartSoundMidi* other = addStored("Other", 0, 4);
  // Set by hand so that clearing the wrong setting would show up as a change from 5 to 0.
  other->instrumentNumber = 5;
  ASSERT_TRUE(gs->isReady());
  // Settings on the named module lose their name, instrument number and readiness; a setting on
  // another module keeps its values.
  EXPECT_TRUE(score->forgetMidiModule("MS-GS"));
  EXPECT_FALSE(gs->isReady());
  EXPECT_STREQ(gs->moduleRef.name.text(), "");
  EXPECT_EQ(gs->instrumentNumber, 0);
  EXPECT_STREQ(other->moduleRef.name.text(), "Other");
  EXPECT_EQ(other->instrumentNumber, 5);
}

TEST_F(qocScoreSoundSettingsTest, CollectsSettingsAndPassesValues) {
  score->midiSettings.newMidi("MS-GS", 0, 0);
  qocPartSoundSu* builtin = static_cast<qocPartSoundSu*>(score->builtinSettings.newSu());
  qoPtrList<qocPartSound*> out;
  // Left in the list on purpose: a count of 2 after the first call shows that collecting replaces
  // the old content and does not append to it.
  out.append(nullptr);
  score->collectSoundSettings(out, true, true);
  EXPECT_EQ(out.count(), 2);
  // The two flags choose the MIDI and the built-in settings, in that order.
  score->collectSoundSettings(out, false, true);
  ASSERT_EQ(out.count(), 1);
  EXPECT_EQ(out.get(0), builtin);
  // Mode 1 is in force, so this gives the MIDI setting alone.
  score->collectActiveSoundSettings(out);
  ASSERT_EQ(out.count(), 1);
  EXPECT_EQ(out.get(0), score->midiSettings.get(0));

  EXPECT_TRUE(score->setBuiltinSoundValue(42));
  EXPECT_EQ(builtin->instrumentValue, 42);

  qoaSettings::instance()->clockMode = 2;
  qocModuleEntry builtinEntry(3, "", 17, "VQS");
  // Under mode 2 the entry's number 17 becomes the built-in selection. As with MIDI settings, the
  // result is not in the score and is deleted by the test.
  qocPartSoundSu* made = dynamic_cast<qocPartSoundSu*>(score->createSoundSetting("Pf", builtinEntry));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->builtinSelection, 17);
  EXPECT_TRUE(made->isReady());
  delete made;
}

TEST_F(qocScoreSoundSettingsTest, PartsReceiveKindAndForgetARemovedSetting) {
  ASSERT_TRUE(score->createDefault(nullptr));
  qoPtrList<qocPartSoundRef*> refs;
  // The list receives pointers to the parts' own references, so later changes to the parts can be
  // read through it without collecting again.
  score->collectPartSoundRefs(refs);
  ASSERT_GE(refs.count(), 4);
  EXPECT_TRUE(score->setSoundKind(2));
  EXPECT_EQ(refs.get(0)->kind, 2);
  // The loop patterns' tracks follow the parts.
  ASSERT_EQ(score->loopPatterns.patterns.count(), 1);
  qocLoopTrackList& tracks = score->loopPatterns.patterns.at(0)->tracks;
  ASSERT_EQ(tracks.count(), 4);
  for (int i = 0; i < tracks.count(); ++i) EXPECT_EQ(tracks.at(i)->soundRef.kind, 2) << i;

  qocPartSound* first = score->midiSettings.get(0);
  EXPECT_EQ(refs.get(0)->midiSetting, first);
  // Two tracks are pointed at different settings by hand, so the test can tell forgetting one
  // setting from clearing them all.
  tracks.at(1)->soundRef.midiSetting = first;
  tracks.at(2)->soundRef.midiSetting = score->midiSettings.get(1);
  // Clears the references that name this setting; those to other settings must stay, as the checks
  // on the second reference and on track 2 show.
  EXPECT_TRUE(score->applyToPartSoundRefs(first));
  EXPECT_EQ(refs.get(0)->midiSetting, nullptr);
  EXPECT_NE(refs.get(1)->midiSetting, nullptr);
  // A loop track naming the removed setting forgets it too.
  EXPECT_EQ(tracks.at(1)->soundRef.midiSetting, nullptr);
  EXPECT_EQ(tracks.at(2)->soundRef.midiSetting, score->midiSettings.get(1));

  EXPECT_TRUE(score->notifyPartsSoundSync());
  EXPECT_TRUE(score->notifyPartsSoundPoll());
  EXPECT_TRUE(score->notifyPartsSoundRefresh());
  EXPECT_TRUE(score->notifyPartsSoundReset());
}

// A new score and a reset one (the road of a load) start with the one
// default loop pattern whatever the score before held, and its click row
// names the score's first built-in setting.
TEST_F(qocScoreSoundSettingsTest, NewAndResetScoresStartWithTheDefaultLoopPattern) {
  // A target that notes the output of each row and answers true to everything, so that filling it
  // is not cut short by a refusal.
  struct Rows : qocLoopPatternTarget {
    bool clear() override { outputs.clear(); return true; }
    bool setTicksPerQuarter(int) override { return true; }
    // Keeps the outputs in the order the rows are added, so outputs[0] is the first row, the click
    // row.
    bool addRow(qocPartSound* output, qocLoopEventList*) override { outputs.push_back(output); return true; }
    bool setRate(double) override { return true; }
    bool setTempo(double) override { return true; }
    bool advance(int) override { return true; }
    std::vector<qocPartSound*> outputs;
  };
  for (bool viaReset : {false, true}) {
    SCOPED_TRACE(viaReset ? "reset" : "new");
    ASSERT_TRUE(score->createDefault(nullptr));
    qocLoopPatternList& patterns = score->loopPatterns.patterns;
    ASSERT_EQ(patterns.count(), 1);
    // Renaming the default pattern and adding a second one leaves two traces of the old score, so
    // a pattern that survives is noticed by its name or by the count.
    patterns.at(0)->name = qoStr("old");
    patterns.append(new qocLoopPattern());
    if (viaReset) {
      ASSERT_TRUE(score->reset());
    } else {
      ASSERT_TRUE(score->createDefault(nullptr));
    }
    ASSERT_EQ(patterns.count(), 1);
    EXPECT_EQ(patterns.find(qoStr("old")), nullptr);
    EXPECT_EQ(patterns.at(0)->tracks.count(), 4);
    Rows rows;
    ASSERT_TRUE(patterns.at(0)->fillClock(&rows));
    ASSERT_FALSE(rows.outputs.empty());
    // A reset score may have no built-in setting, and then the click row's output is expected to
    // be null. After createDefault there has to be one, which the last check asks for.
    qocPartSound* first = score->builtinSettings.count() > 0 ? score->builtinSettings.get(0) : nullptr;
    EXPECT_EQ(rows.outputs[0], first);
    if (!viaReset) { EXPECT_NE(first, nullptr); }
  }
}

// The score's ready built-in settings go with the document they belong to:
// replaced by a new document or destroyed with the score, none of their
// players stays with the workstation, and every player still registered
// is one of the current score's settings.
TEST_F(qocScoreSoundSettingsTest, ReplacedOrDestroyedScoreLeavesNoPlayerRegistered) {
  suWs& ws = suRack::instance()->workstation;
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "replaced");
    // Fetched again in each round, because a round can destroy the global score and make another,
    // which would leave the old pointer dangling.
    score = qocScore::instance();
    ASSERT_NE(score, nullptr);
    ASSERT_TRUE(score->createDefault(nullptr));
    // Binding works on the active kind, so the built-in kind has to be active for its players to
    // register, one for each setting.
    qoaSettings::instance()->clockMode = 2;
    ASSERT_TRUE(score->bindSoundSettings());
    ASSERT_GT(score->builtinSettings.count(), 0);
    ASSERT_EQ(ws.participants.size(), score->builtinSettings.count());
    // Back to the MIDI kind before the score goes, so the players must be removed although their
    // kind is no longer the active one.
    qoaSettings::instance()->clockMode = 1;
    if (destroy) {
      ASSERT_TRUE(qocScore::destroyGlobal());
      EXPECT_EQ(ws.participants.size(), 0);
      EXPECT_TRUE(ws.resetChannels());
      ASSERT_TRUE(qocScore::createGlobal());
      continue;
    }
    ASSERT_TRUE(score->createDefault(nullptr));
    for (int i = 0; i < ws.participants.size(); ++i) {
      // The new document may have registered players of its own, so the test does not ask for an
      // empty list but looks each player up in the current settings.
      suVqsInst* player = ws.participants.at(i);
      EXPECT_NE(score->builtinSettings.findSu(player), nullptr) << i;
    }
    EXPECT_TRUE(ws.resetChannels());
  }
  // The destroyed round left a new global score; the fixture's pointer must name that one before
  // tear-down.
  score = qocScore::instance();
}

// A General-MIDI code names the module's instrument through the module's
// map: the program the map gives, found in the definition's list.
TEST_F(qocScoreSoundSettingsTest, AGeneralMidiCodeFindsTheModulesInstrumentThroughItsMap) {
  // The first number of an entry is the code, followed by the kind and the program.
  mdefDef& definition = module->moduleDefinition();
  definition.virtualInsts.append(new mdefVInst(1, 1, 0, 0, 0));     // Piano 1
  definition.virtualInsts.append(new mdefVInst(49, 1, 48, 0, 0));   // Strings
  definition.virtualInsts.append(new mdefVInst(129, 2, 0, 0, 0));   // the kit: Standard
  definition.virtualInsts.append(new mdefVInst(50, 1, 49, 0, 0));   // a program the list lacks
  definition.virtualPercs.append(new mdefVPerc(135, 2, 8, 0, 0, 36));  // a drum of Room
  const struct {
    const char* module;
    int code;
    int number;
  } cases[] = {{"MS-GS", 1, 0},  {"MS-GS", 49, 3},  {"MS-GS", 129, 1}, {"MS-GS", 135, 2},
               {"MS-GS", 42, -1}, {"MS-GS", 50, -1}, {"Nowhere", 1, -1}};
  // Code 49 maps to program 48, which is number 3 in the list. Code 129 maps to program 0 as code
  // 1 does, but with kind 2, so it finds Standard and not Piano 1. Code 135 is found in the
  // percussion map. Code 42 is in neither map, 50 leads to a program the list lacks, and Nowhere
  // is no module: each gives -1, since 0 is a valid number.
  for (const auto& c : cases) {
    EXPECT_EQ(score->moduleInstrumentNumber(c.module, c.code), c.number) << c.module << " " << c.code;
  }
}

namespace {

// A setting is used while any part, drum or variation refers to it, of
// either kind; deleting it makes every reference forget it first, and a
// place outside the active list deletes nothing.
TEST_F(qocScoreSoundSettingsTest, UseAndDeletionOfASettingFollowThePartsReferences) {
  qocPartSound* first = addStored("MS-GS", 0, 0);
  qocPartSound* second = addStored("MS-GS", 0, 1);
  qocPart* part = score->appendPart(2);
  ASSERT_NE(part, nullptr);
  EXPECT_FALSE(score->isSoundSettingUsed(first));
  EXPECT_FALSE(score->isSoundSettingUsed(nullptr));
  // The first argument is the MIDI setting and the second the built-in one, left empty here.
  part->setSoundSettings(first, nullptr);
  EXPECT_TRUE(score->isSoundSettingUsed(first));
  EXPECT_FALSE(score->isSoundSettingUsed(second));

  // With two settings the valid places are 0 and 1; a refused deletion leaves the count at 2.
  EXPECT_FALSE(score->deleteSoundSetting(5));
  EXPECT_FALSE(score->deleteSoundSetting(-1));
  EXPECT_EQ(score->midiSettings.count(), 2);
  // The part's reference has to be cleared before the setting is deleted, or the part would keep a
  // pointer to freed memory. The remaining setting moves up to place 0.
  ASSERT_TRUE(score->deleteSoundSetting(score->soundSettingIndex(first)));
  EXPECT_EQ(score->midiSettings.count(), 1);
  EXPECT_EQ(score->midiSettings.get(0), second);
  EXPECT_FALSE(part->soundRef()->usesSetting(first));
  EXPECT_EQ(part->soundRef()->midiSetting, nullptr);
}

}  // namespace
