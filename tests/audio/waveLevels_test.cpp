/*
 * Checks the calls that fill, scale, measure and search a range of frames in a wave buffer, along
 * with the format comparisons. The tables share one range rule: a start outside the buffer is
 * refused, a count running past the end is cut, and an empty range changes nothing. Normalizing
 * comes to measuring a peak and applying a gain of target over peak. Guarded buffers show whether
 * a write left the block, which matters most after setRelabelled, where frameCount claims more
 * frames than the block holds.
 */
#include "waveLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "waveAudioFormat.h"
#include "waveBuffer.h"
#include "waveGuardedBuffer.h"
#include "waveOpContext.h"
#include "waveTest16.h"

namespace levelsTest {

// A 16-bit mono buffer of 10 frames re-labelled as 16-bit stereo without a
// resize: frameCount says 10, the block holds 5 frames of the new layout.
void setRelabelled(waveGuardedBuffer& b) {
  // 10 samples of 2 bytes make the 20 bytes; at 4 bytes a stereo frame they hold 5 frames. An
  // ASSERT that fails in here leaves this helper but not the test that called it.
  waveSet16(b, std::vector<int16_t>(10, 1000));
  ASSERT_TRUE(b.setFormat(44100.0, 7));
  ASSERT_EQ(b.frameCount, 10);
  ASSERT_EQ(b.byteSize, 20);
}

TEST(waveLevels, FormatComparisons) {
  struct Case {
    double rateA, rateB;
    int32_t codeA, codeB;
    bool same;
  };
  const Case cases[] = {
      {44100.0, 44100.0, 2, 2, true},   {44100.0, 48000.0, 2, 2, false},
      {44100.0, 44100.0, 2, 7, false},  {22050.0, 44100.0, 1, 7, false},
      {44100.0, 44100.0, 0, 0, true},
  };
  for (const Case& c : cases) {
    waveBuffer a, b;
    a.setFormat(c.rateA, c.codeA);
    b.setFormat(c.rateB, c.codeB);
    waveAudioFormat format;
    format.sampleRate = c.rateB;
    format.typeCode = c.codeB;
    EXPECT_EQ(waveSameFormat(a, b), c.same) << c.rateA << " " << c.codeA;
    // Both Differs forms must answer the opposite of waveSameFormat for the same pair.
    EXPECT_EQ(waveFormatDiffers(c.rateA, c.rateB, c.codeA, c.codeB), !c.same) << c.rateA;
    EXPECT_EQ(waveFormatDiffers(a, format), !c.same) << c.rateA << " " << c.codeA;
  }
}

TEST(waveLevels, FillRangesTable) {
  struct Case {
    int32_t start, count;
    bool result;
    std::vector<int16_t> after;  // of 0, 1, 2, 3, 4 with 0.5 filled in
  };
  const int16_t h = 16383;  // trunc(0.5 x 32767)
  // Start 4 plus INT32_MAX does not fit in 32 bits, so the cut to 5 - 4 = 1 frame must be worked
  // out without that sum wrapping. A count of zero or less succeeds without writing, while a start
  // of 5 or -1 fails.
  const Case cases[] = {
      {1, 2, true, {0, h, h, 3, 4}},    {0, 5, true, {h, h, h, h, h}},
      {3, 100, true, {0, 1, 2, h, h}},  // cut at the last frame
      {2, 0, true, {0, 1, 2, 3, 4}},    {2, -3, true, {0, 1, 2, 3, 4}},
      {5, 1, false, {0, 1, 2, 3, 4}},   {-1, 3, false, {0, 1, 2, 3, 4}},
      {4, INT32_MAX, true, {0, 1, 2, 3, h}},
  };
  for (const Case& c : cases) {
    waveGuardedBuffer b;
    waveSet16(b, {0, 1, 2, 3, 4});
    EXPECT_EQ(waveFill(b, c.start, c.count, 0.5), c.result) << c.start << "/" << c.count;
    EXPECT_EQ(waveGet16(b), c.after) << c.start << "/" << c.count;
    EXPECT_TRUE(b.guardIntact()) << c.start << "/" << c.count;
  }
}

TEST(waveLevels, FillWritesBothChannelsAndEightBitSilence) {
  waveGuardedBuffer stereo;
  waveSet16(stereo, {1, 2, 3, 4, 5, 6}, 7);
  // The buffer has 3 stereo frames, so 5 from frame 1 is cut to 2 frames, which is 4 samples. -0.5
  // x 32767 = -16383.5 is truncated toward zero to -16383.
  EXPECT_TRUE(waveFill(stereo, 1, 5, -0.5));
  EXPECT_EQ(waveGet16(stereo), (std::vector<int16_t>{1, 2, -16383, -16383, -16383, -16383}));
  EXPECT_TRUE(stereo.guardIntact());

  waveGuardedBuffer eight;
  waveShape(eight, 4, 8000.0, 6);
  // 0x10 differs from the expected 0x80, so a byte left unwritten shows. Unsigned 8-bit samples
  // rest at 0x80, not at 0.
  std::memset(eight.data, 0x10, 8);
  EXPECT_TRUE(waveFill(eight, 0, 4, 0.0));
  EXPECT_EQ(waveBlockBytes(eight), std::vector<uint8_t>(8, 0x80));
  EXPECT_TRUE(eight.guardIntact());
}

TEST(waveLevels, GainClipsIntegersOnlyAndKeepsToTheRange) {
  waveGuardedBuffer b;
  waveSet16(b, {30000, -30000, 1000, 2000});
  // 30000 x 1.5 = 45000 clips to 32767, and the negative side clips to -32767, not -32768. The
  // count of 3 leaves the last sample at 2000.
  EXPECT_TRUE(waveApplyGain(b, 0, 3, 1.5));
  EXPECT_EQ(waveGet16(b)[0], 32767);
  EXPECT_EQ(waveGet16(b)[1], -32767);
  EXPECT_NEAR(waveGet16(b)[2], 1500, 1);
  EXPECT_EQ(waveGet16(b)[3], 2000);
  EXPECT_TRUE(waveApplyGain(b, 3, 50, 0.5));  // cut at the end
  EXPECT_NEAR(waveGet16(b)[3], 1000, 1);
  const std::vector<int16_t> before = waveGet16(b);
  EXPECT_FALSE(waveApplyGain(b, 4, 1, 2.0));
  EXPECT_FALSE(waveApplyGain(b, -1, 2, 2.0));
  EXPECT_TRUE(waveApplyGain(b, 0, 0, 2.0));
  EXPECT_EQ(waveGet16(b), before);
  EXPECT_TRUE(b.guardIntact());

  waveBuffer f(2, 44100.0, 4);
  f.writeSample(0, 0.8);
  f.writeSample(1, -0.3);
  // Float samples may pass full scale: 0.8 x 2 stays 1.6.
  EXPECT_TRUE(waveApplyGainAll(f, 2.0));
  EXPECT_FLOAT_EQ(static_cast<float>(f.readSample(0)), 1.6f);
  EXPECT_FLOAT_EQ(static_cast<float>(f.readSample(1)), -0.6f);
}

TEST(waveLevels, PeakTable) {
  // Peaks are magnitudes over 32767, so a stored -32767 gives 1.0. An empty range also gives 1.0
  // while a start outside gives 0.0, so a result of 1.0 does not by itself mean a full-scale
  // sample.
  struct Case {
    int32_t start, count;
    double peak;
  };
  // Stored -20000, 100, 30000, -32767, 5
  const Case cases[] = {
      {0, 0, 1.0},          {2, -1, 1.0},  // an empty range
      {0, 2, 20000 / 32767.0},
      {0, 3, 30000 / 32767.0},
      {3, 99, 1.0},                       // cut at the end
      {4, 1, 5 / 32767.0},
      {5, 1, 0.0},          {-1, 2, 0.0},  // a start outside
  };
  waveBuffer b;
  waveSet16(b, {-20000, 100, 30000, -32767, 5});
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(wavePeak(b, c.start, c.count), c.peak) << c.start << "/" << c.count;
  }
  // Both channels of a stereo frame count.
  waveBuffer s;
  // Counts are frames: frame 0 is the pair 100, -200, so a count of 1 reads two samples and finds
  // 200.
  waveSet16(s, {100, -200, 300, 50}, 7);
  EXPECT_DOUBLE_EQ(wavePeak(s, 0, 1), 200 / 32767.0);
  EXPECT_DOUBLE_EQ(wavePeak(s, 0, 2), 300 / 32767.0);
  // Only negative values: the magnitude of the most negative.
  waveBuffer n;
  waveSet16(n, {-5, -9000, -7});
  EXPECT_DOUBLE_EQ(wavePeak(n, 0, 3), 9000 / 32767.0);
}

TEST(waveLevels, NormalizeTable) {
  struct Case {
    int32_t start, count;
    double target;
    bool result;
    std::vector<int16_t> after;
  };
  // With peak 16384 and target 1.0 the gain is 32767 / 16384 = 1.99994, so 4096 becomes 8191.75
  // and is stored truncated as 8191. Unlike fill and gain, normalizing an empty range returns
  // false; a silent range returns true.
  const Case cases[] = {
      {0, 4, 1.0, true, {8191, -32767, 0, 16383}},  // peak 16384
      {0, 2, 0.5, true, {4095, -16383, 0, 8192}},   // the range only
      {2, 1, 1.0, true, {4096, -16384, 0, 8192}},   // a silent range stays silent
      {0, 0, 1.0, false, {4096, -16384, 0, 8192}},
      {-2, 3, 1.0, false, {4096, -16384, 0, 8192}},
      {4, 3, 1.0, false, {4096, -16384, 0, 8192}},
  };
  for (const Case& c : cases) {
    waveGuardedBuffer b;
    waveSet16(b, {4096, -16384, 0, 8192});
    EXPECT_EQ(waveNormalizeRange(b, c.start, c.count, c.target), c.result) << c.start;
    EXPECT_EQ(waveGet16(b), c.after) << c.start << "/" << c.count;
    EXPECT_TRUE(b.guardIntact());
  }
  waveBuffer whole;
  waveSet16(whole, {100, -200});
  EXPECT_TRUE(waveNormalize(whole, 1.0));
  EXPECT_EQ(waveGet16(whole), (std::vector<int16_t>{16383, -32767}));
  waveBuffer empty;
  EXPECT_FALSE(waveNormalize(empty, 1.0));
}

TEST(waveLevels, NormalizingSilentEightBitWritesSilence) {
  for (int32_t code : {1, 6}) {
    waveGuardedBuffer b;
    waveShape(b, 6, 22050.0, code);
    // Bytes of 0x80 have a peak of 0, and target / 0 is no usable gain, so silence needs its own
    // path and must come out as 0x80 again.
    std::memset(b.data, 0x80, static_cast<size_t>(b.byteSize));
    b.data[0] = 0xF0;  // loud, outside the range
    EXPECT_TRUE(waveNormalizeRange(b, 1, 5, 1.0)) << code;
    std::vector<uint8_t> expected(b.byteSize, 0x80);
    expected[0] = 0xF0;
    EXPECT_EQ(waveBlockBytes(b), expected) << code;
    EXPECT_TRUE(b.guardIntact());
  }
}

TEST(waveLevels, FindAboveTable) {
  struct Case {
    std::vector<int16_t> values;
    int32_t code;
    double level;
    int32_t start, count;
    int32_t found;
  };
  // 16383 / 32767 is just under 0.5 and 16384 / 32767 just over, so the first row finds index 2.
  // The result is a frame index from the start of the buffer: the stereo row has -20000 at sample
  // 3 and answers frame 1.
  const Case cases[] = {
      {{16383, -16383, 16384, 0}, 2, 0.5, 0, 4, 2},
      {{0, -16384, 16384}, 2, 0.5, 0, 3, 1},
      {{0, -16384, 16384}, 2, 0.5, 2, 1, 2},     // start is added
      {{0, -16384, 16384}, 2, 0.5, 0, 1, -1},    // none in the range
      {{16384, 16384}, 2, 0.5, 1, 99, 1},        // cut at the end
      {{16384}, 2, 0.5, 0, 0, -1},               // empty range
      {{16384}, 2, 0.5, 1, 1, -1},               // start outside
      {{16384}, 2, 0.5, -1, 2, -1},
      {{0, 0, 0, -20000}, 7, 0.5, 0, 2, 1},      // the right channel
      {{10, 10, 10}, 2, 0.0, 0, 3, 0},
  };
  for (const Case& c : cases) {
    waveBuffer b;
    waveSet16(b, c.values, c.code);
    EXPECT_EQ(waveFindAbove(b, c.level, c.start, c.count), c.found)
        << c.values.size() << " " << c.start << "/" << c.count;
  }
}

// A block re-labelled to a larger frame size holds fewer frames than
// frameCount says: the level functions stay inside the block.
TEST(waveLevels, RelabelledBlockIsNotOverrun) {
  waveGuardedBuffer b;
  setRelabelled(b);
  EXPECT_TRUE(waveFill(b, 0, 10, 0.5));
  EXPECT_TRUE(b.guardIntact());
  // Frame 6 is below the frameCount of 10 but would start at byte 24 of a 20-byte block, so the
  // start has to be judged by the block.
  EXPECT_FALSE(waveFill(b, 6, 2, 0.5));  // past the block
  EXPECT_TRUE(waveApplyGain(b, 2, 10, 3.0));
  EXPECT_TRUE(b.guardIntact());
  // The fill and the gain changed the samples; the peak and search checks need the 1000s back.
  setRelabelled(b);
  EXPECT_DOUBLE_EQ(wavePeak(b, 0, 10), 1000 / 32767.0);
  EXPECT_DOUBLE_EQ(wavePeak(b, 7, 1), 0.0);
  EXPECT_EQ(waveFindAbove(b, 0.5, 0, 10), -1);
  EXPECT_TRUE(waveNormalize(b, 1.0));
  EXPECT_TRUE(b.guardIntact());
  // Five frames of two samples: a gain of 32.767 takes each 1000 to 32767.
  EXPECT_EQ(waveGet16(b), std::vector<int16_t>(10, 32767));
}

}  // namespace levelsTest
