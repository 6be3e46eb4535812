/*
 * Tests the counters behind the pressed-key display. A key number is split into an octave and a
 * note, and each level keeps a total that moves only when a press or release is accepted. Counting
 * instead of flagging lets several sources hold one key.
 */
#include "suGuiwKeyState.h"

#include <gtest/gtest.h>

namespace {

TEST(suGuiwOctaveCount, BlackKeysAreStoredFirstThenWhiteKeys) {
  // The five black notes take slots 0 to 4 and the seven white ones 5 to 11: note 6 is the third
  // black key, slot 2, and note 7 the fifth white key, slot 5 + 4 = 9.
  const int slots[12] = {5, 0, 6, 1, 7, 8, 2, 9, 3, 10, 4, 11};
  for (int note = 0; note < 12; ++note) {
    suGuiwOctaveCount octave;
    EXPECT_EQ(suGuiwOctaveCount::slotOf(note), slots[note]) << note;
    ASSERT_TRUE(octave.press(note));
    for (int s = 0; s < 12; ++s) EXPECT_EQ(octave.counters[s], s == slots[note] ? 1 : 0);
    EXPECT_EQ(octave.total, 1);
  }
  for (int note : {-1, 12}) {
    suGuiwOctaveCount octave;
    EXPECT_EQ(suGuiwOctaveCount::slotOf(note), -1);
    EXPECT_FALSE(octave.press(note));
    EXPECT_FALSE(octave.release(note));
    EXPECT_EQ(octave.count(note), 0);
    EXPECT_EQ(octave.total, 0);
  }
}

// One-byte counters neither wrap past 255 nor go below 0.
TEST(suGuiwOctaveCount, CountersStopAtTheirLimits) {
  suGuiwOctaveCount octave;
  EXPECT_FALSE(octave.release(4));
  EXPECT_EQ(octave.total, 0);
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(octave.press(4));
  EXPECT_FALSE(octave.press(4));
  EXPECT_EQ(octave.count(4), 255);
  EXPECT_EQ(octave.total, 255);
  // The refused press was not remembered, so this release counts down from 255.
  EXPECT_TRUE(octave.release(4));
  EXPECT_EQ(octave.count(4), 254);
  EXPECT_TRUE(octave.clear());
  EXPECT_EQ(octave.count(4), 0);
  EXPECT_EQ(octave.total, 0);
}

TEST(suGuiwKeyState, AKeyPressedTwiceNeedsTwoReleases) {
  suGuiwKeyState keys;
  EXPECT_TRUE(keys.press(61));
  EXPECT_TRUE(keys.press(61));
  EXPECT_TRUE(keys.press(127));
  EXPECT_EQ(keys.total, 3);
  EXPECT_EQ(keys.count(61), 2);
  // 61 = 5 * 12 + 1 and 127 = 10 * 12 + 7.
  EXPECT_EQ(keys.octaves[5].count(1), 2);
  EXPECT_EQ(keys.octaves[10].count(7), 1);
  EXPECT_TRUE(keys.release(61));
  EXPECT_TRUE(keys.isMarked(61));
  EXPECT_TRUE(keys.release(61));
  EXPECT_FALSE(keys.isMarked(61));
  EXPECT_FALSE(keys.release(61));  // not held: the total stays right
  EXPECT_EQ(keys.total, 1);
  EXPECT_TRUE(keys.clear());
  EXPECT_FALSE(keys.isMarked(127));
  EXPECT_EQ(keys.total, 0);
}

TEST(suGuiwKeyState, KeysOutsideTheKeyboardAreRefused) {
  suGuiwKeyState keys;
  // 128 and 131 would be notes 8 and 11 of octave 10, so checking the octave alone would let them
  // in.
  for (int key : {-1, 128, 131, 1000}) {
    EXPECT_FALSE(keys.press(key)) << key;
    EXPECT_FALSE(keys.release(key)) << key;
    EXPECT_FALSE(keys.isMarked(key)) << key;
    EXPECT_EQ(keys.count(key), 0) << key;
  }
  EXPECT_EQ(keys.total, 0);
}

TEST(suGuiwKeyState, AnOctaveIsMarkedWhileOneOfItsKeysIs) {
  suGuiwKeyState keys;
  keys.press(24);
  keys.press(35);
  // 24 and 35 are the first and last keys of octave 2; octave numbers -1 and 11 simply answer
  // false.
  for (int o = -1; o <= 11; ++o) EXPECT_EQ(keys.octaveMarked(o), o == 2) << o;
  keys.release(24);
  EXPECT_TRUE(keys.octaveMarked(2));
  keys.release(35);
  EXPECT_FALSE(keys.octaveMarked(2));
}

}  // namespace
