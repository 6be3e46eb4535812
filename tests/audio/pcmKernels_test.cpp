/*
 * Checks the PCM kernels against a slow reference that handles one sample at a time. The ref
 * helpers decode bytes to numbers and pack numbers back into bytes, and the tests build the
 * expected frames from them and mostly compare whole byte buffers. Codes 1 to 5 are mono and 6 to
 * 10 stereo, so most tests loop over all ten and reduce each to its mono code to choose the sample
 * format. Later tests use hand-worked numbers for limits, NaN, empty input and unknown codes. The
 * fade reference takes its curve from curveUnit, so those tests check how the curve is applied,
 * not its shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pcmKernels.h"
#include "qoCurve.h"
#include "sampleType.h"

typedef std::vector<uint8_t> Bytes;

// Naive per-sample conversions written from the format table: trunc toward
// zero, then the format's limits; the encodings little-endian.
static const double kScale[] = {0, 127.0, 32767.0, 2147483647.0, 0, 0};

static long long refLimit(double p, long long lo, long long hi) {
  // NaN must be caught first: it fails both comparisons below, and casting it to an integer is
  // undefined.
  if (std::isnan(p)) return 0;
  // Truncation comes before the limits, so -128.9 becomes -128 and is in range, while 190.5
  // becomes 190 and is limited to 127.
  const double t = std::trunc(p);
  if (t < static_cast<double>(lo)) return lo;
  if (t > static_cast<double>(hi)) return hi;
  return static_cast<long long>(t);
}

// The stored number of an integer sample (8-bit: b - 128; 24-bit: the 32-bit
// value of the top three bytes), or the float's value.
static double refRaw(int mono, const uint8_t* b) {
  switch (mono) {
    case 1: return b[0] - 128;
    case 2: return static_cast<int16_t>(b[0] | (b[1] << 8));
    // The three bytes fill bits 8 to 31, so the sign falls into place without extra work and the
    // low eight bits are 0: {0x00, 0x00, 0x80} gives -2147483648.
    case 3: return static_cast<int32_t>((uint32_t(b[0]) << 8) | (uint32_t(b[1]) << 16) |
                                        (uint32_t(b[2]) << 24));
    case 4: {
      // memcpy reads the float without assuming that the bytes are aligned for it.
      float f;
      std::memcpy(&f, b, 4);
      return f;
    }
    default: {
      double d;
      std::memcpy(&d, b, 8);
      return d;
    }
  }
}

// Integer formats divide by the positive maximum, so the lowest code decodes to just below -1:
// byte 0 gives -128/127. Floats pass through unscaled.
static double refDecode(int mono, const uint8_t* b) {
  return mono <= 3 ? refRaw(mono, b) / kScale[mono] : refRaw(mono, b);
}

// Packs a stored number (integers truncated and limited).
static Bytes refEncodeRaw(int mono, double r) {
  switch (mono) {
    // The stored byte is offset by 128: 1.0 scales to 127 and is stored as 255, -1.0 as 1, and
    // only values below -1.0 can reach 0.
    case 1: return {uint8_t(refLimit(r, -128, 127) + 128)};
    case 2: {
      const long long s = refLimit(r, -32768, 32767);
      return {uint8_t(s & 0xFF), uint8_t((s >> 8) & 0xFF)};
    }
    case 3: {
      // The value is limited as a 32-bit number and then loses its low byte. 0.5 scales to
      // 1073741823.5, truncates to 0x3FFFFFFF and is stored as FF FF 3F.
      const long long w = refLimit(r, -2147483648LL, 2147483647LL);
      return {uint8_t((w >> 8) & 0xFF), uint8_t((w >> 16) & 0xFF), uint8_t((w >> 24) & 0xFF)};
    }
    case 4: {
      const float f = static_cast<float>(r);
      Bytes b(4);
      std::memcpy(b.data(), &f, 4);
      return b;
    }
    default: {
      Bytes b(8);
      std::memcpy(b.data(), &r, 8);
      return b;
    }
  }
}

// Only the integer codes are scaled and limited; a float code keeps 1.5 as 1.5.
static Bytes refEncode(int mono, double x) {
  return refEncodeRaw(mono, mono <= 3 ? x * kScale[mono] : x);
}

// One value for a mono frame made from a left and a right value.
static Bytes refEncodeMean(int mono, double l, double r) {
  // The sum is multiplied by half the scale in a single step. Averaging first could round
  // differently, and the results are compared byte for byte.
  return refEncodeRaw(mono, mono <= 3 ? (l + r) * (kScale[mono] / 2) : (l + r) * 0.5);
}

// One value for a stereo frame.
static double refDecodeMean(int mono, const uint8_t* l, const uint8_t* r) {
  // Each channel is divided by twice the scale before the two are added. The order matters because
  // the tests compare the resulting doubles bit for bit.
  if (mono <= 3) return refRaw(mono, l) / (2 * kScale[mono]) + refRaw(mono, r) / (2 * kScale[mono]);
  return (refDecode(mono, l) + refDecode(mono, r)) * 0.5;
}

// Bytes of one channel's sample, not of a frame: code 7 gives 2 although its frame takes 4.
static int sampleBytes(int code) { return sampleTypeBits(code) / 8; }

static void append(Bytes& to, const Bytes& b) { to.insert(to.end(), b.begin(), b.end()); }

// Values across and beyond the nominal range; the right channel runs the
// other way so the channels never match.
static const double kValues[] = {-1.5,  -1.0000001, -1.0, -0.75, -0.5,  -1.0 / 3,
                                 -1e-9, 0.0,        1e-9, 0.25,  0.5,   2.0 / 3,
                                 0.999, 1.0,        1.0000001, 1.5};
static const int kN = sizeof(kValues) / sizeof(kValues[0]);

// Left and right hold the same 16 values in opposite order, so frame 0 pairs -1.5 with 1.5. A
// kernel that swaps or repeats a channel then gives different bytes.
static std::vector<double> leftValues() { return std::vector<double>(kValues, kValues + kN); }
static std::vector<double> rightValues() {
  std::vector<double> r(kValues, kValues + kN);
  return std::vector<double>(r.rbegin(), r.rend());
}

// Frames of every value as the reference stores them (stereo: left, right).
static Bytes refFrames(int code) {
  const int mono = sampleTypeMono(code);
  const std::vector<double> l = leftValues(), r = rightValues();
  Bytes out;
  for (int i = 0; i < kN; ++i) {
    append(out, refEncode(mono, l[i]));
    if (code > 5) append(out, refEncode(mono, r[i]));
  }
  return out;
}

// Compares bits, not values, so 0.0 and -0.0 count as different and equal NaN patterns as the
// same.
static void expectSameDouble(double got, double want) {
  EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << got << " vs " << want;
}

// Two channels go into a mono frame as their mean and into a stereo frame as they are. On the way
// back, a mono frame gives its one value to both outputs.
TEST(pcmKernels, DoubleBlocksBothWaysMatchReference) {
  const std::vector<double> l = leftValues(), r = rightValues();
  for (int code = 1; code <= 10; ++code) {
    SCOPED_TRACE(code);
    const int mono = sampleTypeMono(code), sb = sampleBytes(code);
    Bytes want;
    for (int i = 0; i < kN; ++i) {
      if (code <= 5) {
        append(want, refEncodeMean(mono, l[i], r[i]));
      } else {
        append(want, refEncode(mono, l[i]));
        append(want, refEncode(mono, r[i]));
      }
    }
    // Four extra bytes of 0xEE stand behind the frames to show a write past the end.
    Bytes got(want.size() + 4, 0xEE);
    ASSERT_TRUE(pcmFromDoubleBlocks(got.data(), l.data(), r.data(), kN, code));
    EXPECT_EQ(Bytes(got.begin(), got.begin() + want.size()), want);
    EXPECT_EQ(got[want.size()], 0xEE);  // nothing past the last frame

    std::vector<double> backL(kN), backR(kN);
    // Decoding starts from the reference bytes, so an encoder fault cannot hide a decoder fault.
    ASSERT_TRUE(pcmToDoubleBlocks(want.data(), backL.data(), backR.data(), kN, code));
    for (int i = 0; i < kN; ++i) {
      const int channels = code <= 5 ? 1 : 2;
      const uint8_t* frame = want.data() + i * channels * sb;
      expectSameDouble(backL[i], refDecode(mono, frame));
      // For mono, channels - 1 is 0, so the right output is expected to repeat the left one.
      expectSameDouble(backR[i], refDecode(mono, frame + (channels - 1) * sb));
    }
  }
}

// A single value written to a stereo frame goes to both channels. pcmWriteSample therefore fills a
// whole frame per call, and the loop steps by the frame size fb, not the sample size sb.
TEST(pcmKernels, MonoBlocksAndSingleSamplesMatchReference) {
  const std::vector<double> l = leftValues();
  for (int code = 1; code <= 10; ++code) {
    SCOPED_TRACE(code);
    const int mono = sampleTypeMono(code), sb = sampleBytes(code);
    const int fb = sampleTypeFrameBytes(code);
    Bytes want;
    for (int i = 0; i < kN; ++i)
      for (int c = 0; c < sampleTypeChannels(code); ++c) append(want, refEncode(mono, l[i]));
    Bytes got(want.size(), 0xEE), one(want.size(), 0xEE);
    ASSERT_TRUE(pcmFromMonoBlock(got.data(), l.data(), kN, code));
    EXPECT_EQ(got, want);
    for (int i = 0; i < kN; ++i) EXPECT_TRUE(pcmWriteSample(one.data() + i * fb, l[i], code));
    EXPECT_EQ(one, want);

    // Reading: stereo frames with differing channels give their mean.
    const Bytes frames = refFrames(code);
    std::vector<double> back(kN);
    ASSERT_TRUE(pcmToMonoBlock(frames.data(), back.data(), kN, code));
    for (int i = 0; i < kN; ++i) {
      const uint8_t* f = frames.data() + i * fb;
      const double value = code <= 5 ? refDecode(mono, f) : refDecodeMean(mono, f, f + sb);
      expectSameDouble(back[i], value);
      expectSameDouble(pcmReadSample(f, code), value);
    }
  }
}

// Gain works on each channel's sample by itself, so the reference walks the bytes in steps of one
// sample.
TEST(pcmKernels, GainMatchesReferenceAndClipsOnlyIntegers) {
  const double gains[] = {0.5, 1.5, -2.0, 0.0};
  for (int code = 1; code <= 10; ++code) {
    const int mono = sampleTypeMono(code), sb = sampleBytes(code);
    for (double gain : gains) {
      SCOPED_TRACE(testing::Message() << code << " gain " << gain);
      Bytes frames = refFrames(code), want;
      for (size_t at = 0; at < frames.size(); at += sb) {
        double v = refDecode(mono, frames.data() + at) * gain;
        // Integer formats are clipped to -1..1 before encoding, so 16-bit overdrive ends at
        // -32767. Without this step the encoder would let it reach -32768.
        if (sampleTypeIsInteger(code)) v = v > 1.0 ? 1.0 : (v < -1.0 ? -1.0 : v);
        append(want, refEncode(mono, v));
      }
      EXPECT_TRUE(pcmApplyGain(frames.data(), kN, code, gain));
      EXPECT_EQ(frames, want);
    }
  }
  // Floats keep what lies beyond full scale.
  double d = 0.75;
  EXPECT_TRUE(pcmApplyGain(&d, 1, 5, 2.0));
  EXPECT_EQ(d, 1.5);
}

// Peak and search cover both channels of a stereo frame but count in frames.
TEST(pcmKernels, MeasuresMatchReference) {
  for (int code = 1; code <= 10; ++code) {
    SCOPED_TRACE(code);
    const int mono = sampleTypeMono(code), sb = sampleBytes(code);
    const int channels = sampleTypeChannels(code);
    const Bytes frames = refFrames(code);
    std::vector<double> samples;
    // Decoding the stored bytes, not using kValues directly, puts each format's rounding and
    // limiting into the expected numbers.
    for (size_t at = 0; at < frames.size(); at += sb) samples.push_back(refDecode(mono, frames.data() + at));

    double peak = 0;
    for (double s : samples) peak = std::fmax(peak, std::fabs(s));
    pcmPeakFn peakOf = pcmPeakFor(code);
    ASSERT_NE(peakOf, nullptr);
    EXPECT_EQ(peakOf(frames.data(), kN), peak);
    EXPECT_EQ(peakOf(frames.data(), 0), 0.0);

    pcmFindAboveFn findAbove = pcmFindAboveFor(code);
    ASSERT_NE(findAbove, nullptr);
    for (double level : {0.0, 0.4, 0.9, 1.0, 2.0}) {
      int want = -1;
      // The result is a frame index, hence i / channels, or -1 when nothing qualifies. The
      // comparison is strict: a sample equal to the level does not count.
      for (int i = 0; i < kN * channels && want < 0; ++i)
        if (samples[i] > level || samples[i] < -level) want = i / channels;
      // Start past the first frame so a fault in the stride shows.
      int wantFrom3 = -1;
      // The index is relative to the pointer handed in, so the 3 skipped frames are subtracted: a
      // hit at frame 5 is reported as 2.
      for (int i = 3 * channels; i < kN * channels && wantFrom3 < 0; ++i)
        if (samples[i] > level || samples[i] < -level) wantFrom3 = i / channels - 3;
      EXPECT_EQ(findAbove(frames.data(), kN, level), want) << level;
      EXPECT_EQ(findAbove(frames.data() + 3 * channels * sb, kN - 3, level), wantFrom3) << level;
    }

    for (int points : {1, 3, 5, 16, 100}) {
      // Whole division makes the stride 16, 5, 3, 1 and 0 for the five point counts, and the 0 is
      // raised to 1. With 3 points, frames 0, 5, 10 and 15 are read, one more than asked for.
      int stride = kN / points;
      if (stride < 1) stride = 1;
      // Both extremes start at 0, so the maximum is never below 0 and the minimum never above it,
      // even if the samples all lie on one side.
      double hi = 0, lo = 0;
      for (int f = 0; f < kN; f += stride)
        for (int c = 0; c < channels; ++c) {
          hi = std::fmax(hi, samples[f * channels + c]);
          lo = std::fmin(lo, samples[f * channels + c]);
        }
      double gotHi = -9, gotLo = -9;
      EXPECT_TRUE(pcmMinMax(gotHi, gotLo, frames.data(), kN, points, code));
      EXPECT_EQ(gotHi, hi) << points;
      EXPECT_EQ(gotLo, lo) << points;
    }
  }
}

TEST(pcmKernels, FillAndSilenceMatchReference) {
  for (int code = 1; code <= 10; ++code) {
    SCOPED_TRACE(code);
    const int mono = sampleTypeMono(code), fb = sampleTypeFrameBytes(code);
    for (double value : {-1.5, -0.25, 0.7, 1.5}) {
      Bytes want;
      for (int i = 0; i < 5 * sampleTypeChannels(code); ++i) append(want, refEncode(mono, value));
      // One guard frame of 0xEE follows the five filled ones, so comparing the whole buffer also
      // catches a fill that runs too far.
      want.resize(want.size() + fb, 0xEE);
      Bytes got(want.size(), 0xEE);
      ASSERT_NE(pcmFillFor(code), nullptr);
      pcmFillFor(code)(got.data(), 5, value);
      EXPECT_EQ(got, want) << value;
    }
    Bytes silent(6 * fb, 0x11);
    EXPECT_TRUE(pcmFillSilence(silent.data(), 5, code));
    // Unsigned 8-bit audio has its zero at 0x80; in the other formats zero is all bytes 0.
    const uint8_t quiet = code == 1 || code == 6 ? 0x80 : 0;
    EXPECT_EQ(Bytes(silent.begin(), silent.begin() + 5 * fb), Bytes(5 * fb, quiet));
    EXPECT_EQ(silent[5 * fb], 0x11);
    // Silence reads as 0.
    EXPECT_EQ(pcmReadSample(silent.data(), code), 0.0);
  }
}

// The reference fade: each sample times its factor, silence elsewhere.
static Bytes refScaled(int code, Bytes frames, int from, int count,
                       double (*factor)(int i, int n), int n) {
  // The frames come in by value, so the caller's buffer stays as it was and calls can be nested.
  // The factor sees i counted from the start of the fade, not from the start of the buffer, and
  // both channels of a frame share it.
  const int mono = sampleTypeMono(code), sb = sampleBytes(code);
  const int channels = sampleTypeChannels(code);
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < channels; ++c) {
      uint8_t* s = frames.data() + ((from + i) * channels + c) * sb;
      const Bytes b = refEncode(mono, refDecode(mono, s) * factor(i, n));
      std::memcpy(s, b.data(), sb);
    }
  return frames;
}

static Bytes refSilenced(int code, Bytes frames, int from, int count) {
  const int fb = sampleTypeFrameBytes(code);
  std::memset(frames.data() + from * fb, code == 1 || code == 6 ? 0x80 : 0, count * fb);
  return frames;
}

// refScaled takes plain function pointers, which cannot capture, so the curvature reaches the
// factors through this variable. It must be set before refScaled is called.
static double g_curvature;
// The position i / n starts at 0 and stops one step short of 1: with n = 8 the last frame is at
// 7/8. The curvature is negated for curveUnit.
static double fadeInFactor(int i, int n) { return curveUnit(0, 1, -g_curvature, double(i) / n); }
static double fadeOutFactor(int i, int n) { return curveUnit(1, 0, -g_curvature, double(i) / n); }

TEST(pcmKernels, FadesMatchReference) {
  for (int code = 1; code <= 10; ++code) {
    for (double curvature : {0.0, 0.5, -0.8}) {
      SCOPED_TRACE(testing::Message() << code << " curvature " << curvature);
      g_curvature = curvature;
      const Bytes frames = refFrames(code);
      // Fade in: frames 2..4 silenced, 5..12 rising, the rest untouched.
      Bytes want = refScaled(code, refSilenced(code, frames, 2, 3), 5, 8, fadeInFactor, 8);
      Bytes got = frames;
      ASSERT_NE(pcmFadeInFor(code), nullptr);
      // The end positions are exclusive: 2, 5, 13 mean three silent frames, then eight rising
      // ones, and frame 13 is the first left alone.
      pcmFadeInFor(code)(got.data(), 2, 5, 13, curvature);
      EXPECT_EQ(got, want);
      // Fade out: frames 1..9 falling, 10..13 silenced.
      want = refSilenced(code, refScaled(code, frames, 1, 9, fadeOutFactor, 9), 10, 4);
      got = frames;
      ASSERT_NE(pcmFadeOutFor(code), nullptr);
      // Here the fade comes first: 1, 10, 14 mean nine falling frames, then four silent ones.
      pcmFadeOutFor(code)(got.data(), 1, 10, 14, curvature);
      EXPECT_EQ(got, want);
    }
  }
}

// The output has three parts: a plain copy up to the middle of the loop, then h2 and h1 blended
// frames. The new loop starts at offset o and lasts h2 + h1 frames. The last blend moves toward
// the frames just before source frame loopStart + h1, which is where the new loop begins, so the
// jump back is smooth.
TEST(pcmKernels, LoopCrossfadeMatchesReference) {
  struct Case {
    // The cases cover an odd and an even length, a loop that begins at the range's start, and a
    // length of 1. In the last, h1 is 0 and h2 is 1, so the second blend is empty and nothing is
    // divided by h1.
    int start, loopStart, length;
  } cases[] = {{0, 4, 5}, {2, 5, 6}, {3, 3, 7}, {1, 6, 1}};
  for (int code = 1; code <= 10; ++code) {
    const int mono = sampleTypeMono(code), sb = sampleBytes(code);
    const int channels = sampleTypeChannels(code), fb = sampleTypeFrameBytes(code);
    const Bytes src = refFrames(code);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << code << " loop " << c.loopStart << "+" << c.length);
      const int h1 = c.length / 2, h2 = c.length - h1, o = c.loopStart - c.start + h1;
      // The blend uses stored numbers, not decoded ones, so no scaling or its rounding comes
      // between reading and writing.
      auto raw = [&](int frame, int ch) { return refRaw(mono, src.data() + frame * fb + ch * sb); };
      Bytes want(src.begin() + c.start * fb, src.begin() + (c.start + o) * fb);
      for (int i = 0; i < h2; ++i) {
        const double t = double(i) / h2;
        for (int ch = 0; ch < channels; ++ch)
          append(want, refEncodeRaw(mono, (1 - t) * raw(c.loopStart + h1 + i, ch) +
                                              t * raw(c.loopStart + i, ch)));
      }
      for (int j = 0; j < h1; ++j) {
        const double t = double(j) / h1;
        for (int ch = 0; ch < channels; ++ch)
          append(want, refEncodeRaw(mono, t * raw(c.loopStart + j, ch) +
                                              (1 - t) * raw(c.loopStart + h2 + j, ch)));
      }
      ASSERT_EQ(want.size(), size_t(c.loopStart - c.start + c.length + h1) * fb);
      Bytes got(want.size() + fb, 0xEE);
      ASSERT_NE(pcmLoopCrossfadeFor(code), nullptr);
      pcmLoopCrossfadeFor(code)(got.data(), src.data(), c.start, c.loopStart, h1, h2);
      EXPECT_EQ(Bytes(got.begin(), got.end() - fb), want);
      EXPECT_EQ(got.back(), 0xEE);
    }
  }
}

TEST(pcmKernels, FullScaleAndTheMostNegativeCodes) {
  uint8_t b = 0x11;
  pcmWriteSample(&b, 1.0, 1);
  EXPECT_EQ(b, 255);
  pcmWriteSample(&b, -1.0, 1);
  EXPECT_EQ(b, 1);
  b = 0;
  // The lowest byte lies below -1 because the divisor is 127, not 128.
  EXPECT_EQ(pcmReadSample(&b, 1), -128.0 / 127);
  pcmWriteSample(&b, pcmReadSample(&b, 1), 1);
  EXPECT_EQ(b, 0);  // the lowest byte survives a round trip

  int16_t s = -32768;
  pcmWriteSample(&s, pcmReadSample(&s, 2), 2);
  EXPECT_EQ(s, -32768);
  pcmWriteSample(&s, 1.0, 2);
  EXPECT_EQ(s, 32767);
  pcmWriteSample(&s, -1.0, 2);
  EXPECT_EQ(s, -32767);

  uint8_t w[3];
  pcmWriteSample(w, 0.5, 3);
  EXPECT_EQ(Bytes(w, w + 3), (Bytes{0xFF, 0xFF, 0x3F}));
  pcmWriteSample(w, 1.0, 3);
  EXPECT_EQ(Bytes(w, w + 3), (Bytes{0xFF, 0xFF, 0x7F}));
  pcmWriteSample(w, -1.0, 3);
  // -1.0 scales to -2147483647, or 0x80000001. Dropping the low byte leaves 00 00 80, so in 24
  // bits -1.0 shares the lowest code, unlike in 8 and 16 bits.
  EXPECT_EQ(Bytes(w, w + 3), (Bytes{0x00, 0x00, 0x80}));
  const uint8_t lowest[3] = {0, 0, 0x80};
  EXPECT_LT(pcmReadSample(lowest, 3), -1.0);
}

// Writing limits to the format's full range, so -1.5 reaches -32768, and NaN becomes silence,
// which is 0x80 in 8 bits. The code 7 row expects the value in both channels.
TEST(pcmKernels, OverdriveSaturatesInsteadOfWrapping) {
  struct Case {
    int code;
    double value;
    Bytes want;
  } cases[] = {
      {2, 1.5, {0xFF, 0x7F}},       {2, -1.5, {0x00, 0x80}},
      {2, 1e300, {0xFF, 0x7F}},     {2, -INFINITY, {0x00, 0x80}},
      {2, NAN, {0x00, 0x00}},       {1, 1.5, {0xFF}},
      {1, -1.5, {0x00}},            {1, NAN, {0x80}},
      {3, 1.5, {0xFF, 0xFF, 0x7F}}, {3, -1.5, {0x00, 0x00, 0x80}},
      {3, INFINITY, {0xFF, 0xFF, 0x7F}},
      {7, 2.0, {0xFF, 0x7F, 0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.value);
    Bytes got(c.want.size(), 0x11);
    pcmWriteSample(got.data(), c.value, c.code);
    EXPECT_EQ(got, c.want);
  }
  // The mean written into a mono frame saturates as well.
  const double l[] = {1.5, -1.5}, r[] = {1.5, -1.5};
  // The sum 3.0 times 16383.5 is 49150.5, which is limited to 32767; the negative pair ends at
  // -32768.
  int16_t out[2];
  ASSERT_TRUE(pcmFromDoubleBlocks(out, l, r, 2, 2));
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
}

TEST(pcmKernels, MonoMeanOfTwentyFourBits) {
  // The 24-bit mean scale reaches the first step of the top three bytes
  // exactly; a scale of 2^30 - 1 would fall short of it.
  const double step = 128 / 1073741823.5;
  uint8_t w[3] = {9, 9, 9};
  // Left plus right is 256 / 1073741823.5, and the scale brings it back to 256, or 0x100. Its low
  // byte is dropped, which leaves 01 00 00. A result of 255 would leave all zeros.
  ASSERT_TRUE(pcmFromDoubleBlocks(w, &step, &step, 1, 3));
  EXPECT_EQ(Bytes(w, w + 3), (Bytes{0x01, 0x00, 0x00}));
}

TEST(pcmKernels, GainCases) {
  int16_t s = 30000;
  EXPECT_TRUE(pcmApplyGain(&s, 1, 2, 1.5));
  EXPECT_EQ(s, 32767);
  // 0xC0 stands for 64; doubled it is 128, just over the full scale of 127, so it clips to 255.
  uint8_t b = 0xC0;
  EXPECT_TRUE(pcmApplyGain(&b, 1, 1, 2.0));
  EXPECT_EQ(b, 255);
  b = 0xC0;
  EXPECT_TRUE(pcmApplyGain(&b, 0, 1, 2.0));  // nothing done
  EXPECT_EQ(b, 0xC0);
  // A NaN gain leaves an integer sample at the bottom of its range.
  s = 100;
  EXPECT_TRUE(pcmApplyGain(&s, 1, 2, NAN));
  // This differs from writing NaN as a sample, which gives 0.
  EXPECT_EQ(s, -32767);
}

TEST(pcmKernels, PeakOfNegativeValues) {
  const int16_t s[] = {-100, -20000, -3};
  EXPECT_EQ(pcmPeakFor(2)(s, 3), 20000.0 / 32767);
  const float f[] = {-0.25f, -0.5f, -0.125f, -0.75f};
  // Code 9 is stereo, so a count of 2 covers all four floats; the peak sits in the very last one,
  // the right channel of frame 1.
  EXPECT_EQ(pcmPeakFor(9)(f, 2), 0.75);
}

TEST(pcmKernels, MinMaxExaminesEveryStrideFrame) {
  // Examined frames hold +f; the others would lower the minimum if read.
  std::vector<int16_t> frames(1000, -32767);
  // 1000 frames over 100 points give a stride of 10, so the last frame read is 990, which sets the
  // maximum.
  for (int f = 0; f < 1000; f += 10) frames[f] = static_cast<int16_t>(f);
  double hi = -1, lo = 1;
  EXPECT_TRUE(pcmMinMax(hi, lo, frames.data(), 1000, 100, 2));
  EXPECT_EQ(hi, 990.0 / 32767);
  EXPECT_EQ(lo, 0.0);

  std::vector<int16_t> fifty(50);
  for (int f = 0; f < 50; ++f) fifty[f] = static_cast<int16_t>(f - 25);
  // Fewer frames than points: the stride is held at 1 and all 50 frames are read, from -25 to 24.
  EXPECT_TRUE(pcmMinMax(hi, lo, fifty.data(), 50, 100, 2));
  EXPECT_EQ(hi, 24.0 / 32767);
  EXPECT_EQ(lo, -25.0 / 32767);

  // With no frames the call still succeeds and overwrites the earlier results with 0.
  EXPECT_TRUE(pcmMinMax(hi, lo, fifty.data(), 0, 100, 2));
  EXPECT_EQ(hi, 0.0);
  EXPECT_EQ(lo, 0.0);
}

TEST(pcmKernels, LoopCrossfadeAndFadeCases) {
  // S = 0, B = 4, L = 5: 11 frames, the loop starting at frame 6.
  const double src[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, NAN, NAN};
  int offset, count, h1, h2;
  ASSERT_TRUE(pcmRangeSplitHalves(offset, count, h1, h2, 0, 4, 8));
  EXPECT_EQ(h1, 2);
  EXPECT_EQ(h2, 3);
  double dst[12];
  dst[11] = -1;
  pcmLoopCrossfadeFor(5)(dst, src, 0, 4, h1, h2);
  // Frame 7 is the second of three in the first blend, so t = 1/3 mixes 2/3 of source 7 with 1/3
  // of source 5. Frame 10 has t = 1/2 and mixes sources 5 and 8 to 6.5.
  const double want[] = {0, 1, 2, 3, 4, 5, 6, 7 * 2.0 / 3 + 5 / 3.0, 8 / 3.0 + 6 * 2.0 / 3, 7,
                         6.5};
  for (int i = 0; i < 11; ++i) EXPECT_DOUBLE_EQ(dst[i], want[i]) << i;
  EXPECT_EQ(dst[11], -1);

  double in[4] = {1, 1, 1, 1}, out[4] = {1, 1, 1, 1};
  pcmFadeInFor(5)(in, 0, 0, 4, 0);
  pcmFadeOutFor(5)(out, 0, 4, 4, 0);
  // A fade in starts at 0 but does not reach 1 within its range, and a fade out starts at 1 but
  // does not reach 0.
  const double wantIn[] = {0, 0.25, 0.5, 0.75}, wantOut[] = {1, 0.75, 0.5, 0.25};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(in[i], wantIn[i]) << i;
    EXPECT_DOUBLE_EQ(out[i], wantOut[i]) << i;
  }
}

// An unknown code fails in different ways. Block conversions and pcmMinMax return false and the
// lookups return null, but pcmWriteSample, pcmApplyGain and pcmFillSilence return true while
// leaving the data alone. Callers cannot take true as proof that something was written.
TEST(pcmKernels, UnknownCodes) {
  for (int code : {0, 11, -1}) {
    SCOPED_TRACE(code);
    uint8_t data[16] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    const uint8_t untouched[16] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    double a[2] = {0.5, 0.5}, b[2] = {0.5, 0.5};
    EXPECT_EQ(pcmReadSample(data, code), 0.0);
    EXPECT_TRUE(pcmWriteSample(data, 0.5, code));
    EXPECT_FALSE(pcmFromMonoBlock(data, a, 2, code));
    EXPECT_FALSE(pcmFromDoubleBlocks(data, a, b, 2, code));
    EXPECT_FALSE(pcmToMonoBlock(data, a, 2, code));
    EXPECT_FALSE(pcmToDoubleBlocks(data, a, b, 2, code));
    EXPECT_TRUE(pcmApplyGain(data, 2, code, 2.0));
    EXPECT_TRUE(pcmFillSilence(data, 2, code));
    EXPECT_EQ(std::memcmp(data, untouched, 16), 0);
    EXPECT_EQ(a[0], 0.5);
    double hi = 3, lo = 3;
    EXPECT_FALSE(pcmMinMax(hi, lo, data, 2, 1, code));
    EXPECT_EQ(pcmFillFor(code), nullptr);
    EXPECT_EQ(pcmPeakFor(code), nullptr);
    EXPECT_EQ(pcmFindAboveFor(code), nullptr);
    EXPECT_EQ(pcmLoopCrossfadeFor(code), nullptr);
    EXPECT_EQ(pcmFadeInFor(code), nullptr);
    EXPECT_EQ(pcmFadeOutFor(code), nullptr);
  }
}
