#include <gtest/gtest.h>

#include <thread>

#include "qocHeldNoteSet.h"

namespace {

TEST(qocHeldNoteSet, KeepsEachHeldNoteOnceInPressOrder) {
  qocHeldNoteSet set;
  EXPECT_TRUE(set.press(64));
  EXPECT_TRUE(set.press(60));
  EXPECT_TRUE(set.press(64));
  EXPECT_TRUE(set.press(128));  // no MIDI note
  EXPECT_TRUE(set.press(-1));
  ASSERT_EQ(set.count(), 2);
  EXPECT_EQ(set.note(0), 64);
  EXPECT_EQ(set.note(1), 60);
  EXPECT_TRUE(set.release(64));
  EXPECT_TRUE(set.release(70));
  ASSERT_EQ(set.count(), 1);
  EXPECT_EQ(set.note(0), 60);
  EXPECT_TRUE(set.clear());
  EXPECT_EQ(set.count(), 0);
}

TEST(qocHeldNoteSet, ACopyIsWholeWhileTheOtherThreadPresses) {
  qocHeldNoteSet keys;
  qocHeldNoteSet copy;
  std::thread player([&] {
    for (int round = 0; round < 2000; ++round) {
      for (int n = 60; n < 64; ++n) keys.press(n);
      for (int n = 60; n < 64; ++n) keys.release(n);
    }
  });
  for (int i = 0; i < 2000; ++i) {
    ASSERT_TRUE(copy.copyFrom(keys));
    // Presses and releases run in order, so a copy is always a run of
    // consecutive notes.
    for (int k = 1; k < copy.count(); ++k) EXPECT_EQ(copy.note(k), copy.note(k - 1) + 1);
  }
  player.join();
  EXPECT_TRUE(copy.copyFrom(keys));
  EXPECT_EQ(copy.count(), 0);
}

}  // namespace
