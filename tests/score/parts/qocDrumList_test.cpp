/*
 * Checks the list of drums a part holds, from its filling to the calls it passes on to each drum's
 * sound. A new list starts with the default kit's drums, and setFromKit replaces them with one
 * drum per kit entry. Each sound has a kind and two setting slots, MIDI and built-in, and the kind
 * decides which slot is active. The list owns its drums but not their settings, so the tests keep
 * the settings alive separately, and detach is the way to take a drum out undestroyed.
 */
#include <gtest/gtest.h>

#include "qocDrumDef.h"
#include "qocDrumKit.h"
#include "qocDrumKitEntry.h"
#include "qocDrumList.h"
#include "qocPartSoundList.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundSu.h"
#include "qocTestSound.h"

namespace {

TEST(qocDrumList, NewListHoldsTheDefaultKitsDrumsInOrder) {
  qocDrumKit kit;
  kit.setDefault();
  qocDrumList list;
  ASSERT_EQ(10, list.count());
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const qocDrumKitEntry* entry = kit.at(i);
    const qocDrumDef* def = list.at(i);
    EXPECT_STREQ(entry->name.text(), def->name.text());
    EXPECT_EQ(entry->row, def->row);
    EXPECT_EQ(entry->head, def->head);
    EXPECT_EQ(entry->direction, def->direction);
    EXPECT_EQ(entry->ornament, def->ornament);
    EXPECT_EQ(entry->ornamentSide, def->ornamentSide);
    EXPECT_EQ(1, def->receivedNote.noteSet);
    // The same offset as in the kit: Bass Drum has code 140 and is received as 140 - 104 = 36.
    EXPECT_EQ(entry->soundCode - 104, def->receivedNote.note);
    EXPECT_EQ(1, def->flagA);
    EXPECT_EQ(1, def->flagB);
    // The default list leaves the instrument code at 0, whereas setFromKit fills it with the
    // entry's sound code.
    EXPECT_EQ(0, def->instrumentCode);
    EXPECT_STREQ("", def->variationName().text());
  }
  EXPECT_STREQ("Bass Drum", list.at(0)->name.text());
  EXPECT_EQ(36, list.at(0)->receivedNote.note);
  EXPECT_STREQ("Floor Tom", list.at(9)->name.text());
}

// The list a drum part takes from a settings record: one drum per kit
// entry, also when the kit has a single entry (a part that plays one drum
// sound), never an empty list for a non-empty kit.
TEST(qocDrumList, BuiltFromARecordsKitOneDrumPerEntry) {
  qocDrumKit kit;
  kit.setSingle(140);
  // The entry's flag must arrive in flagB, so it is moved off its usual 1 to make the transfer
  // visible.
  kit.at(0)->flag = 0;
  kit.at(0)->variationName = "rim";
  qocDrumList list;
  // The second argument becomes the sound kind of each drum built, here 2 and in the next call 1.
  EXPECT_TRUE(list.setFromKit(kit, 2));
  ASSERT_EQ(1, list.count());
  const qocDrumDef* def = list.at(0);
  EXPECT_STREQ("B.D.", def->name.text());
  EXPECT_EQ(0, def->row);
  EXPECT_EQ(2, def->head);
  EXPECT_EQ(-1, def->direction);
  EXPECT_EQ(0, def->flagB);
  EXPECT_EQ(140, def->instrumentCode);
  EXPECT_STREQ("rim", def->variationName().text());
  EXPECT_EQ(1, def->receivedNote.noteSet);
  EXPECT_EQ(36, def->receivedNote.note);
  EXPECT_EQ(2, def->sound.kind);

  kit.setDefault();
  // 128 is past the MIDI range of 0 to 127 and clears the note; the cleared state must carry over
  // to the drum.
  kit.at(1)->receivedNote.set(128);
  EXPECT_TRUE(list.setFromKit(kit, 1));
  ASSERT_EQ(10, list.count());
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(kit.at(i)->name.text(), list.at(i)->name.text());
    EXPECT_EQ(kit.at(i)->soundCode, list.at(i)->instrumentCode);
    EXPECT_EQ(1, list.at(i)->sound.kind);
  }
  EXPECT_EQ(0, list.at(1)->receivedNote.noteSet);

  qocDrumKit empty;
  // An empty kit is a valid source: the call succeeds and the ten drums from before are gone.
  EXPECT_TRUE(list.setFromKit(empty, 2));
  EXPECT_EQ(0, list.count());
}

TEST(qocDrumList, CopyMakesNewDrums) {
  qocDrumList source;
  while (source.count() > 3) source.remove(source.count() - 1);
  // The target starts with default drums of its own, so only a renamed drum can show that index 1
  // really came from the source.
  source.at(1)->name = "Rim";
  qocDrumList copy;
  EXPECT_TRUE(copy.copyFrom(source));
  ASSERT_EQ(3, copy.count());
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(source.at(i), copy.at(i));
    EXPECT_STREQ(source.at(i)->name.text(), copy.at(i)->name.text());
  }
  // Once the source's drums are destroyed, reading the copy works only if it shares none of them.
  source.deleteAll();
  EXPECT_STREQ("Rim", copy.at(1)->name.text());
}

TEST(qocDrumList, DetachHandsTheDrumOver) {
  qocDrumList list;
  qocDrumDef* snare = list.at(1);
  // Detach gives back the same pointer and closes the gap, leaving nine drums. From here the
  // caller owns the drum, until insert hands it back.
  EXPECT_EQ(snare, list.detach(1));
  EXPECT_EQ(9, list.count());
  EXPECT_EQ(-1, list.indexOf(snare));
  EXPECT_STREQ("Snare Drum", snare->name.text());  // still alive
  EXPECT_TRUE(list.insert(9, snare));
  EXPECT_EQ(9, list.indexOf(snare));
  EXPECT_EQ(nullptr, list.detach(10));
  EXPECT_EQ(nullptr, list.detach(-1));
  EXPECT_EQ(nullptr, list.at(10));
  EXPECT_FALSE(list.remove(10));
  // The list holds ten drums again, so 10 would be the last valid insert position and 11 is
  // refused.
  EXPECT_FALSE(list.insert(11, snare));
  EXPECT_FALSE(list.append(nullptr));
  // This destroys the drum, so the pointer must not be used afterwards.
  EXPECT_TRUE(list.remove(9));
  EXPECT_EQ(9, list.count());
}

TEST(qocDrumList, SoundKindAndResetReachEveryDrum) {
  // Declared before the list, so it is destroyed after the drums that point to it.
  qocTestSound setting;
  qocDrumList list;
  EXPECT_TRUE(list.setSoundKind(2));
  for (int i = 0; i < list.count(); ++i) {
    EXPECT_EQ(2, list.at(i)->sound.kind);
    list.at(i)->sound.setActiveSetting(&setting);
  }
  EXPECT_TRUE(list.resetSounds());
  for (int i = 0; i < list.count(); ++i) {
    EXPECT_EQ(0, list.at(i)->sound.kind);
    EXPECT_EQ(nullptr, list.at(i)->sound.suSetting);
  }
}

TEST(qocDrumList, MissingSettingsAreDropped) {
  qocPartSoundList midiSettings;
  qocPartSoundList builtinSettings;
  // Append returns the pointer it was given, which serves below as the identity to look for; the
  // settings list keeps ownership.
  qocPartSound* kept = midiSettings.append(new qocPartSoundMidi());
  qocPartSound* keptSu = builtinSettings.append(new qocPartSoundSu());
  qocPartSoundMidi gone;
  qocPartSoundSu goneSu;
  qocDrumList list;
  // The two drums are crosswise: drum 0 has a listed MIDI setting and an unlisted built-in one,
  // drum 1 the reverse. Each slot must therefore be judged on its own, against its own list.
  list.at(0)->sound.midiSetting = kept;
  list.at(0)->sound.suSetting = &goneSu;
  list.at(1)->sound.midiSetting = &gone;
  list.at(1)->sound.suSetting = keptSu;
  EXPECT_TRUE(list.dropMissingSounds(&midiSettings, &builtinSettings));
  EXPECT_EQ(kept, list.at(0)->sound.midiSetting);
  EXPECT_EQ(nullptr, list.at(0)->sound.suSetting);
  EXPECT_EQ(nullptr, list.at(1)->sound.midiSetting);
  EXPECT_EQ(keptSu, list.at(1)->sound.suSetting);
  // A missing list holds nothing.
  list.dropMissingSounds(nullptr, &builtinSettings);
  // The setting still exists in midiSettings, but with no list passed for that slot it counts as
  // missing.
  EXPECT_EQ(nullptr, list.at(0)->sound.midiSetting);
  EXPECT_EQ(keptSu, list.at(1)->sound.suSetting);
}

TEST(qocDrumList, UsableDrumsAndSetupNeed) {
  qocPartSoundMidi midi;
  qocPartSoundSu builtin;
  qocDrumList list;
  EXPECT_EQ(0, list.countUsable());
  EXPECT_FALSE(list.anyNeedsSetup());
  // The kind comes before the setting, because setActiveSetting stores into the slot that the kind
  // selects.
  list.at(0)->sound.setKind(2);
  list.at(0)->sound.setActiveSetting(&builtin);
  list.at(1)->sound.setKind(1);
  list.at(1)->sound.setActiveSetting(&midi);
  EXPECT_EQ(0, list.countUsable());  // neither is ready
  builtin.ready = 1;
  EXPECT_EQ(1, list.countUsable());
  EXPECT_FALSE(list.anyNeedsSetup());  // the built-in source needs none
  midi.ready = 1;
  EXPECT_EQ(2, list.countUsable());
  EXPECT_TRUE(list.anyNeedsSetup());
  list.at(1)->sound.setKind(2);  // the MIDI setting is no longer active
  EXPECT_FALSE(list.anyNeedsSetup());
}

// A module leaving the rack: every drum playing through it loses it, drums
// on other modules keep theirs, and a MIDI setting that is not the drum's
// active one is not asked.
TEST(qocDrumList, ModuleNameReachesEveryDrumsActiveSetting) {
  qocPartSoundMidi first;
  qocPartSoundMidi second;
  qocPartSoundMidi elsewhere;
  qocPartSoundMidi inactive;
  first.moduleRef.name = "SC-88";
  first.moduleRef.port = 1;
  first.moduleRef.channel = 9;
  second.moduleRef.name = "SC-88";
  second.moduleRef.channel = 10;
  elsewhere.moduleRef.name = "JV-1010";
  elsewhere.moduleRef.port = 1;
  inactive.moduleRef.name = "SC-88";
  inactive.moduleRef.port = 1;
  first.ready = second.ready = elsewhere.ready = inactive.ready = 1;
  qocDrumList list;  // the drums without a setting are asked too
  // The affected drums, 0 and 5, are not neighbours and have an unaffected one between them, so
  // stopping at the first match would be noticed.
  qocDrumDef* drums[] = {list.at(0), list.at(5), list.at(2)};
  qocPartSoundMidi* settings[] = {&first, &second, &elsewhere};
  for (int i = 0; i < 3; ++i) {
    drums[i]->sound.setKind(1);
    drums[i]->sound.setActiveSetting(settings[i]);
  }
  list.at(3)->sound.setKind(2);
  list.at(3)->sound.midiSetting = &inactive;
  // Drum 3 is not counted although its MIDI setting is ready: its kind is 2 and its built-in slot
  // is empty.
  EXPECT_EQ(3, list.countUsable());

  // Takes the name of the module that is leaving. A matching active setting loses its name, port
  // and ready mark, but keeps its channel.
  EXPECT_TRUE(list.setSoundName("SC-88"));
  for (qocPartSoundMidi* gone : {&first, &second}) {
    EXPECT_STREQ("", gone->moduleRef.name.text());
    EXPECT_EQ(0, gone->moduleRef.port);
    EXPECT_EQ(0, gone->ready);
  }
  EXPECT_EQ(9, first.moduleRef.channel);  // the channel stays
  EXPECT_EQ(10, second.moduleRef.channel);
  EXPECT_EQ(&first, list.at(0)->sound.midiSetting);  // the drum keeps its setting
  EXPECT_STREQ("JV-1010", elsewhere.moduleRef.name.text());
  EXPECT_EQ(1, elsewhere.moduleRef.port);
  EXPECT_STREQ("SC-88", inactive.moduleRef.name.text());
  EXPECT_EQ(1, inactive.ready);
  // Two of the three usable drums lost their ready mark; only the one on the other module is left.
  EXPECT_EQ(1, list.countUsable());
}

TEST(qocDrumList, RefreshResolvesEveryDrumsVariation) {
  // "normal" is at index 1 on purpose: drums with no variation chosen must resolve to 1, not
  // simply to the first slot.
  const char* const variations[] = {"rim", "normal", nullptr};
  qocTestSound setting(2, variations);
  qocDrumList list;
  for (int i = 0; i < list.count(); ++i) {
    list.at(i)->sound.setKind(2);
    list.at(i)->sound.setActiveSetting(&setting);
  }
  // Written straight to the field, so working out the index is left to refreshAll.
  list.at(0)->variationNameValue = "rim";
  EXPECT_TRUE(list.refreshAll());
  EXPECT_EQ(0, list.at(0)->variationIndex());
  for (int i = 1; i < list.count(); ++i) EXPECT_EQ(1, list.at(i)->variationIndex());
}

}  // namespace
