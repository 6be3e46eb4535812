#include <gtest/gtest.h>

#include "qocLoopClock.h"
#include "qocPartSound.h"

namespace {

// The clock keeps the notes it is handed, in order, until it is full; a
// new rate rewinds it and forgets them.
TEST(qocLoopClockTest, KeepsHandedNotesUntilFull) {
  qocLoopClock clock;
  EXPECT_EQ(clock.rate, 44100.0);
  EXPECT_EQ(clock.tempo, 120.0);
  int destination = 0;
  EXPECT_TRUE(clock.noteOn(&destination, 60, 100));
  EXPECT_TRUE(clock.noteOffAt(&destination, 512, 60, 0));
  ASSERT_EQ(clock.noteCount, 2);
  EXPECT_TRUE(clock.notes[0].on);
  EXPECT_EQ(clock.notes[0].frame, -1);
  EXPECT_FALSE(clock.notes[1].on);
  EXPECT_EQ(clock.notes[1].frame, 512);
  for (int i = 2; i < qocLoopClock::noteCapacity; ++i) ASSERT_TRUE(clock.noteOnAt(&destination, i, 61, 90, 1));
  EXPECT_FALSE(clock.noteOn(&destination, 62, 100));
  EXPECT_EQ(clock.noteCount, qocLoopClock::noteCapacity);
  EXPECT_TRUE(clock.setSampleRate(48000.0));
  EXPECT_EQ(clock.rate, 48000.0);
  EXPECT_EQ(clock.noteCount, 0);
}

TEST(qocLoopClockTest, CopyReplacesTheEntries) {
  qocLoopClock pattern;
  qocLoopClockEntry* entry = new qocLoopClockEntry();
  qocPartSound output;
  entry->output = &output;
  pattern.addEntry(entry);
  qocLoopClock clock;
  clock.addEntry(new qocLoopClockEntry());
  clock.addEntry(new qocLoopClockEntry());
  EXPECT_TRUE(clock.copy(pattern));
  ASSERT_EQ(clock.patternCount(), 1);
  EXPECT_EQ(clock.entries.get(0)->output, entry->output);
  EXPECT_TRUE(clock.copy(clock));
  EXPECT_EQ(clock.patternCount(), 1);
  EXPECT_FALSE(clock.addEntry(nullptr));
  EXPECT_TRUE(clock.clear());
  EXPECT_EQ(clock.patternCount(), 0);
}

}  // namespace
