/*
 * Compares the voices of ten sample formats with a reference calculated here in plain steps.
 * makeFrames() encodes a test signal through putSample() and keeps the value each stored sample
 * really stands for; naiveRead() resamples those values with a loop and, for slow reads, a filter.
 * The voices get the same bytes through setup(), are started by playLoopOnce() or playFrames(),
 * and are then read value by value. That order matters, because a voice that has been set up but
 * not started returns silence. The remaining tests pin down loop wrapping, counts, gain, filter
 * state and rendering.
 */
#include "waveVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "suLowPass.h"
#include "waveVoiceFormats.h"

namespace {

// Codes 1 to 5 are mono and 6 to 10 hold the same sample types in stereo, so code 7 is code 2 plus
// 5. Another code gives nullptr, which the tests do not check for, so their loops have to stay
// within 1 to 10.
std::unique_ptr<waveVoice> voiceForCode(int code) {
  switch (code) {
    case 1: return std::unique_ptr<waveVoice>(new waveVoiceU8());
    case 2: return std::unique_ptr<waveVoice>(new waveVoiceS16());
    case 3: return std::unique_ptr<waveVoice>(new waveVoiceS24());
    case 4: return std::unique_ptr<waveVoice>(new waveVoiceF32());
    case 5: return std::unique_ptr<waveVoice>(new waveVoiceF64());
    case 6: return std::unique_ptr<waveVoice>(new waveVoiceU8x2());
    case 7: return std::unique_ptr<waveVoice>(new waveVoiceS16x2());
    case 8: return std::unique_ptr<waveVoice>(new waveVoiceS24x2());
    case 9: return std::unique_ptr<waveVoice>(new waveVoiceF32x2());
    case 10: return std::unique_ptr<waveVoice>(new waveVoiceF64x2());
  }
  return nullptr;
}

// Frames written by hand in one format, with the value each stored sample
// stands for on the normalised scale (what a voice of gain 1 should read).
struct Frames {
  std::vector<unsigned char> bytes;
  std::vector<double> left, right;  // right equals left for mono
};

// Stores v in the given format and reports in *stands the value left after rounding, so that
// expected results carry the same rounding as the bytes. For base 1 and v = 0.5, lround(63.5)
// gives 64, the byte is 192 and *stands is 64 / 127, about 0.5039. For the integer formats v has
// to lie within -1 to 1.
void putSample(int base, double v, std::vector<unsigned char>* out, double* stands) {
  unsigned char b[8];
  int n = 0;
  switch (base) {
    case 1: {
      int q = (int)std::lround(v * 127.0) + 128;
      b[0] = (unsigned char)q;
      n = 1;
      *stands = (q - 128) / 127.0;
      break;
    }
    case 2: {
      int16_t q = (int16_t)std::lround(v * 32767.0);
      std::memcpy(b, &q, 2);
      n = 2;
      *stands = q / 32767.0;
      break;
    }
    case 3: {
      // The low three bytes go out with the least significant first. *stands reads them as the
      // upper part of a 32-bit value, hence the factor 256 and the divisor 2147483647.
      int32_t q = (int32_t)std::lround(v * 8388607.0);
      b[0] = (unsigned char)(q & 0xff);
      b[1] = (unsigned char)((q >> 8) & 0xff);
      b[2] = (unsigned char)((q >> 16) & 0xff);
      n = 3;
      *stands = (q * 256.0) / 2147483647.0;
      break;
    }
    case 4: {
      float f = (float)v;
      std::memcpy(b, &f, 4);
      n = 4;
      *stands = f;
      break;
    }
    default: {
      std::memcpy(b, &v, 8);
      n = 8;
      *stands = v;
    }
  }
  out->insert(out->end(), b, b + n);
}

// Left stays between -0.85 and 0.75 and right between -0.6 and 0.6, so no integer format overflows
// in putSample(). The two sides follow different curves, which makes swapped channels visible in
// the comparison.
Frames makeFrames(int code, int count) {
  const bool stereo = code > 5;
  const int base = stereo ? code - 5 : code;
  Frames f;
  for (int i = 0; i < count; ++i) {
    double l = 0.8 * std::sin(i * 0.9 + 0.3) - 0.05;
    double r = -0.6 * std::cos(i * 1.7);
    double s = 0.0;
    putSample(base, l, &f.bytes, &s);
    f.left.push_back(s);
    if (stereo) {
      putSample(base, r, &f.bytes, &s);
      f.right.push_back(s);
    } else {
      f.right.push_back(f.left.back());
    }
  }
  return f;
}

// loopLength must be above zero because of the remainder. With a loop of 4 frames from frame 12,
// index 17 becomes 12 + 5 % 4 = 13, while index 11 lies in the lead and is returned unchanged.
int wrapFrame(int i, int loopStart, int loopLength) {
  return i < loopStart ? i : loopStart + (i - loopStart) % loopLength;
}

// Plain linear interpolation at k x step, counting from frame 0, through a
// low-pass of its own when the data is played slower than its rate.
std::vector<double> naiveRead(const std::vector<double>& v, int loopStart, int loopLength, double inRate,
                              double outRate, int values) {
  const double step = inRate / outRate;
  suLowPass filter;
  // From 22050 to 44100 the step is 0.5, so the cutoff is 11025 at a filter rate of 44100. The
  // filter is set up for every ratio but used below only when step is under 1.
  filter.setCutoff(outRate, inRate * step);
  filter.updateCoefficients();
  std::vector<double> out;
  for (int k = 0; k < values; ++k) {
    double pos = k * step;
    int i = (int)std::floor(pos);
    double f = pos - i;
    double a = v[wrapFrame(i, loopStart, loopLength)];
    // The right-hand neighbour is wrapped as well, so the last frame blends into the first frame
    // of the loop instead of reading past the end of v.
    double b = v[wrapFrame(i + 1, loopStart, loopLength)];
    double y = a * (1.0 - f) + b * f;
    out.push_back(step < 1.0 ? filter.processSample(y) : y);
  }
  return out;
}

}  // namespace

// Every format, up and down, with and without a lead before the loop, equals
// the plain interpolation: mono reads, stereo reads, and the count of values.
TEST(waveVoice, EveryFormatEqualsNaiveInterpolation) {
  struct Rates {
    double in, out;
  } rates[] = {{44100.0, 48000.0}, {48000.0, 44100.0}, {22050.0, 44100.0}, {44100.0, 11025.0}};
  // Each start and length add up to 16, the number of frames made below. A longer lead than that
  // would send the voice past the end of the bytes.
  struct Loop {
    int start, length;
  } loops[] = {{0, 16}, {5, 11}, {12, 4}};
  for (int code = 1; code <= 10; ++code) {
    const Frames frames = makeFrames(code, 16);
    std::vector<double> mean;
    for (size_t i = 0; i < frames.left.size(); ++i) mean.push_back((frames.left[i] + frames.right[i]) / 2);
    for (const Rates& r : rates) {
      for (const Loop& loop : loops) {
        SCOPED_TRACE(testing::Message() << "code " << code << " " << r.in << "->" << r.out << " loop "
                                        << loop.start << "+" << loop.length);
        auto voice = voiceForCode(code);
        // One pass covers the lead and the loop, rounded to the nearest count. From 48000 to 44100
        // that is 16 / 1.0884 + 0.5, about 15.2, so 15 values; from 44100 to 11025 it is 4.
        const int values = (int)std::trunc((loop.start + loop.length) / (r.in / r.out) + 0.5);
        const std::vector<double> wantMono = naiveRead(mean, loop.start, loop.length, r.in, r.out, values);
        const std::vector<double> wantLeft = naiveRead(frames.left, loop.start, loop.length, r.in, r.out, values);
        const std::vector<double> wantRight =
            naiveRead(frames.right, loop.start, loop.length, r.in, r.out, values);

        ASSERT_TRUE(voice->setup(frames.bytes.data(), loop.start, loop.length, r.in, r.out, 1.0));
        EXPECT_EQ(voice->filterOn, r.in < r.out ? 1 : 0);
        voice->playLoopOnce(0.0);
        EXPECT_EQ(voice->remaining, values);
        for (int k = 0; k < values; ++k) ASSERT_NEAR(voice->readMono(), wantMono[k], 1e-12) << k;
        // Handing out the last value does not end the play. The read after it returns 0.0 and
        // clears playing.
        EXPECT_EQ(voice->playing, 1);
        EXPECT_EQ(voice->readMono(), 0.0);
        EXPECT_EQ(voice->playing, 0);

        ASSERT_TRUE(voice->setup(frames.bytes.data(), loop.start, loop.length, r.in, r.out, 1.0));
        voice->playLoopOnce(0.0);
        for (int k = 0; k < values; ++k) {
          // 9.0 lies far outside the signal, so an output that the read leaves unwritten fails the
          // comparison.
          double l = 9.0, rr = 9.0;
          ASSERT_TRUE(voice->readStereo(&l, &rr));
          if (code > 5) {
            ASSERT_NEAR(l, wantLeft[k], 1e-12) << k;
            ASSERT_NEAR(rr, wantRight[k], 1e-12) << k;
          } else {
            // A mono voice gives its mono value on both sides.
            ASSERT_NEAR(l, wantMono[k], 1e-12) << k;
            ASSERT_EQ(l, rr);
          }
        }
        double l = 9.0, rr = 9.0;
        voice->readStereo(&l, &rr);
        EXPECT_EQ(l, 0.0);
        EXPECT_EQ(rr, 0.0);
        EXPECT_EQ(voice->playing, 0);
      }
    }
  }
}

TEST(waveVoice, SlowerReadOfFourFramesGivesEightFilteredValues) {
  const int16_t data[4] = {1000, 2000, 3000, 4000};
  waveVoiceS16 voice;
  ASSERT_TRUE(voice.setup(data, 0, 4, 22050.0, 44100.0, 1.0));
  EXPECT_EQ(voice.step, 0.5);
  EXPECT_EQ(voice.filterOn, 1);
  EXPECT_DOUBLE_EQ(voice.leftFilter.normalisedCutoff, 11025.0 / 44100.0);
  EXPECT_DOUBLE_EQ(voice.rightFilter.normalisedCutoff, 11025.0 / 44100.0);
  voice.playLoopOnce(0.0);
  EXPECT_EQ(voice.remaining, 8);

  suLowPass filter;
  filter.setCutoff(44100.0, 11025.0);
  filter.updateCoefficients();
  // The eighth sits between the last frame and the first.
  const double unfiltered[8] = {1000, 1500, 2000, 2500, 3000, 3500, 4000, 2500};
  // The filter carries state from one value to the next, so the reference has to be fed the same
  // inputs in the same order as the voice.
  for (double u : unfiltered) EXPECT_NEAR(voice.readMono(), filter.processSample(u / 32767.0), 1e-15);
  EXPECT_EQ(voice.readMono(), 0.0);
  EXPECT_EQ(voice.playing, 0);
}

TEST(waveVoice, FasterReadHasNoFilterAndCountsFramesOverStep) {
  std::vector<int16_t> data(1000, 100);
  waveVoiceS16 voice;
  ASSERT_TRUE(voice.setup(data.data(), 0, 1000, 48000.0, 44100.0, 1.0));
  EXPECT_NEAR(voice.step, 1.0884, 1e-4);
  EXPECT_EQ(voice.filterOn, 0);
  voice.playLoopOnce(0.0);
  EXPECT_EQ(voice.remaining, (int)std::trunc(1000 / (48000.0 / 44100.0) + 0.5));
}

TEST(waveVoice, StereoFrameReadsMeanAndSides) {
  // Opposite sides cancel exactly in the mean. 16384 / 32767 is about 0.500015, which is why the
  // sides are compared with a tolerance of 1e-4.
  const int16_t data[2] = {16384, -16384};
  waveVoiceS16x2 voice;
  voice.setup(data, 0, 1, 44100.0, 44100.0, 1.0);
  voice.playFrames(0.0, 1);
  EXPECT_EQ(voice.readMono(), 0.0);
  // The single frame was used up by readMono(), so the voice has to be started again for the
  // stereo read.
  voice.playFrames(0.0, 1);
  double l = 0, r = 0;
  voice.readStereo(&l, &r);
  EXPECT_NEAR(l, 0.5, 1e-4);
  EXPECT_NEAR(r, -0.5, 1e-4);
}

// Frame i holds i + 1, so every read names the frame it came from; 0.0 is
// silence.
TEST(waveVoice, IndexRuleWrapsIntoTheLoop) {
  // Position 1000 in the loop 10+5 becomes 10 + 990 % 5 = 10, and frame 10 holds 11. A fractional
  // position mixes two wrapped frames: 14.5 takes half of 15 and half of 11, giving 13.
  struct Case {
    int loopStart, loopLength;
    double position, value;
  } cases[] = {
      {10, 5, 17.0, 13.0},  // index 17 reads frame 12
      {10, 5, 9.0, 10.0},   {10, 5, 14.0, 15.0}, {10, 5, 15.0, 11.0}, {10, 5, 1000.0, 11.0},
      {0, 4, 9.0, 2.0},     {10, 5, 14.5, 13.0},  // frames 14 and 10
      {10, 5, 9.5, 10.5},
      // A loop of length 0 stands for the last frame before it.
      {3, 0, 2.0, 3.0},     {3, 0, 2.5, 3.0},    {3, 0, 3.0, 3.0},    {3, 0, 50.75, 3.0},
      {3, 0, 1.5, 2.5},
      // ... and with nothing before it there is nothing to read.
      {0, 0, 0.0, 0.0},     {0, 0, 7.5, 0.0},
  };
  std::vector<double> data(20);
  for (int i = 0; i < 20; ++i) data[i] = i + 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loopStart << "+" << c.loopLength << " at " << c.position);
    waveVoiceF64 voice;
    voice.setup(data.data(), c.loopStart, c.loopLength, 44100.0, 44100.0, 1.0);
    voice.playFrames(c.position, 1);
    EXPECT_DOUBLE_EQ(voice.readMono(), c.value);
  }
}

TEST(waveVoice, EmptyLoopKeepsPlayingTheFrameBeforeIt) {
  waveVoiceF64x2 voice;
  std::vector<double> stereo = {0.1, -0.1, 0.2, -0.2, 0.3, -0.3};
  // The step is 2, so the reads fall on positions 0, 2, 4 and so on. From position 2 onwards all
  // of them resolve to frame 1, the last before the empty loop; the 0.3 stored in frame 2 must not
  // appear.
  voice.setup(stereo.data(), 2, 0, 44100.0, 22050.0, 1.0);
  voice.playFrames(0.0, 10);
  double l = 0, r = 0;
  voice.readStereo(&l, &r);
  EXPECT_DOUBLE_EQ(l, 0.1);
  for (int k = 1; k < 10; ++k) {
    voice.readStereo(&l, &r);
    EXPECT_DOUBLE_EQ(l, 0.2) << k;
    EXPECT_DOUBLE_EQ(r, -0.2) << k;
  }
}

// A conversion starts from a silent filter, so the same setup gives the
// same values whatever ran before.
TEST(waveVoice, SetupClearsTheFilterTail) {
  std::vector<double> loud(64, 1.0), quiet(64, 0.0);
  waveVoiceF64 voice;
  voice.setup(loud.data(), 0, 64, 22050.0, 44100.0, 1.0);
  voice.playLoopOnce(0.0);
  double last = 0.0;
  // 64 frames at step 0.5 make 128 values, so this loop uses up the whole play. The assertion
  // after it confirms that the filter was really carrying signal before the quiet run begins.
  for (int k = 0; k < 128; ++k) last = voice.readMono();
  ASSERT_GT(last, 0.5);
  voice.setup(quiet.data(), 0, 64, 22050.0, 44100.0, 1.0);
  voice.playLoopOnce(0.0);
  for (int k = 0; k < 128; ++k) ASSERT_EQ(voice.readMono(), 0.0) << k;

  std::vector<double> first;
  for (int run = 0; run < 2; ++run) {
    voice.setup(loud.data(), 0, 64, 22050.0, 44100.0, 1.0);
    voice.playLoopOnce(0.0);
    std::vector<double> got;
    for (int k = 0; k < 40; ++k) got.push_back(voice.readMono());
    if (run == 0) first = got;
    else EXPECT_EQ(got, first);
  }
}

TEST(waveVoice, GainIsFoldedIntoTheFactorsAtSetup) {
  for (int code = 1; code <= 10; ++code) {
    SCOPED_TRACE(code);
    const Frames frames = makeFrames(code, 4);
    auto voice = voiceForCode(code);
    voice->setGain(5.0);  // not used by the reads
    voice->setup(frames.bytes.data(), 0, 4, 44100.0, 44100.0, 2.0);
    EXPECT_EQ(voice->setupGain, 2.0);
    // Equal rates give a step of 1 and no filter, so a play from position 1.0 reads exactly frame
    // 1, changed by the gain alone.
    voice->playFrames(1.0, 1);
    EXPECT_NEAR(voice->readMono(), 2.0 * (frames.left[1] + frames.right[1]) / 2, 1e-12);
    voice->playFrames(2.0, 1);
    double l = 0, r = 0;
    voice->readStereo(&l, &r);
    if (code > 5) {
      EXPECT_NEAR(l, 2.0 * frames.left[2], 1e-12);
      EXPECT_NEAR(r, 2.0 * frames.right[2], 1e-12);
    } else {
      EXPECT_NEAR(l, 2.0 * frames.left[2], 1e-12);
      EXPECT_EQ(r, l);
    }
  }
}

TEST(waveVoice, SilentUntilPlayedAndAfterTheEnd) {
  const double data[2] = {0.5, 0.5};
  waveVoiceF64 voice;
  EXPECT_EQ(voice.readMono(), 0.0);
  voice.setup(data, 0, 2, 44100.0, 44100.0, 1.0);
  EXPECT_EQ(voice.playing, 0);
  EXPECT_EQ(voice.readMono(), 0.0);
  voice.playFrames(0.0, 2);
  EXPECT_EQ(voice.readMono(), 0.5);
  voice.stop();
  // A read while stopped returns silence without using up a frame. After resume() the second of
  // the two frames is still due, and the read after that one ends the play.
  EXPECT_EQ(voice.readMono(), 0.0);
  voice.resume();
  EXPECT_EQ(voice.readMono(), 0.5);
  EXPECT_EQ(voice.readMono(), 0.0);
  EXPECT_EQ(voice.playing, 0);
}

TEST(waveVoice, PlayLoopOnceCountsFromFrameZeroAndBoundsTheCount) {
  const double data[8] = {};
  struct Case {
    double in, out, position;
    int32_t count;
  } cases[] = {
      {44100.0, 44100.0, 5.0, 8},
      {0.0, 44100.0, 0.0, 0},            // step 0 delivers nothing
      {1e-300, 1.0, 0.0, 2147483647},    // a tiny step keeps the counter whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    waveVoiceF64 voice;
    ASSERT_TRUE(voice.setup(data, 2, 6, c.in, c.out, 1.0));
    // The count is taken from all 8 frames whatever the start position, so starting at 5.0 still
    // gives 8. The tiny step would ask for about 8e300 values, and the count is held at the
    // largest int32_t.
    voice.playLoopOnce(c.position);
    EXPECT_EQ(voice.remaining, c.count);
    EXPECT_EQ(voice.position, c.position);
    EXPECT_EQ(voice.playing, 1);
  }
  waveVoiceF64 voice;
  voice.setup(data, 2, 6, 0.0, 44100.0, 1.0);
  voice.playLoopOnce(0.0);
  // A play with a count of zero still sets playing to 1. The first read finds nothing left,
  // returns silence and clears it.
  EXPECT_EQ(voice.readMono(), 0.0);
  EXPECT_EQ(voice.playing, 0);
}

TEST(waveVoice, SetupRefusesRatesWithoutAStep) {
  const double data[2] = {};
  for (double out : {0.0, -44100.0, std::nan("")}) {
    waveVoiceF64 voice;
    EXPECT_FALSE(voice.setup(data, 0, 2, 44100.0, out, 1.0));
  }
  waveVoiceF64 voice;
  // A negative input rate is refused, whereas the test above shows that an input rate of 0 is
  // accepted and delivers nothing.
  EXPECT_FALSE(voice.setup(data, 0, 2, -1.0, 44100.0, 1.0));
}

TEST(waveVoice, ResetClearsThePlayButKeepsTheFilterState) {
  const double data[4] = {1.0, 1.0, 1.0, 1.0};
  waveVoiceF64x2 voice;
  voice.setup(data, 0, 2, 22050.0, 44100.0, 1.0);
  voice.playLoopOnce(0.0);
  voice.readMono();
  // The read leaves its input in the filter's x1. reset() keeps that value, so a clean start for
  // the filter depends on the next setup().
  const double x1 = voice.leftFilter.x1;
  ASSERT_NE(x1, 0.0);
  EXPECT_TRUE(voice.reset());
  EXPECT_EQ(voice.playing, 0);
  EXPECT_EQ(voice.loopStart, 0);
  EXPECT_EQ(voice.loopLength, 0);
  EXPECT_EQ(voice.step, 0.0);
  EXPECT_EQ(voice.position, 0.0);
  EXPECT_EQ(voice.remaining, 0);
  EXPECT_EQ(voice.leftData, nullptr);
  EXPECT_EQ(voice.rightData, nullptr);
  EXPECT_EQ(voice.leftFilter.x1, x1);
}

TEST(waveVoice, RenderAddsTheMonoValueToBothChannels) {
  const double data[4] = {0.5, 0.25, -0.5, 1.0};
  waveVoiceF64 voice;
  voice.setup(data, 0, 4, 44100.0, 44100.0, 1.0);
  double left[6] = {1, 1, 1, 1, 1, 1}, right[6] = {0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(voice.render(left, right, 6, 2.0));  // not playing: nothing
  EXPECT_EQ(left[0], 1.0);
  voice.playFrames(0.0, 3);
  EXPECT_TRUE(voice.render(left, right, 6, 2.0));
  // Three frames doubled by the render gain, then silence, because the play runs out in the middle
  // of the block. left starts at 1, which shows that render() adds to the buffer and does not
  // overwrite it.
  const double want[6] = {1.0, 0.5, -1.0, 0.0, 0.0, 0.0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(left[i], 1.0 + want[i]) << i;
    EXPECT_EQ(right[i], want[i]) << i;
  }
  EXPECT_EQ(voice.playing, 0);
}

TEST(waveVoice, IntegerDivisorsAreFoldedIntoTheFactors) {
  const unsigned char data[12] = {};
  waveVoiceU8 u8;
  u8.setup(data, 0, 1, 1.0, 1.0, 2.0);
  EXPECT_DOUBLE_EQ(u8.mixFactor, 2.0 / 127.0);
  waveVoiceS24 s24;
  s24.setup(data, 0, 1, 1.0, 1.0, 2.0);
  EXPECT_DOUBLE_EQ(s24.mixFactor, 2.0 / 2147483647.0);
  waveVoiceS16x2 s16x2;
  s16x2.setup(data, 0, 1, 1.0, 1.0, 2.0);
  EXPECT_DOUBLE_EQ(s16x2.channelFactor, 2.0 / 32767.0);
  // The mono factor of a stereo voice holds half the gain, 2.0 / 2 / 32767, so the sum of both
  // sides comes out as their mean.
  EXPECT_DOUBLE_EQ(s16x2.mixFactor, 1.0 / 32767.0);
  // In interleaved data the right side starts one sample after the left: 2 bytes on for 16-bit
  // values and 4 for float.
  EXPECT_EQ(s16x2.rightData, data + 2);
  waveVoiceF32x2 f32x2;
  f32x2.setup(data, 0, 1, 1.0, 1.0, 2.0);
  EXPECT_EQ(f32x2.channelFactor, 2.0);
  EXPECT_EQ(f32x2.rightData, data + 4);
}
