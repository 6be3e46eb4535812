/*
 * Checks the channel between a part's performer and its sound setting: it turns control kinds into
 * the setting's parameter numbers, limits velocities, and refuses notes while it has no setting.
 * Most tests bind a channel to a recording setting, call it, and compare the setting's text log,
 * where both the entries and their order must match. Setting kind 1 takes notes and controls at
 * once, kind 2 takes them with a frame, and each refuses the other's calls. A channel reads some
 * things only when it is bound, so a test that changes those binds again.
 */
#include <gtest/gtest.h>

#include <string>

#include "qocDrumDef.h"
#include "qocPartChannel.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPartSoundRef.h"
#include "qocPlayTestRig.h"
#include "qocVariation.h"

namespace {

// A normal part playing through a recording setting of the given kind,
// with its performer and main channel bound.
struct BoundChannel {
  explicit BoundChannel(int settingKind) : sound(settingKind) {
    // The channel reaches its setting through the part's sound reference, so the kind and the
    // active setting must be in place before bindToPart.
    part.soundRef()->setKind(settingKind);
    part.soundRef()->setActiveSetting(&sound);
    performer.kind = 2;
    channel.bindToPart(qoStr("Violin"), &performer, &part);
  }
  // The channel is declared last and so is destroyed first, while the part, setting and performer
  // it was bound to still exist.
  qocPartNormal part;
  qocRecordingSound sound;
  qocPartPerformer performer;
  qocPartChannel channel;
  qocCallLog& log() { return sound.ownLog; }
};

// With no setting bound, release succeeds because nothing sounds, while noteOn is refused. A fixed
// key of -1 means there is none, since 0 is a valid key.
TEST(qocPartChannelTest, NewChannel) {
  qocPartChannel channel;
  EXPECT_EQ(channel.enabled, 0);
  EXPECT_EQ(channel.modulationSwitch, 1);
  EXPECT_EQ(channel.velocityAdjust, 0);
  EXPECT_EQ(channel.crescendoAdjust, 0);
  EXPECT_EQ(channel.settingId(), nullptr);
  EXPECT_FALSE(channel.canSound());
  EXPECT_EQ(channel.fixedKey(), -1);
  EXPECT_TRUE(channel.release());
  EXPECT_FALSE(channel.noteOn(60, 100));
  for (int k = 0; k <= 50; ++k) EXPECT_EQ(channel.storedFlags[k], 0);
}

// Kinds map to the setting's parameters 1..40; 0..10 and 23 have none.
TEST(qocPartChannelTest, ParameterOfEveryKind) {
  qocPartChannel channel;
  // The zeros stay for the kinds without a parameter, 0 to 10 and 23. The runs are plain offsets:
  // kind 17 gives 17 - 9 = 8, kind 24 gives 14, kind 50 gives 40. Kinds 28 to 34 follow no single
  // offset, and 33 and 34 even run backwards (22, then 21), so they are written one by one.
  int expected[51] = {};
  for (int k = 11; k <= 22; ++k) expected[k] = k - 9;
  for (int k = 24; k <= 27; ++k) expected[k] = k - 10;
  expected[28] = 23;
  expected[29] = 24;
  expected[30] = 18;
  expected[31] = 19;
  expected[32] = 20;
  expected[33] = 22;
  expected[34] = 21;
  for (int k = 35; k <= 50; ++k) expected[k] = k - 10;
  for (int k = 0; k <= 50; ++k) EXPECT_EQ(channel.parameterOf(k), expected[k]) << k;
  EXPECT_EQ(channel.parameterOf(51), 0);
  EXPECT_EQ(channel.parameterOf(-1), 0);
}

// Two ranges are at work: stored controls are indexed by kind, 0 to 50, and change marks by
// parameter, 0 to 40. Writing outside them returns false; reading a mark outside them gives 0.
TEST(qocPartChannelTest, RefusedIndexesAndKinds) {
  qocPartChannel channel;
  EXPECT_FALSE(channel.storeControl(51, 1));
  EXPECT_FALSE(channel.storeControl(-1, 1));
  EXPECT_TRUE(channel.storeControl(50, 1));
  EXPECT_FALSE(channel.setParameterChanged(41, 1));
  EXPECT_FALSE(channel.setParameterChanged(-1, 1));
  EXPECT_TRUE(channel.setParameterChanged(40, 1));
  EXPECT_EQ(channel.parameterChanged(40), 1);
  EXPECT_EQ(channel.parameterChanged(41), 0);
}

// Binding takes the destination the setting reports; the channel sounds
// only for a playable part and a ready, enabled setting.
TEST(qocPartChannelTest, BindingToThePart) {
  BoundChannel bound(1);
  qocPartChannel& channel = bound.channel;
  EXPECT_EQ(channel.name, qoStr("Violin"));
  EXPECT_EQ(channel.moduleName, qoStr("SC-88"));
  EXPECT_EQ(channel.portNumber, 1);
  EXPECT_EQ(channel.midiChannel, 9);
  EXPECT_EQ(channel.enabled, 1);
  EXPECT_EQ(channel.settingId(), &bound.sound);
  EXPECT_EQ(channel.performer, &bound.performer);
  EXPECT_TRUE(channel.canSound());
  EXPECT_EQ(channel.soundName(), qoStr("Piano"));

  bound.sound.variation = 3;
  channel.bindToPart(qoStr("Violin"), &bound.performer, &bound.part);
  EXPECT_EQ(bound.performer.mainVariation, 3);
  // A disabled setting also takes its variation away: binding writes 0 to the performer although
  // the setting still holds 3.
  bound.sound.enabledFlag = false;
  channel.bindToPart(qoStr("Violin"), &bound.performer, &bound.part);
  EXPECT_EQ(channel.enabled, 0);
  EXPECT_EQ(bound.performer.mainVariation, 0);
  // The setting is enabled again so that only the part's sound flag can be what turns the channel
  // off.
  bound.sound.enabledFlag = true;
  bound.part.setSoundFlag(0);
  channel.bindToPart(qoStr("Violin"), &bound.performer, &bound.part);
  EXPECT_EQ(channel.enabled, 0);
  EXPECT_FALSE(channel.canSound());
}

// The playing settings are the setting's common values.
TEST(qocPartChannelTest, PlayingSettings) {
  // The values are set after binding and still show, so the channel asks the setting for them at
  // each call and keeps no copy.
  BoundChannel bound(1);
  bound.sound.setCommon(3, -12);
  bound.sound.setCommon(4, 30);
  bound.sound.setCommon(5, 40);
  bound.sound.setCommon(6, -20);
  bound.sound.setCommon(7, 64);
  qocPartChannel& channel = bound.channel;
  EXPECT_EQ(channel.transposition(), -12);
  EXPECT_EQ(channel.timingSpreadSetting(), 30);
  EXPECT_EQ(channel.velocitySpreadSetting(), 40);
  EXPECT_EQ(channel.velocityOffset(), -20);
  EXPECT_EQ(channel.releaseVelocityOffset(), 64);
  EXPECT_EQ(channel.settingParameter(1), 1);
  EXPECT_EQ(channel.settingParameter(8), 1);
}

// Kinds 10 and 23 have no parameter; their values stay in the channel and the log stays empty. The
// false from applyControl therefore does not mean the value was lost: crescendoAdjust is 30
// afterwards.
TEST(qocPartChannelTest, CrescendoIsSentTrueButAppliedFalse) {
  BoundChannel bound(1);
  EXPECT_TRUE(bound.channel.sendControl(10, 20));
  EXPECT_EQ(bound.channel.crescendoAdjust, 20);
  EXPECT_FALSE(bound.channel.applyControl(10, 30));
  EXPECT_EQ(bound.channel.crescendoAdjust, 30);
  EXPECT_TRUE(bound.channel.sendControl(23, 0));
  EXPECT_EQ(bound.channel.modulationSwitch, 0);
  EXPECT_TRUE(bound.log().empty());
}

// Kind 17 is parameter 8, so lastApplied is indexed by 17 and parameterChanged by 8. The second
// call finds 100 already applied, sends nothing and returns false.
TEST(qocPartChannelTest, ApplyControlSetsOnlyChanges) {
  BoundChannel bound(1);
  EXPECT_TRUE(bound.channel.applyControl(17, 100));
  EXPECT_EQ(bound.channel.parameterChanged(8), 1);
  EXPECT_EQ(bound.channel.lastApplied[17], 100);
  EXPECT_FALSE(bound.channel.applyControl(17, 100));
  EXPECT_EQ(bound.log(), (qocCallLog{"sendParamRaw 8 100 0"}));
  // Kinds 0..10 and 23 never reach the setting.
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 23}) EXPECT_FALSE(bound.channel.applyControl(kind, 5));
  EXPECT_EQ(bound.log().size(), 1u);
}

// A note-on velocity is kept within 1 to 127, because in MIDI a note-on with velocity 0 means
// note-off; a release velocity may go down to 0. So 0 becomes 1, 300 becomes 127 and -4 becomes 0.
// The timed calls keep the same upper limit.
TEST(qocPartChannelTest, NoteVelocitiesAreLimitedAndKindChecked) {
  BoundChannel midi(1);
  EXPECT_TRUE(midi.channel.noteOn(60, 0));
  EXPECT_TRUE(midi.channel.noteOff(60, 200));
  EXPECT_TRUE(midi.channel.noteOn(61, 300));
  EXPECT_TRUE(midi.channel.noteOff(61, -4));
  EXPECT_FALSE(midi.channel.noteOnAt(10, 1, 60, 100, 0));
  EXPECT_EQ(midi.log(), (qocCallLog{"noteOn 60 1", "noteOff 60 127", "noteOn 61 127", "noteOff 61 0"}));

  BoundChannel builtin(2);
  EXPECT_FALSE(builtin.channel.noteOn(60, 100));
  EXPECT_FALSE(builtin.channel.noteOff(60, 100));
  EXPECT_TRUE(builtin.channel.noteOnAt(441, 3, 60, 0, 2));
  EXPECT_TRUE(builtin.channel.noteOffAt(882, 3, 60, 300));
  EXPECT_EQ(builtin.log(), (qocCallLog{"postNoteOn 441 3 60 1 2", "postNoteOff 882 3 60 127"}));
}

// A drum definition plays its own key: the channel's key is not used.
TEST(qocPartChannelTest, DrumPlaysWithoutTheKey) {
  // Key 60 is asked for, but the log shows 38, the fixed key of the drum's own setting.
  qocPartDrum part;
  qocRecordingSound sound(1);
  sound.setFixedKey(38);
  qocDrumDef drum;
  drum.sound.setKind(1);
  drum.sound.setActiveSetting(&sound);
  qocPartPerformer performer;
  performer.kind = 3;
  qocPartChannel channel;
  channel.bindToDrum(qoStr("Snare"), &performer, &part, &drum);
  EXPECT_EQ(channel.drum, &drum);
  EXPECT_TRUE(channel.noteOn(60, 90));
  EXPECT_EQ(sound.ownLog, (qocCallLog{"noteOnVariation 38 90 0"}));
  EXPECT_FALSE(channel.transposes());
  // Clearing the flag silences the channel without a new binding.
  drum.flagA = 0;
  EXPECT_FALSE(channel.canSound());
}

// The variation's own setting replaces the part's, and with no fixed key there the asked key 64
// goes through unchanged.
TEST(qocPartChannelTest, VariationPlaysTheKey) {
  BoundChannel bound(1);
  qocRecordingSound other(1);
  qocVariation variation;
  variation.sound.setKind(1);
  variation.sound.setActiveSetting(&other);
  bound.channel.bindToVariation(qoStr("pizz."), &bound.performer, &bound.part, &variation);
  EXPECT_EQ(bound.channel.settingId(), &other);
  EXPECT_TRUE(bound.channel.noteOn(64, 70));
  EXPECT_EQ(other.ownLog, (qocCallLog{"noteOnVariation 64 70 0"}));
  variation.enabled = 0;
  EXPECT_FALSE(bound.channel.canSound());
}

// A stored control is sent again on every resend until the store is
// cleared: now for a MIDI setting, at the frame for a built-in one.
TEST(qocPartChannelTest, StoredControlsAreResent) {
  // Resending does not use up the stored value, so two resends log two entries. Kind 10 has no
  // parameter, so its resend lands in crescendoAdjust instead of the log.
  BoundChannel midi(1);
  EXPECT_FALSE(midi.channel.resendControl(17));
  EXPECT_TRUE(midi.channel.storeControl(17, 90));
  EXPECT_TRUE(midi.channel.resendControl(17));
  EXPECT_TRUE(midi.channel.resendControl(17));
  EXPECT_FALSE(midi.channel.resendControlAt(100, 17));
  EXPECT_TRUE(midi.channel.clearStoredControls());
  EXPECT_FALSE(midi.channel.resendControl(17));
  EXPECT_EQ(midi.log(), (qocCallLog{"setParamValue 8 90", "setParamValue 8 90"}));
  EXPECT_TRUE(midi.channel.storeControl(10, 12));
  EXPECT_TRUE(midi.channel.resendControl(10));
  EXPECT_EQ(midi.channel.crescendoAdjust, 12);

  // Kind 16 goes out as parameter 7 and kind 24 as 14. sendControlAt needs nothing stored
  // beforehand.
  BoundChannel builtin(2);
  builtin.channel.storeControl(16, -30);
  EXPECT_FALSE(builtin.channel.resendControl(16));
  EXPECT_TRUE(builtin.channel.resendControlAt(2205, 16));
  EXPECT_TRUE(builtin.channel.sendControlAt(4410, 24, 5));
  EXPECT_FALSE(builtin.channel.sendControl(24, 5));
  EXPECT_EQ(builtin.log(), (qocCallLog{"postParam 2205 7 -30", "postParam 4410 14 5"}));
}

// The fixed key is cleared before the performer's kind becomes 3, so each condition is shown to
// block transposing by itself.
TEST(qocPartChannelTest, TransposesOnlyANormalPartWithoutFixedKey) {
  BoundChannel bound(1);
  EXPECT_TRUE(bound.channel.transposes());
  bound.sound.setFixedKey(42);
  EXPECT_EQ(bound.channel.fixedKey(), 42);
  EXPECT_FALSE(bound.channel.transposes());
  bound.sound.clearFixedKey();
  bound.performer.kind = 3;
  EXPECT_FALSE(bound.channel.transposes());
}

// Held parameters (bend, hold, sostenuto, soft, freeze) that are not 0
// are sent as 0; saved values are restored where they differ.
TEST(qocPartChannelTest, HeldParameters) {
  // Saving comes before the reset because the restore takes its values from savedParameters. The
  // log is emptied in between so that the second comparison sees the restore alone.
  BoundChannel bound(1);
  bound.sound.params[13] = 8192;
  bound.sound.params[19] = 127;
  EXPECT_TRUE(bound.channel.saveParameters());
  EXPECT_EQ(bound.channel.savedParameters[13], 8192);
  EXPECT_TRUE(bound.channel.resetHeldControls());
  EXPECT_EQ(bound.log(), (qocCallLog{"setParamValue 13 0", "setParamValue 19 0"}));
  bound.log().clear();
  EXPECT_TRUE(bound.channel.restoreHeldParameters());
  EXPECT_EQ(bound.log(), (qocCallLog{"setParamValue 13 8192", "setParamValue 19 127"}));
}

// Kind 17 is read from the setting's parameter 8, kinds 10 and 23 from the channel's own fields,
// and kind 5, which has neither, gives 0.
TEST(qocPartChannelTest, ControlValuesAndRanges) {
  BoundChannel bound(1);
  bound.sound.params[8] = 77;
  bound.channel.crescendoAdjust = -6;
  EXPECT_EQ(bound.channel.controlValue(17), 77);
  EXPECT_EQ(bound.channel.controlValue(10), -6);
  EXPECT_EQ(bound.channel.controlValue(23), 1);
  EXPECT_EQ(bound.channel.controlValue(5), 0);
  EXPECT_EQ(bound.channel.parameterInfoA(17), -8);
  EXPECT_EQ(bound.channel.parameterInfoB(17), 108);
  EXPECT_EQ(bound.channel.parameterInfoA(23), 0);
  // Loading fills lastApplied from the setting, so applying the 77 it already holds counts as no
  // change. Kind 23 has no parameter to load and stays 0 there, though its switch is 1.
  EXPECT_TRUE(bound.channel.loadCurrentParameters());
  EXPECT_EQ(bound.channel.lastApplied[17], 77);
  EXPECT_EQ(bound.channel.lastApplied[23], 0);
  EXPECT_FALSE(bound.channel.applyControl(17, 77));
}

// Detaching first has the setting release its notes, then lets go of it, so later notes and
// resends are refused. The performer pointer is kept.
TEST(qocPartChannelTest, DetachUnbindsEverything) {
  BoundChannel bound(1);
  qocFakeModuleRack rack;
  bound.sound.slot = rack.slot;
  EXPECT_EQ(bound.channel.activeModule(), rack.slot);
  EXPECT_TRUE(bound.channel.detach());
  EXPECT_EQ(bound.log(), (qocCallLog{"releaseAll"}));
  EXPECT_EQ(bound.channel.activeModule(), nullptr);
  EXPECT_FALSE(bound.channel.canSound());
  EXPECT_FALSE(bound.channel.noteOn(60, 100));
  EXPECT_FALSE(bound.channel.noteOff(60, 100));
  EXPECT_FALSE(bound.channel.noteOnAt(0, 1, 60, 100, 0));
  EXPECT_FALSE(bound.channel.noteOffAt(0, 1, 60, 100));
  EXPECT_FALSE(bound.channel.resendControl(17));
  EXPECT_EQ(bound.channel.soundName(), qoStr(""));
  EXPECT_EQ(bound.channel.performer, &bound.performer);
}

}  // namespace
