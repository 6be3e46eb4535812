/*
 * Pins the arithmetic of a wave format and the memory of one device buffer, with no audio device
 * involved. The tables set fields on a fresh waveFormat for every row, so no row depends on the
 * one before. The type code is a stored result: a field changed by hand leaves it stale until
 * updateTypeCode or assign works it out again.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "waveDevBuffer.h"
#include "waveFormat.h"

TEST(waveFormat, DefaultsAndTypeCodeFollowsOnlyUpdate) {
  waveFormat f;
  EXPECT_EQ(3, f.bufferCount);
  EXPECT_EQ(2, f.channels);
  EXPECT_EQ(44100, f.sampleRate);
  EXPECT_EQ(16, f.bitsPerSample);
  EXPECT_EQ(2048, f.framesPerBuffer);
  EXPECT_EQ(7, f.typeCode);
  EXPECT_NEAR(46.44, f.bufferMs(), 0.01);
  f.channels = 1;
  EXPECT_EQ(7, f.typeCode);  // a direct change waits for updateTypeCode
  waveFormat g;
  g.assign(f);
  EXPECT_EQ(2, g.typeCode);
}

// Codes 1 to 5 are mono at 8, 16, 24, 32 and 64 bits and stereo adds 5, so two channels at 24 bits
// give 3 + 5 = 8. The 12-bit and the three-channel rows must give 0.
TEST(waveFormat, TypeCodeTable) {
  struct Case {
    int channels, bits, code;
  } cases[] = {{1, 8, 1},  {1, 16, 2},  {1, 24, 3}, {1, 32, 4}, {1, 64, 5}, {2, 8, 6},
               {2, 16, 7}, {2, 24, 8},  {2, 32, 9}, {2, 64, 10}, {2, 12, 0}, {3, 16, 0}};
  for (const Case& c : cases) {
    waveFormat f;
    f.channels = c.channels;
    f.bitsPerSample = c.bits;
    f.updateTypeCode();
    EXPECT_EQ(c.code, f.typeCode) << c.channels << " ch " << c.bits << " bits";
  }
}

TEST(waveFormat, SetFrames) {
  waveFormat f;
  f.setFrames(-1);
  EXPECT_EQ(256, f.framesPerBuffer);
  f.setFrames(0);
  EXPECT_EQ(0, f.framesPerBuffer);
  f.setFrames(1000);
  EXPECT_EQ(1000, f.framesPerBuffer);
  // 0.05 s at 44100 Hz is 2205 frames, between 2048 and 4096 and nearer to 2048.
  f.setFramesForDuration(0.05);
  EXPECT_EQ(2048, f.framesPerBuffer);
}

TEST(waveFormat, FramesForDurationTable) {
  struct Case {
    int rate;
    double seconds;
    int frames;
  } cases[] = {
      {44100, 0.05, 2048},             // 46.4 ms is nearer than 92.9 ms
      {44100, 0.0, 256},               // below 256 frames
      {44100, 2.0, 2048},              // beyond 65536 frames
      {44100, 0.07, 4096},             // nearer to 92.9 ms than 46.4 ms
      {48000, 1536.0 / 48000, 2048},   // the tie between 1024 and 2048 takes 2048
      {48000, 1535.0 / 48000, 1024},
      {48000, 65535.0 / 48000, 65536}, // the last step may still answer 65536
      {48000, 65536.0 / 48000, 2048},
  };
  for (const Case& c : cases) {
    waveFormat f;
    f.sampleRate = c.rate;
    EXPECT_EQ(c.frames, f.framesForDuration(c.seconds)) << c.rate << " Hz " << c.seconds << " s";
  }
}

// The stereo 16-bit flag is 0x8 at 11025 Hz and moves up four bits per listed rate, so 44100 Hz,
// two steps on, needs 0x8 << 8 = 0x800. Mono, 24 bits and 32000 Hz fail even with all flags set.
TEST(waveFormat, IsSupportedTable) {
  struct Case {
    int channels, rate, bits;
    uint32_t flags;
    bool supported;
  } cases[] = {
      {2, 11025, 8, 0x2, true},         {2, 11025, 16, 0x8, true},      {2, 22050, 8, 0x20, true},
      {2, 22050, 16, 0x80, true},       {2, 44100, 8, 0x200, true},     {2, 44100, 16, 0x800, true},
      {2, 48000, 8, 0x2000, true},      {2, 48000, 16, 0x8000, true},   {2, 96000, 8, 0x20000, true},
      {2, 96000, 16, 0x80000, true},    {2, 44100, 16, 0x400, false},   // mono 16-bit flag only
      {1, 44100, 16, 0xFFFFFFFF, false}, {1, 44100, 8, 0xFFFFFFFF, false}, {2, 44100, 24, 0xFFFFFFFF, false},
      {2, 32000, 16, 0xFFFFFFFF, false}, {2, 44100, 16, 0x8000, false},
  };
  for (const Case& c : cases) {
    waveFormat f;
    f.channels = c.channels;
    f.sampleRate = c.rate;
    f.bitsPerSample = c.bits;
    EXPECT_EQ(c.supported, f.isSupported(c.flags)) << c.channels << " ch " << c.rate << " Hz " << c.bits;
  }
}

TEST(waveDevBuffer, AllocateZeroFillsAndInterleaves) {
  waveDevBuffer b;
  ASSERT_TRUE(b.allocate(16, 4));
  EXPECT_EQ(16, b.byteSize);
  EXPECT_EQ(4, b.frames);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(0, b.data[i]);
  int16_t left[] = {1, 2, 3, 4, 5};
  int16_t right[] = {-1, -2, -3, -4, -5};
  b.interleave16(left, right, 5);  // cut to the 4 frames held
  const int16_t* s = (const int16_t*)b.data;
  EXPECT_EQ(1, s[0]);
  EXPECT_EQ(-1, s[1]);
  // Frame i has its left sample at 2i and its right at 2i + 1, so s[6] and s[7] are frame 3, the
  // last one. A fifth pair would go to bytes 16 to 19, past the block.
  EXPECT_EQ(4, s[6]);
  EXPECT_EQ(-4, s[7]);
  b.release();
  EXPECT_EQ(nullptr, b.data);
  EXPECT_EQ(0, b.byteSize);
  EXPECT_EQ(4, b.frames);
}
