#include <gtest/gtest.h>

#include "qocPerfEvent.h"
#include "qocPerfNoteMap.h"

namespace {

// Note ons and offs are found by serial; other events never are; a take
// moves the last event into the hole.
TEST(qocPerfNoteMapTest, FindsAndTakesBySerial) {
  qocPerfEventNoteOn on1, on2;
  qocPerfEventNoteOff off1;
  qocPerfEventControl control;
  on1.serial = 1;
  on2.serial = 2;
  off1.serial = 1;
  qocPerfNoteMap map;
  EXPECT_EQ(map.count(), 0);
  ASSERT_TRUE(map.append(&control));
  ASSERT_TRUE(map.append(&on1));
  ASSERT_TRUE(map.append(&on2));
  ASSERT_TRUE(map.append(&off1));
  EXPECT_EQ(map.count(), 4);
  EXPECT_EQ(map.at(-1), nullptr);
  EXPECT_EQ(map.at(4), nullptr);
  EXPECT_EQ(map.at(0), &control);
  EXPECT_EQ(map.indexOfSerial(0), -1) << "the control's missing serial is not a match";
  EXPECT_EQ(map.indexOfSerial(1), 1);
  EXPECT_EQ(map.indexOfSerial(2), 2);
  EXPECT_EQ(map.indexOfSerial(3), -1);

  EXPECT_EQ(map.takeBySerial(1), &on1);
  ASSERT_EQ(map.count(), 3);
  EXPECT_EQ(map.at(1), &off1);
  EXPECT_EQ(map.at(2), &on2);
  EXPECT_EQ(map.takeBySerial(1), &off1);
  EXPECT_EQ(map.takeBySerial(1), nullptr);
  EXPECT_EQ(map.takeBySerial(2), &on2);
  EXPECT_EQ(map.count(), 1);
}

// Past its first 64 the map grows; its destructor leaves the events.
TEST(qocPerfNoteMapTest, GrowsBeyondItsFirstBlock) {
  qocPerfEventNoteOn notes[100];
  {
    qocPerfNoteMap map;
    for (int i = 0; i < 100; ++i) {
      notes[i].serial = i + 1;
      ASSERT_TRUE(map.append(&notes[i]));
    }
    EXPECT_EQ(map.count(), 100);
    EXPECT_EQ(map.indexOfSerial(100), 99);
    EXPECT_EQ(map.takeBySerial(100), &notes[99]);
    EXPECT_EQ(map.count(), 99);
  }
  EXPECT_EQ(notes[99].serial, 100);
}

}  // namespace
