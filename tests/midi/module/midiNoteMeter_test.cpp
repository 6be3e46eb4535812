/*
 * Checks the note meter's held-note counts, per key and in total, and the activity level that a
 * note-on raises and repeated decay() calls lower as the test clock moves on.
 */
#include <gtest/gtest.h>

#include "../midiFakeOut.h"
#include "midiNoteMeter.h"

namespace midiNoteMeterTest {

TEST(midiNoteMeter, CountsPerKeyAndFloorsAtZero) {
  midiNoteMeter meter;
  EXPECT_TRUE(meter.noteOff(60));
  EXPECT_EQ(meter.keys[60], 0);
  EXPECT_EQ(meter.held, 0);
  // Velocity 200 lies above the MIDI maximum of 127, yet the level stops at 1.0.
  EXPECT_TRUE(meter.noteOn(60, 200));
  EXPECT_DOUBLE_EQ(meter.velocityLevel, 1.0);
  EXPECT_DOUBLE_EQ(meter.activity, 1.0);
  EXPECT_TRUE(meter.noteOn(60, 64));
  EXPECT_EQ(meter.keys[60], 2);
  EXPECT_EQ(meter.held, 2);
  EXPECT_FALSE(meter.noteOn(128, 64));
  EXPECT_FALSE(meter.noteOff(-1));
  EXPECT_EQ(meter.held, 2);
}

// A key struck more often than a byte counts stays at the top instead of
// wrapping to 0.
TEST(midiNoteMeter, KeyCounterDoesNotWrap) {
  midiNoteMeter meter;
  for (int i = 0; i < 300; ++i) meter.noteOn(10, 100);
  EXPECT_EQ(meter.keys[10], 255);
}

TEST(midiNoteMeter, DecaysAtMostOncePerPeriod) {
  qoTestClock clock(5000);
  midiNoteMeter meter;
  meter.noteOn(60, 127);
  EXPECT_TRUE(meter.decay());
  EXPECT_NEAR(meter.activity, 0.8, 1e-9);
  clock.advance(99);
  EXPECT_FALSE(meter.decay());
  EXPECT_NEAR(meter.activity, 0.8, 1e-9);
  clock.advance(1);
  EXPECT_TRUE(meter.decay());
  EXPECT_NEAR(meter.activity, 0.6, 1e-9);
  // Each step takes off 0.2: from 0.6 the first two periods leave 0.2, the third reaches 0 and the
  // last two stay there.
  for (int i = 0; i < 5; ++i) {
    clock.advance(100);
    meter.decay();
  }
  EXPECT_DOUBLE_EQ(meter.activity, 0.0);
  clock.advance(100);
  EXPECT_FALSE(meter.decay());  // nothing left to change
}

}  // namespace midiNoteMeterTest
