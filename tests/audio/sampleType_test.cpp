/*
 * Checks the sample type codes and the size and range arithmetic built on them. A code combines a
 * channel count with a bit depth: 1 to 5 are mono, and adding 5 gives the stereo code of the same
 * depth. Tables cover the valid codes and inputs outside them, and the rest checks rounding, upper
 * limits and how ranges are split.
 */
#include <gtest/gtest.h>

#include "sampleType.h"

// A pair without a format of its own gives 0, be it three channels, 12 bits or a negative count.
TEST(sampleType, CodeOfChannelsAndBits) {
  struct Case {
    int channels, bits, want;
  } cases[] = {
      {1, 8, 1},  {1, 16, 2}, {1, 24, 3}, {1, 32, 4}, {1, 64, 5},  {2, 8, 6},
      {2, 16, 7}, {2, 24, 8}, {2, 32, 9}, {2, 64, 10}, {3, 16, 0}, {1, 12, 0},
      {0, 16, 0}, {2, 0, 0},  {-1, 8, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sampleTypeCode(c.channels, c.bits), c.want) << c.channels << "x" << c.bits;
}

// Codes outside 1 to 10 have size 0 and no channels, yet the mono and stereo conversions hand them
// back unchanged, as with 11 and -3.
TEST(sampleType, PropertiesOfEveryCode) {
  struct Case {
    int code;
    bool integer;
    int frameBytes, bits, channels, mono, stereo;
  } cases[] = {
      {0, false, 0, 0, 0, 0, 0},     {1, true, 1, 8, 1, 1, 6},
      {2, true, 2, 16, 1, 2, 7},     {3, true, 3, 24, 1, 3, 8},
      {4, false, 4, 32, 1, 4, 9},    {5, false, 8, 64, 1, 5, 10},
      {6, true, 2, 8, 2, 1, 6},      {7, true, 4, 16, 2, 2, 7},
      {8, true, 6, 24, 2, 3, 8},     {9, false, 8, 32, 2, 4, 9},
      {10, false, 16, 64, 2, 5, 10}, {11, false, 0, 0, 0, 11, 11},
      {-3, false, 0, 0, 0, -3, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(sampleTypeIsInteger(c.code), c.integer);
    EXPECT_EQ(sampleTypeFrameBytes(c.code), c.frameBytes);
    EXPECT_EQ(sampleTypeBits(c.code), c.bits);
    EXPECT_EQ(sampleTypeChannels(c.code), c.channels);
    EXPECT_EQ(sampleTypeMono(c.code), c.mono);
    EXPECT_EQ(sampleTypeWithChannels(c.code, 1), c.mono);
    EXPECT_EQ(sampleTypeWithChannels(c.code, 2), c.stereo);
    // Any channel count but 2 asks for the mono code.
    EXPECT_EQ(sampleTypeWithChannels(c.code, 3), c.mono);
  }
  EXPECT_EQ(sampleTypeWithChannels(8, 1), 3);
  EXPECT_EQ(sampleTypeWithChannels(3, 2), 8);
}

TEST(sampleType, SizesAndTheirLimit) {
  EXPECT_EQ(pcmBytesFor(100, 7), 400);
  EXPECT_EQ(pcmBytesFor(0, 10), 0);
  EXPECT_EQ(pcmBytesFor(100, 0), 0);
  // 800000000 bytes would be needed, so the result is held at 134217727, which is 2^27 - 1. That
  // limit is not a whole number of 16-byte frames.
  EXPECT_EQ(pcmBytesFor(50000000, 10), 134217727);
  EXPECT_EQ(pcmBytesFor(8388607, 10), 134217712);  // just below the limit
  // The true product does not fit in 32 bits, so it must be limited without overflowing first.
  EXPECT_EQ(pcmBytesFor(2147483647, 10), 134217727);

  // Incomplete frames are dropped: 401 bytes hold 100 frames of 4.
  EXPECT_EQ(pcmFramesFor(401, 7), 100);
  EXPECT_EQ(pcmFramesFor(5, 8), 0);
  EXPECT_EQ(pcmFramesFor(400, 0), 0);  // never divides by a zero frame size

  // A megabyte is 1000000 bytes here: 60 * 44100 * 4 = 10584000.
  EXPECT_DOUBLE_EQ(sampleTypeMegabytes(60, 44100, 7), 10.584);
  EXPECT_DOUBLE_EQ(sampleTypeMegabytes(60, 44100, 0), 0.0);
  EXPECT_EQ(pcmFramesForMegabytes(10.584, 7), 2646000);
  EXPECT_EQ(pcmFramesForMegabytes(1.0, 8), 166666);
  EXPECT_EQ(pcmFramesForMegabytes(1.0, 0), 0);
  // Too large a result stops at the greatest int, not at the byte limit above.
  EXPECT_EQ(pcmFramesForMegabytes(1e12, 1), 2147483647);
}

TEST(sampleType, RangeOffsetCountAndHalves) {
  struct Case {
    int base, first, last;
    bool ok;
    int offset, count, half1, half2, splitOffset;
  } cases[] = {
      {0, 0, 9, true, 0, 10, 5, 5, 5},
      {10, 14, 18, true, 4, 5, 2, 3, 6},
      {0, 4, 4, true, 4, 1, 0, 1, 4},
      {5, 4, 9, false, -7, -7, -7, -7, -7},  // first before base
      {0, 6, 5, false, -7, -7, -7, -7, -7},  // last before first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // The -7 marks show that a refused range leaves the outputs untouched.
    int offset = -7, count = -7, half1 = -7, half2 = -7;
    EXPECT_EQ(pcmRangeOffsetCount(offset, count, c.base, c.first, c.last), c.ok);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(count, c.count);
    offset = count = -7;
    EXPECT_EQ(pcmRangeSplitHalves(offset, count, half1, half2, c.base, c.first, c.last), c.ok);
    EXPECT_EQ(offset, c.splitOffset);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(half1, c.half1);
    EXPECT_EQ(half2, c.half2);
  }
}
