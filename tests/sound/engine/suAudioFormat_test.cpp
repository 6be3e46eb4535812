/*
 * Checks the defaults of suAudioFormat, its type code for each bit depth, copying by assign, and
 * the arithmetic between milliseconds and frames.
 */
#include "suAudioFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(suAudioFormat, DefaultsAndTypeCodeOfTwoChannels) {
  suAudioFormat f;
  EXPECT_EQ(f.rate, 44100.0);
  EXPECT_EQ(f.bits, 16);
  EXPECT_EQ(f.frames, 2048);
  // A depth of 12 has no code and answers 0; it also stays in f.bits for assign to overwrite.
  const int cases[][2] = {{8, 6}, {16, 7}, {24, 8}, {32, 9}, {64, 10}, {12, 0}};
  for (const auto& c : cases) {
    f.bits = c[0];
    EXPECT_EQ(f.typeCode(), c[1]) << c[0];
  }
  suAudioFormat other;
  other.rate = 22050.0;
  other.bits = 8;
  other.frames = 512;
  EXPECT_TRUE(f.assign(other));
  EXPECT_EQ(f.rate, 22050.0);
  EXPECT_EQ(f.bits, 8);
  EXPECT_EQ(f.frames, 512);
  EXPECT_TRUE(f.setDefaults());
  EXPECT_EQ(f.rate, 44100.0);
  EXPECT_EQ(f.bits, 16);
  EXPECT_EQ(f.frames, 2048);
}

// Frames for a duration truncate; the conversions back do not.
TEST(suAudioFormat, MillisecondsAndFrames) {
  suAudioFormat f;
  EXPECT_TRUE(f.setFramesForMs(10.0));
  // 44100 * 10 / 1000 is exactly 441.
  EXPECT_EQ(f.frames, 441);
  EXPECT_TRUE(f.setFramesForMs(0.99));  // 43.659 frames
  EXPECT_EQ(f.frames, 43);
  EXPECT_DOUBLE_EQ(f.framesToMs(441), 10.0);
  EXPECT_DOUBLE_EQ(f.msToFrames(0.5), 22.05);
  // A zero rate answers 0 rather than dividing by it.
  f.rate = 0.0;
  EXPECT_EQ(f.framesToMs(441), 0.0);
}

}  // namespace
