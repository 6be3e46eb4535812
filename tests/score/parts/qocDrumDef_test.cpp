/*
 * Checks the description of one drum: its defaults, how it is filled from a kit entry or another
 * drum, how its variation name becomes an index, and what it plays. The index is a stored result
 * of looking the name up in the active setting, so it can lag behind until setVariationName or
 * refresh runs again. Notes go out through the active setting, which the sound's kind selects;
 * without one the drum plays nothing. Settings are pointed to and shared by copies, so the tests
 * declare them before the drums.
 */
#include <gtest/gtest.h>

#include "qocDrumDef.h"
#include "qocDrumKitEntry.h"
#include "qocTestSound.h"

namespace {

// Both lists end in a null pointer. "normal" sits at 2, not 0, so that falling back to it can be
// told from finding nothing.
const char* const kWithNormal[] = {"rim", "open", "normal", nullptr};
const char* const kWithoutNormal[] = {"rim", "open", nullptr};

// Leaves out the variation name, received note and sound, because reset keeps those and this check
// serves both a new and a reset drum.
void expectDefaultValues(const qocDrumDef& def) {
  EXPECT_EQ(1, def.flagA);
  EXPECT_STREQ("", def.name.text());
  EXPECT_EQ(0, def.row);
  EXPECT_EQ(3, def.head);
  EXPECT_EQ(-1, def.direction);
  EXPECT_EQ(0, def.ornament);
  EXPECT_EQ(1, def.ornamentSide);
  EXPECT_EQ(0, def.instrumentCode);
  EXPECT_EQ(1, def.flagB);
  EXPECT_EQ(0, def.variationIndex());
}

// A drum whose every value is off its default, sounding through setting.
void fill(qocDrumDef& def, qocPartSound* setting) {
  def.flagA = 0;
  def.name = "Rim";
  def.row = -2;
  def.head = 5;
  def.direction = 1;
  def.ornament = 2;
  def.ornamentSide = 2;
  def.instrumentCode = 137;
  // Written straight to the fields, so index 1 stands without a lookup in any setting.
  def.variationNameValue = "open";
  def.variationIndexValue = 1;
  def.flagB = 0;
  def.receivedNote.set(33);
  def.sound.setKind(2);
  def.sound.setActiveSetting(setting);
}

TEST(qocDrumDef, NewDrumHasTheDefaults) {
  qocDrumDef def;
  expectDefaultValues(def);
  EXPECT_STREQ("", def.variationName().text());
  EXPECT_EQ(0, def.receivedNote.noteSet);
  // An unset note still reads 69, so noteSet has to be asked before the value counts.
  EXPECT_EQ(69, def.receivedNote.note);
  EXPECT_EQ(nullptr, def.sound.activeSetting());
}

TEST(qocDrumDef, ResetKeepsSoundVariationNameAndReceivedNote) {
  qocTestSound setting;
  qocDrumDef def;
  fill(def, &setting);
  // Afterwards the index is 0 while the name is still "open"; the two can agree again only once
  // the name is resolved anew.
  EXPECT_TRUE(def.reset());
  expectDefaultValues(def);
  EXPECT_STREQ("open", def.variationName().text());
  EXPECT_EQ(33, def.receivedNote.note);
  EXPECT_EQ(&setting, def.sound.activeSetting());
}

TEST(qocDrumDef, BuiltFromAKitEntry) {
  qocDrumKitEntry entry("Snare Drum", -1, 2, -1, 1, 2, 142);
  entry.flag = 0;
  entry.variationName = "rim";
  entry.receivedNote.set(99);  // the drum takes the note from the code
  // Code 142 yields note 38, which wins over the 99 set on the entry.
  qocDrumDef def(entry);
  EXPECT_STREQ("Snare Drum", def.name.text());
  EXPECT_EQ(-1, def.row);
  EXPECT_EQ(2, def.head);
  EXPECT_EQ(-1, def.direction);
  EXPECT_EQ(1, def.ornament);
  EXPECT_EQ(2, def.ornamentSide);
  EXPECT_EQ(1, def.receivedNote.noteSet);
  EXPECT_EQ(38, def.receivedNote.note);
  // Flag B, instrument code and variation name keep their defaults.
  EXPECT_EQ(1, def.flagB);
  EXPECT_EQ(0, def.instrumentCode);
  EXPECT_STREQ("", def.variationName().text());

  qocDrumKitEntry piano("Piano", 0, 2, -1, 0, 1, 1);
  EXPECT_EQ(60, qocDrumDef(piano).receivedNote.note);
}

TEST(qocDrumDef, KitEntryOfASettingsRecordGivesItsWholeDescription) {
  qocDrumKitEntry entry("Snare Drum", -1, 2, 1, 1, 2, 142);
  entry.flag = 0;
  entry.variationName = "rim";
  entry.receivedNote.set(128);  // cleared: the drum gets an unset note too
  qocDrumDef def;
  // Unlike the constructor, this also takes over the flag, instrument code and variation name, and
  // it carries the note's unset state while the value still reads 38.
  EXPECT_TRUE(def.applyKitEntry(entry));
  EXPECT_STREQ("Snare Drum", def.name.text());
  EXPECT_EQ(-1, def.row);
  EXPECT_EQ(2, def.head);
  EXPECT_EQ(1, def.direction);
  EXPECT_EQ(1, def.ornament);
  EXPECT_EQ(2, def.ornamentSide);
  EXPECT_EQ(0, def.flagB);
  EXPECT_EQ(142, def.instrumentCode);
  EXPECT_STREQ("rim", def.variationName().text());
  EXPECT_EQ(0, def.receivedNote.noteSet);
  EXPECT_EQ(38, def.receivedNote.note);
}

TEST(qocDrumDef, CopyFromReplacesFlagAAndSound) {
  qocTestSound setting;
  qocDrumDef source;
  fill(source, &setting);
  qocDrumDef copy;
  EXPECT_TRUE(copy.copyFrom(source));
  EXPECT_EQ(0, copy.flagA);
  EXPECT_STREQ("Rim", copy.name.text());
  EXPECT_EQ(-2, copy.row);
  EXPECT_EQ(5, copy.head);
  EXPECT_EQ(1, copy.direction);
  EXPECT_EQ(2, copy.ornament);
  EXPECT_EQ(2, copy.ornamentSide);
  EXPECT_EQ(137, copy.instrumentCode);
  EXPECT_STREQ("open", copy.variationName().text());
  EXPECT_EQ(1, copy.variationIndex());
  EXPECT_EQ(0, copy.flagB);
  EXPECT_EQ(1, copy.receivedNote.noteSet);
  EXPECT_EQ(33, copy.receivedNote.note);
  EXPECT_EQ(2, copy.sound.kind);
  EXPECT_EQ(&setting, copy.sound.activeSetting());
}

TEST(qocDrumDef, CopySettingsKeepsFlagAAndSound) {
  qocTestSound setting;
  qocTestSound own;
  qocDrumDef source;
  fill(source, &setting);
  qocDrumDef target;
  // The target gets a different kind and setting from the source, so an overwrite of either would
  // show.
  target.sound.setKind(1);
  target.sound.setActiveSetting(&own);
  EXPECT_TRUE(target.copySettings(source));
  EXPECT_EQ(1, target.flagA);
  EXPECT_EQ(1, target.sound.kind);
  EXPECT_EQ(&own, target.sound.activeSetting());
  EXPECT_STREQ("Rim", target.name.text());
  EXPECT_EQ(137, target.instrumentCode);
  EXPECT_EQ(0, target.flagB);
  EXPECT_EQ(33, target.receivedNote.note);
  EXPECT_STREQ("open", target.variationName().text());
}

TEST(qocDrumDef, CloneIsANewDrumWithTheSameValues) {
  qocTestSound setting;
  qocDrumDef source;
  fill(source, &setting);
  // The clone is a new heap object the caller deletes; its sound points to the same setting.
  qocDrumDef* copy = source.clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_NE(&source, copy);
  EXPECT_EQ(0, copy->flagA);
  EXPECT_STREQ("Rim", copy->name.text());
  EXPECT_EQ(&setting, copy->sound.activeSetting());
  delete copy;
}

TEST(qocDrumDef, EffectiveVariationNameFallsBackToNormal) {
  qocDrumDef def;
  EXPECT_STREQ("normal", def.effectiveVariationName().text());
  // No setting is active, so the name is not resolved, yet it is stored.
  def.setVariationName("rim");
  EXPECT_STREQ("rim", def.effectiveVariationName().text());
  EXPECT_STREQ("rim", def.variationName().text());
}

TEST(qocDrumDef, VariationIsResolvedAgainstTheActiveSetting) {
  struct ResolveCase {
    const char* const* variations;
    const char* name;
    bool found;
    int index;
  };
  // Each case gives the variations, the name, whether it resolves and the index. "mute" is in
  // neither list: with "normal" present it succeeds at 2, without it the lookup fails at 0.
  const ResolveCase cases[] = {
      {kWithNormal, "open", true, 1},     {kWithNormal, "mute", true, 2},  // falls back to "normal"
      {kWithNormal, "", true, 2},         {kWithoutNormal, "rim", true, 0},
      {kWithoutNormal, "mute", false, 0}, {nullptr, "open", false, 0},
  };
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(c.name);
    qocTestSound setting(2, c.variations);
    qocDrumDef def;
    // The stale 7 shows that a failed lookup writes 0 instead of leaving the old index.
    def.variationIndexValue = 7;
    def.sound.setKind(2);
    def.sound.setActiveSetting(&setting);
    EXPECT_EQ(c.found, def.setVariationName(c.name));
    EXPECT_EQ(c.index, def.variationIndex());
    EXPECT_STREQ(c.name, def.variationName().text());
  }
}

TEST(qocDrumDef, WithoutActiveSettingTheVariationIndexIsZero) {
  qocTestSound setting(2, kWithNormal);
  qocDrumDef def;
  def.sound.setKind(1);  // the setting is held for the other kind
  def.sound.suSetting = &setting;
  def.variationIndexValue = 2;
  EXPECT_FALSE(def.setVariationName("open"));
  EXPECT_EQ(0, def.variationIndex());
  def.variationIndexValue = 2;
  EXPECT_FALSE(def.refresh());
  EXPECT_EQ(0, def.variationIndex());
  def.sound.setKind(2);
  // The name "open" was kept through the failed calls, so it is found at index 1 once the kind
  // makes the setting active.
  EXPECT_TRUE(def.refresh());
  EXPECT_EQ(1, def.variationIndex());
}

TEST(qocDrumDef, PlaysTheSettingsFixedKeyOr69) {
  qocTestSound setting;
  qocDrumDef def;
  def.receivedNote.set(40);  // selects the drum; never played
  def.sound.setKind(2);
  def.sound.setActiveSetting(&setting);
  EXPECT_EQ(69, def.soundNote());
  // The variation argument goes to the setting as given, not through variationIndex(), which is 0
  // here; the meter level is velocity / 127.
  EXPECT_TRUE(def.playOn(100, 2));
  EXPECT_STREQ("on", setting.last);
  EXPECT_EQ(69, setting.lastNote);
  EXPECT_EQ(100, setting.lastVelocity);
  EXPECT_EQ(2, setting.lastVariation);
  EXPECT_DOUBLE_EQ(100 / 127.0, def.meter.level);
  EXPECT_DOUBLE_EQ(1.0, def.meter.peak);

  setting.setFixedKey(38);
  EXPECT_EQ(38, def.soundNote());
  EXPECT_TRUE(def.playOff(64));
  EXPECT_STREQ("off", setting.last);
  EXPECT_EQ(38, setting.lastNote);
  EXPECT_EQ(64, setting.lastVelocity);

  // The caller passes no note: the drum supplies it, here 38 from the setting's fixed key, next to
  // the time, velocity and variation given.
  EXPECT_TRUE(def.playOnAt(480, 3, 90, 1));
  EXPECT_STREQ("post-on", setting.last);
  EXPECT_EQ(480, setting.lastTime);
  EXPECT_EQ(3, setting.lastA);
  EXPECT_EQ(38, setting.lastNote);
  EXPECT_EQ(90, setting.lastVelocity);
  EXPECT_EQ(1, setting.lastVariation);
  EXPECT_DOUBLE_EQ(90 / 127.0, def.meter.level);

  EXPECT_TRUE(def.playOffAt(960, 4, 10));
  EXPECT_STREQ("post-off", setting.last);
  EXPECT_EQ(960, setting.lastTime);
  EXPECT_EQ(4, setting.lastA);
  EXPECT_EQ(38, setting.lastNote);
  EXPECT_EQ(10, setting.lastVelocity);

  setting.setFixedKey(128);  // cleared again
  EXPECT_EQ(69, def.soundNote());
}

TEST(qocDrumDef, WithoutActiveSettingNothingPlays) {
  qocDrumDef def;
  EXPECT_EQ(69, def.soundNote());
  EXPECT_FALSE(def.playOn(100, 0));
  EXPECT_FALSE(def.playOff(100));
  EXPECT_FALSE(def.playOnAt(0, 0, 100, 0));
  EXPECT_FALSE(def.playOffAt(0, 0, 100));
  // Failed calls leave the meter alone, although soundNote still answers 69.
  EXPECT_DOUBLE_EQ(0.0, def.meter.level);
  EXPECT_DOUBLE_EQ(0.0, def.meter.peak);
}

}  // namespace
