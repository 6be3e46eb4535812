#include <gtest/gtest.h>

#include "qocModuleInstRef.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"

namespace {

TEST(qocPartSoundList, GetAndDeleteOutsideTheListAnswerNothing) {
  qocPartSoundList list;
  list.newMidi("GS", 0, 0);
  EXPECT_EQ(list.get(-1), nullptr);
  EXPECT_EQ(list.get(1), nullptr);
  EXPECT_FALSE(list.deleteAt(1));
  EXPECT_EQ(list.count(), 1);
  EXPECT_TRUE(list.deleteAt(0));
  EXPECT_EQ(list.count(), 0);
}

TEST(qocPartSoundList, FindMidiTakesTheFirstOnTheSameChannelAndSkipsBuiltins) {
  qocPartSoundList list;
  list.newSu();
  qocPartSound* first = list.newMidi("GS", 1, 3);
  list.newMidi("GS", 1, 3);
  qocModuleInstRef ref;
  ref.name = "GS";
  ref.port = 1;
  ref.channel = 3;
  EXPECT_EQ(list.findMidi(ref), first);
  ref.channel = 4;
  EXPECT_EQ(list.findMidi(ref), nullptr);
}

TEST(qocPartSoundList, AssignMakesCopiesAndRenumberSetsIndices) {
  qocPartSoundList source;
  source.newMidi("A", 0, 0);
  source.newSu();
  source.newMidi("B", 0, 1);
  qocPartSoundList target;
  qocPartSound* old = target.newSu();
  (void)old;
  ASSERT_TRUE(target.assign(source));
  ASSERT_EQ(target.count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(target.get(i), source.get(i));
    EXPECT_EQ(target.get(i)->kind, source.get(i)->kind);
  }
  EXPECT_EQ(static_cast<qocPartSoundMidi*>(target.get(2))->moduleRef.name, "B");
  target.renumber();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(target.get(i)->listIndex, i);
}

TEST(qocPartSoundList, PlayAndSoloDecideWhichMidiSettingsAreEnabled) {
  qocPartSoundList list;
  qocPartSoundMidi* a = static_cast<qocPartSoundMidi*>(list.newMidi("GS", 0, 0));
  qocPartSoundMidi* b = static_cast<qocPartSoundMidi*>(list.newMidi("GS", 0, 1));
  b->setCommon(1, 0);
  list.applyPlayAndSolo(false);
  EXPECT_TRUE(a->isEnabled());
  EXPECT_FALSE(b->isEnabled());
  b->setCommon(2, 1);
  list.applyPlayAndSolo(false);
  EXPECT_FALSE(a->isEnabled());
  EXPECT_TRUE(b->isEnabled());
}

TEST(qocPartSound, CommonValuesAreClampedToTheirCodes) {
  qocPartSoundSu setting;
  struct Case {
    int code;
    int value;
    int stored;
  } cases[] = {{1, 5, 1}, {2, -1, 0}, {3, 60, 48}, {3, -60, -48}, {4, 101, 100},
               {6, -200, -127}, {7, 128, 127}, {8, 5, 1}};
  for (const Case& c : cases) {
    setting.setCommon(c.code, c.value);
    EXPECT_EQ(setting.common(c.code), c.stored) << "code " << c.code;
  }
}

TEST(qocPartSoundRef, NewReferenceHasNoActiveSetting) {
  qocPartSoundRef ref;
  EXPECT_EQ(ref.activeSetting(), nullptr);
  EXPECT_FALSE(ref.isReady());
  EXPECT_FALSE(ref.activate());
  EXPECT_FALSE(ref.isAssigned());
}

TEST(qocPartSoundRef, ActiveSettingFollowsTheKind) {
  qocPartSoundMidi midi;
  qocPartSoundSu su;
  qocPartSoundRef ref;
  ref.midiSetting = &midi;
  ref.setKind(2);
  EXPECT_EQ(ref.activeSetting(), nullptr);
  ref.suSetting = &su;
  EXPECT_EQ(ref.activeSetting(), &su);
  ref.setKind(1);
  EXPECT_EQ(ref.activeSetting(), &midi);
  ref.setKind(3);
  EXPECT_EQ(ref.activeSetting(), nullptr);
  EXPECT_EQ(ref.midiSetting, &midi);
}

TEST(qocPartSoundRef, ForgetSettingClearsBothKindsAndKeepsTheKind) {
  qocPartSoundMidi midi;
  qocPartSoundRef ref;
  ref.setKind(1);
  ref.midiSetting = &midi;
  ref.suSetting = &midi;
  ref.forgetSetting(&midi);
  EXPECT_EQ(ref.midiSetting, nullptr);
  EXPECT_EQ(ref.suSetting, nullptr);
  EXPECT_EQ(ref.kind, 1);
}

TEST(qocModuleInstRef, EqualNeedsNamePortAndChannel) {
  qocModuleInstRef a;
  qocModuleInstRef b;
  a.name = "GS";
  b.name = "GS";
  a.port = b.port = 1;
  a.channel = 3;
  b.channel = 4;
  EXPECT_FALSE(a.equals(b));
  b.channel = 3;
  EXPECT_TRUE(a.equals(b));
  b.name = "XG";
  EXPECT_FALSE(a.equals(b));
  qocModuleInstRef empty;
  empty.port = 2;
  EXPECT_FALSE(empty.isSet());
}

}  // namespace
