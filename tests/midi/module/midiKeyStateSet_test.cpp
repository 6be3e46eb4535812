/*
 * Checks a counter of sounding keys that is split into one record per octave. A key goes to record
 * key / 12 and pitch class key % 12, and the set keeps a total beside the records' own. Ons and
 * offs are counted rather than stored as flags, so overlapping notes need as many offs as ons.
 */
#include <gtest/gtest.h>

#include "midiKeyStateSet.h"
#include "midiPitchClassCount.h"

namespace midiKeyStateSetTest {

TEST(midiKeyStateSet, StartsWithElevenEmptyOctaves) {
  midiKeyStateSet set;
  EXPECT_EQ(set.octaves.count(), 11);
  EXPECT_EQ(set.total, 0);
  for (int key = 0; key < 128; ++key) EXPECT_EQ(set.keyCount(key), 0) << key;
}

TEST(midiKeyStateSet, OverlappingOnsAreCounted) {
  midiKeyStateSet set;
  EXPECT_TRUE(set.keyOn(60));
  EXPECT_TRUE(set.keyOn(60));
  EXPECT_TRUE(set.keyOff(60));
  EXPECT_EQ(set.keyCount(60), 1);
  EXPECT_EQ(set.total, 1);
  EXPECT_EQ(set.keyCount(72), 0);
  EXPECT_EQ(set.keyCount(48), 0);
}

// Each key lands on its own pitch class counter of its own octave record
// (stored black keys first).
TEST(midiKeyStateSet, KeysReadTheirOctaveAndPitchClass) {
  struct Case {
    int key, octave, pitchClass, slot;
  } cases[] = {{61, 5, 1, 0}, {72, 6, 0, 5}, {0, 0, 0, 5}, {127, 10, 7, 9}, {70, 5, 10, 4}};
  // 61 is 5 * 12 + 1, so octave 5, class 1. The five black keys take slots 0 to 4 and the white
  // ones 5 to 11, which puts class 0 in slot 5 and class 7 in slot 9.
  for (const Case& c : cases) {
    midiKeyStateSet set;
    ASSERT_TRUE(set.keyOn(c.key));
    midiPitchClassCount* record = set.octaves.get(c.octave);
    EXPECT_EQ(record->countOf(c.pitchClass), 1) << c.key;
    EXPECT_EQ(record->counts[c.slot], 1) << c.key;
    EXPECT_EQ(set.keyCount(c.key), 1) << c.key;
    for (int other = 0; other < 128; ++other)
      if (other != c.key) {
        EXPECT_EQ(set.keyCount(other), 0) << c.key << " " << other;
      }
  }
}

TEST(midiKeyStateSet, KeysOutsideTheRangeAreRefused) {
  midiKeyStateSet set;
  // Eleven octaves have room for 132 keys, so 128 and 131 would find a record; the limit of 127
  // has to be tested separately.
  for (int key : {128, -1, 131, 1000}) {
    EXPECT_FALSE(set.keyOn(key)) << key;
    EXPECT_FALSE(set.keyOff(key)) << key;
    EXPECT_EQ(set.keyCount(key), 0) << key;
  }
  EXPECT_EQ(set.total, 0);
  for (int i = 0; i < set.octaves.count(); ++i) EXPECT_EQ(set.octaves.get(i)->total, 0);
}

TEST(midiKeyStateSet, ResetClearsCountersButKeepsTheTotal) {
  midiKeyStateSet set;
  set.keyOn(60);
  set.keyOn(61);
  set.keyOn(0);
  set.reset();
  // After a reset the set's total no longer equals the sum of its octave totals, so it can't tell
  // whether a key is sounding.
  EXPECT_EQ(set.total, 3);
  for (int key : {60, 61, 0}) EXPECT_EQ(set.keyCount(key), 0) << key;
  for (int i = 0; i < set.octaves.count(); ++i) EXPECT_EQ(set.octaves.get(i)->total, 0);
  EXPECT_EQ(set.octaves.count(), 11);
}

// An off without its on drives the counter below 0: the key reads as not
// sounding (counter not above 0) and the next on brings it back to 0.
TEST(midiKeyStateSet, AnOffWithoutItsOnGoesBelowZero) {
  midiKeyStateSet set;
  EXPECT_TRUE(set.keyOff(64));
  EXPECT_EQ(set.keyCount(64), -1);
  EXPECT_EQ(set.total, -1);
  set.keyOn(64);
  EXPECT_EQ(set.keyCount(64), 0);
}

TEST(midiKeyStateSet, WithoutOctavesNothingIsCounted) {
  midiKeyStateSet set;
  EXPECT_TRUE(set.clearOctaves());
  EXPECT_EQ(set.octaves.count(), 0);
  EXPECT_FALSE(set.keyOn(60));
  EXPECT_EQ(set.keyCount(60), 0);
  EXPECT_EQ(set.total, 0);
  // The added record becomes octave 0: key 5 is counted, while key 12 needs octave 1 and is
  // refused.
  ASSERT_NE(set.addOctave(), nullptr);
  EXPECT_TRUE(set.keyOn(5));
  EXPECT_FALSE(set.keyOn(12));
  EXPECT_EQ(set.keyCount(5), 1);
}

}  // namespace midiKeyStateSetTest
