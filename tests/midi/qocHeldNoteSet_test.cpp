/*
 * Exercises a set that holds one record for each key now down, with its press count and latest
 * velocity. A repeated press raises the count instead of adding a record; a release lowers it, and
 * the record goes when the count reaches zero. Copying is checked on one thread first, then while
 * a second thread changes the source.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "qocHeldNote.h"
#include "qocHeldNoteSet.h"

namespace {

std::vector<int> keysOf(qocHeldNoteSet& set) {
  std::vector<int> keys;
  for (int i = 0; i < set.count(); ++i) keys.push_back(set.note(i));
  return keys;
}

// Each step presses (velocity > 0) or releases (velocity 0) a key; the set
// is then checked in order, with each record's press count and velocity.
TEST(qocHeldNoteSet, KeepsEachKeyOnceWithItsPressesAndLatestVelocity) {
  struct Step {
    int key;
    int velocity;  // 0: release
    bool answer;
    std::vector<int> keys;
  };
  // Key 64 is pressed twice, so its first release only lowers the count and the second removes it.
  // Keys 128 and -1 are answered with true yet add nothing, while releasing a key that is not held
  // answers false.
  const Step steps[] = {
      {60, 90, true, {60}},
      {64, 80, true, {60, 64}},
      {67, 70, true, {60, 64, 67}},
      // The last record takes the freed place.
      {60, 0, true, {67, 64}},
      {64, 100, true, {67, 64}},
      {64, 0, true, {67, 64}},
      {70, 0, false, {67, 64}},
      {128, 50, true, {67, 64}},
      {-1, 50, true, {67, 64}},
      {67, 0, true, {64}},
      {64, 0, true, {}},
      {64, 0, false, {}},
  };
  qocHeldNoteSet set;
  int index = 0;
  for (const Step& s : steps) {
    bool answer = s.velocity > 0 ? set.press(s.key, s.velocity) : set.release(s.key);
    EXPECT_EQ(answer, s.answer) << index;
    EXPECT_EQ(keysOf(set), s.keys) << index;
    ++index;
  }
  set.press(64, 30);
  set.press(64, 110);
  qocHeldNote* held = set.find(64);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->pressCount, 2);
  EXPECT_EQ(held->velocity, 110);
  EXPECT_EQ(set.indexOf(64), 0);
  EXPECT_EQ(set.indexOf(65), -1);
  EXPECT_EQ(set.find(65), nullptr);
  EXPECT_TRUE(set.clear());
  EXPECT_EQ(set.count(), 0);
}

TEST(qocHeldNoteSet, ACopyHasEveryRecordInOrder) {
  qocHeldNoteSet keys;
  keys.press(72, 40);
  keys.press(60, 90);
  keys.press(60, 91);
  qocHeldNoteSet copy;
  // This record must be gone afterwards: a copy replaces what was there and does not merge.
  copy.press(50, 1);
  ASSERT_TRUE(copy.copyFrom(keys));
  ASSERT_EQ(keysOf(copy), (std::vector<int>{72, 60}));
  EXPECT_NE(copy.at(1), keys.at(1));
  EXPECT_EQ(copy.at(1)->pressCount, 2);
  EXPECT_EQ(copy.at(1)->velocity, 91);
  EXPECT_EQ(copy.at(0)->velocity, 40);
  EXPECT_TRUE(copy.copyFrom(copy));
  EXPECT_EQ(copy.count(), 2);

  qocHeldNote record;
  EXPECT_EQ(record.key, 60);
  EXPECT_EQ(record.pressCount, 0);
  qocHeldNote* clone = copy.at(0)->clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->key, 72);
  EXPECT_EQ(clone->velocity, 40);
  EXPECT_EQ(clone->pressCount, 1);
  // The clone belongs to the caller, not to the set.
  delete clone;
}

TEST(qocHeldNoteSet, ACopyIsWholeWhileTheOtherThreadPresses) {
  qocHeldNoteSet keys;
  qocHeldNoteSet copy;
  std::thread player([&] {
    for (int round = 0; round < 2000; ++round) {
      for (int n = 60; n < 64; ++n) keys.press(n, 100);
      for (int n = 63; n >= 60; --n) keys.release(n);
    }
  });
  // Only this thread touches copy, so its records can be read while the player runs; keys is
  // shared and is reached here through copyFrom alone.
  for (int i = 0; i < 2000; ++i) {
    ASSERT_TRUE(copy.copyFrom(keys));
    // Releases run from the last key down, so every copy is a run of
    // consecutive keys from 60, each pressed once.
    for (int k = 0; k < copy.count(); ++k) {
      EXPECT_EQ(copy.note(k), 60 + k);
      EXPECT_EQ(copy.at(k)->pressCount, 1);
    }
  }
  // Each round releases all four keys, so after the join the last copy must be empty.
  player.join();
  EXPECT_TRUE(copy.copyFrom(keys));
  EXPECT_EQ(copy.count(), 0);
}

}  // namespace
