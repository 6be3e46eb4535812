#include "waveConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "pcmKernels.h"
#include "sampleType.h"
#include "suLowPass.h"
#include "waveBuffer.h"
#include "waveDblBuf.h"
#include "waveOpContext.h"
#include "waveRenderReq.h"
#include "waveSample.h"
#include "waveVoiceFormats.h"

namespace convertTest {

const double kTwoPi = 6.283185307179586;

// Left and right values of a buffer on the normalised scale (mono: equal).
struct Channels {
  std::vector<double> left, right;
};

Channels channelsOf(const waveBuffer& b) {
  Channels c;
  c.left.resize(b.frameCount);
  c.right.resize(b.frameCount);
  if (b.frameCount > 0) {
    pcmToDoubleBlocks(b.data, c.left.data(), c.right.data(), b.frameCount, b.typeCode);
  }
  return c;
}

std::vector<double> meanOf(const Channels& c) {
  std::vector<double> m(c.left.size());
  for (size_t i = 0; i < m.size(); ++i) m[i] = (c.left[i] + c.right[i]) * 0.5;
  return m;
}

std::vector<uint8_t> blockBytes(const waveBuffer& b) {
  return b.data ? std::vector<uint8_t>(b.data, b.data + b.byteSize) : std::vector<uint8_t>();
}

// frames of code at rate: a sine of period 37 frames on the left, a slower
// one of period 101 on the right, both well inside full scale.
void fillSines(waveBuffer& b, int32_t frames, double rate, int32_t code) {
  waveOpContext ctx;
  ASSERT_TRUE(b.setFormat(rate, code));
  ASSERT_TRUE(b.resizeTo(ctx, frames));
  std::vector<double> l(frames), r(frames);
  for (int32_t i = 0; i < frames; ++i) {
    l[i] = 0.6 * std::sin(kTwoPi * i / 37.0);
    r[i] = -0.4 * std::sin(kTwoPi * i / 101.0) + 0.1;
  }
  if (frames > 0) {
    ASSERT_TRUE(pcmFromDoubleBlocks(b.data, l.data(), r.data(), frames, code));
  }
}

// The voice's reading written out plainly: output j sits at j x step in the
// source, interpolates linearly between the frames around it; frames from
// lead on repeat as the loop, so after the last frame comes frame lead.
// Reading slower than the source rate also runs the output through a fresh
// low-pass at the cut-off inRate x step.
std::vector<double> naiveVoice(const std::vector<double>& x, int64_t lead, double inRate,
                               double outRate, int32_t n) {
  const double step = inRate / outRate;
  const int64_t loop = static_cast<int64_t>(x.size()) - lead;
  auto at = [&](int64_t i) { return x[i < lead ? i : lead + (i - lead) % loop]; };
  std::vector<double> out(n);
  for (int32_t j = 0; j < n; ++j) {
    const double p = j * step;
    const int64_t i = static_cast<int64_t>(std::floor(p));
    const double f = p - static_cast<double>(i);
    out[j] = at(i) * (1.0 - f) + at(i + 1) * f;
  }
  if (step < 1.0) {
    suLowPass lp;
    lp.setCutoff(outRate, inRate * step);
    lp.updateCoefficients();
    for (double& v : out) v = lp.processSample(v);
  }
  return out;
}

std::vector<double> naiveLinear(const std::vector<double>& x, double inRate, double outRate,
                                int32_t n) {
  return naiveVoice(x, 0, inRate, outRate, n);
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want, double tolerance,
                const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_NEAR(got[i], want[i], tolerance) << what << " at " << i;
  }
}

// A buffer whose blocks can be made to run out.
class noMemoryBuffer : public waveBuffer {
public:
  bool fail = false;

protected:
  uint8_t* newBlock(int32_t bytes) override { return fail ? nullptr : waveBuffer::newBlock(bytes); }
};

}  // namespace convertTest

using namespace convertTest;

TEST(waveConvert, OneSharedVoicePerTypeCode) {
  const std::type_info* kinds[10] = {&typeid(waveVoiceU8),    &typeid(waveVoiceS16),
                                     &typeid(waveVoiceS24),   &typeid(waveVoiceF32),
                                     &typeid(waveVoiceF64),   &typeid(waveVoiceU8x2),
                                     &typeid(waveVoiceS16x2), &typeid(waveVoiceS24x2),
                                     &typeid(waveVoiceF32x2), &typeid(waveVoiceF64x2)};
  for (int code = 1; code <= 10; ++code) {
    waveVoice* v = waveVoiceForType(code);
    ASSERT_NE(v, nullptr) << code;
    EXPECT_EQ(typeid(*v), *kinds[code - 1]) << code;
    EXPECT_EQ(waveVoiceForType(code), v) << "the same instance every time, code " << code;
  }
  for (int code : {0, -1, 11, 1000}) EXPECT_EQ(waveVoiceForType(code), nullptr) << code;
}

TEST(waveConvert, CommonChannelsTable) {
  struct Row {
    int32_t a, b, want;
  } rows[] = {{2, 2, 1}, {2, 7, 1}, {7, 2, 1}, {7, 10, 2}, {6, 6, 2}, {1, 5, 1},
              {0, 2, 0}, {7, 0, 0}, {11, 7, 0}, {-1, 1, 0}, {0, 0, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(sampleTypeCommonChannels(r.a, r.b), r.want) << r.a << "," << r.b;
  }
}

// The plain cases: each row converts a 1000-frame source and says what the
// destination must hold.
TEST(waveConvert, RangeEdgeCasesTable) {
  struct Row {
    int32_t srcCode;
    double srcRate;
    int32_t start, count;
    double rate;
    int32_t code;
    int32_t wantFrames;
  } rows[] = {
      {2, 44100, 0, 1000, 44100, 7, 1000},   // mono to stereo, same rate
      {2, 44100, 0, 1000, 22050, 7, 500},    // and at half the rate
      {7, 44100, 0, 1000, 44100, 2, 1000},   // stereo to mono
      {2, 44100, 100, 300, 44100, 2, 300},   // a range
      {7, 48000, 0, 1000, 44100, 7, 919},    // trunc(918.75 + 0.5)
      {2, 22050, 0, 1000, 44100, 3, 2000},   // up, filtered
      {2, 44100, 999, 1, 22050, 2, 1},       // one frame: trunc(0.5 + 0.5)
      {2, 44100, 0, 1, 11025, 2, 0},         // trunc(0.25 + 0.5) = 0: emptied
      {2, 44100, 0, 0, 44100, 7, 0},         // count 0 empties
      {2, 44100, 5, -3, 22050, 7, 0},        // so does a negative count
  };
  for (const Row& r : rows) {
    waveBuffer src;
    fillSines(src, 1000, r.srcRate, r.srcCode);
    waveBuffer dst;
    fillSines(dst, 50, 8000, 4);
    waveOpContext ctx;
    ASSERT_TRUE(waveConvertRange(ctx, dst, src, r.start, r.count, r.rate, r.code)) << r.count;
    EXPECT_EQ(dst.typeCode, r.code);
    EXPECT_EQ(dst.sampleRate, r.rate);
    EXPECT_EQ(dst.frameCount, r.wantFrames);
    EXPECT_EQ(dst.byteSize, r.wantFrames * sampleTypeFrameBytes(r.code));
    EXPECT_EQ(dst.data == nullptr, r.wantFrames == 0);
  }
}

TEST(waveConvert, SameRateChangesLayoutOnly) {
  waveOpContext ctx;
  waveBuffer mono;
  fillSines(mono, 1000, 44100, 2);
  waveBuffer stereo;
  ASSERT_TRUE(waveConvertRange(ctx, stereo, mono, 0, 1000, 44100, 7));
  const Channels s = channelsOf(stereo);
  EXPECT_EQ(s.left, channelsOf(mono).left);
  EXPECT_EQ(s.left, s.right) << "both channels carry the mono value";

  // Stereo to mono: the mean of the channels, truncated into 16 bits.
  waveBuffer source;
  fillSines(source, 1000, 44100, 7);
  waveBuffer down;
  ASSERT_TRUE(waveConvertRange(ctx, down, source, 0, 1000, 44100, 2));
  const std::vector<double> mean = meanOf(channelsOf(source));
  const Channels d = channelsOf(down);
  expectNear(d.left, mean, 1.0 / 32767.0, "stereo to mono");

  // A range of a 24-bit stereo source into 64-bit float stereo is exact.
  waveBuffer wide;
  fillSines(wide, 1000, 44100, 8);
  waveBuffer f64;
  ASSERT_TRUE(waveConvertRange(ctx, f64, wide, 200, 300, 44100, 10));
  const Channels w = channelsOf(wide);
  const Channels g = channelsOf(f64);
  EXPECT_EQ(g.left, std::vector<double>(w.left.begin() + 200, w.left.begin() + 500));
  EXPECT_EQ(g.right, std::vector<double>(w.right.begin() + 200, w.right.begin() + 500));
}

// Through 64-bit floats, or from mono into both channels, and back gives
// the very bytes again. (Between integer layouts the truncation of the
// written values may lose a step, as it does in every writer.)
TEST(waveConvert, ThroughDoublesAndBackIsLossless) {
  struct Row {
    int32_t code, wider;
  } rows[] = {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {6, 10}, {7, 10}, {8, 10}, {9, 10},
              {1, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 10}, {1, 10}, {2, 10}};
  for (const Row& r : rows) {
    waveBuffer original;
    fillSines(original, 3000, 44100, r.code);
    waveOpContext ctx;
    waveBuffer widened;
    ASSERT_TRUE(waveConvertRange(ctx, widened, original, 0, 3000, 44100, r.wider));
    waveBuffer back;
    ASSERT_TRUE(waveConvertRange(ctx, back, widened, 0, 3000, 44100, r.code));
    EXPECT_EQ(blockBytes(back), blockBytes(original)) << r.code << " via " << r.wider;
  }
}

// Without the low-pass (reading at or faster than the source rate) the
// result is the plain interpolation, mono and stereo, in one chunk or many.
TEST(waveConvert, OtherRateEqualsNaiveInterpolation) {
  struct Row {
    int32_t srcCode;
    double srcRate, rate;
    int32_t frames;
    int32_t code;
  } rows[] = {
      {5, 44100, 22050, 1000, 5},    // down by two, mono
      {10, 48000, 44100, 2000, 10},  // 48 k to 44.1 k, stereo
      {10, 44100, 29400, 999, 10},   // step 1.5
      {5, 44100, 44099, 777, 5},     // step just above 1
      {10, 300, 100, 2000, 10},      // chunks of 100 frames: the last one short
      {7, 44100, 22050, 1001, 10},   // 16-bit stereo source
      {9, 44100, 32000, 500, 5},     // stereo read as mono: the mean
  };
  for (const Row& r : rows) {
    waveBuffer src;
    fillSines(src, r.frames, r.srcRate, r.srcCode);
    waveBuffer dst;
    waveOpContext ctx;
    ASSERT_TRUE(waveConvertRange(ctx, dst, src, 0, r.frames, r.rate, r.code));
    const int32_t n = static_cast<int32_t>(std::trunc(r.frames * r.rate / r.srcRate + 0.5));
    ASSERT_EQ(dst.frameCount, n);
    const Channels in = channelsOf(src);
    const Channels out = channelsOf(dst);
    if (sampleTypeChannels(r.code) == 2) {
      expectNear(out.left, naiveLinear(in.left, r.srcRate, r.rate, n), 1e-9, "left");
      expectNear(out.right, naiveLinear(in.right, r.srcRate, r.rate, n), 1e-9, "right");
    } else {
      expectNear(out.left, naiveLinear(meanOf(in), r.srcRate, r.rate, n), 1e-9, "mono");
    }
  }
}

// Reading slower than the source (up-sampling) passes through the voice's
// low-pass; against the plain interpolation put through the same filter.
TEST(waveConvert, UpsamplingIsFilteredInterpolation) {
  struct Row {
    int32_t srcCode;
    double srcRate, rate;
    int32_t frames;
    int32_t code;
  } rows[] = {
      {5, 22050, 44100, 1000, 5},
      {10, 44100, 48000, 1500, 10},
      {7, 22050, 44100, 800, 10},
      {10, 100, 250, 1000, 10},  // chunks of 250 values
  };
  for (const Row& r : rows) {
    waveBuffer src;
    fillSines(src, r.frames, r.srcRate, r.srcCode);
    waveBuffer dst;
    waveOpContext ctx;
    ASSERT_TRUE(waveConvertRange(ctx, dst, src, 0, r.frames, r.rate, r.code));
    const int32_t n = static_cast<int32_t>(std::trunc(r.frames * r.rate / r.srcRate + 0.5));
    ASSERT_EQ(dst.frameCount, n);
    const Channels in = channelsOf(src);
    const Channels out = channelsOf(dst);
    expectNear(out.left, naiveLinear(in.left, r.srcRate, r.rate, n), 1e-9, "left");
    if (sampleTypeChannels(r.code) == 2) {
      expectNear(out.right, naiveLinear(in.right, r.srcRate, r.rate, n), 1e-9, "right");
    }
  }
}

// The range is the loop: reading slower than the source, the last values
// interpolate towards the range's own first frame, not the frame after it.
TEST(waveConvert, LastValuesLeanTowardsTheFirstFrameOfTheRange) {
  waveOpContext ctx;
  waveBuffer src;
  ASSERT_TRUE(src.setFormat(44100, 5));
  ASSERT_TRUE(src.resizeTo(ctx, 6));
  const double values[6] = {0.9, 0.1, 0.2, 0.3, 0.4, -0.7};
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(src.writeSample(i, values[i]));
  waveBuffer dst;
  ASSERT_TRUE(waveConvertRange(ctx, dst, src, 1, 4, 88200, 5));
  ASSERT_EQ(dst.frameCount, 8);
  expectNear(channelsOf(dst).left, naiveLinear({0.1, 0.2, 0.3, 0.4}, 44100, 88200, 8), 1e-12,
             "range 1 .. 4");
  // The eighth value sits at 3.5, halfway to the range's first frame.
  suLowPass lp;
  lp.setCutoff(88200, 22050);
  lp.updateCoefficients();
  const double plain[8] = {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.25};
  double filtered = 0.0;
  for (double v : plain) filtered = lp.processSample(v);
  EXPECT_NEAR(dst.readSample(7), filtered, 1e-12);
}

// Integer destinations hold the reference truncated: at most one step off.
TEST(waveConvert, IntegerDestinationWithinOneStep) {
  waveBuffer src;
  fillSines(src, 4410, 44100, 7);
  waveBuffer dst;
  waveOpContext ctx;
  ASSERT_TRUE(waveConvertRange(ctx, dst, src, 0, 4410, 48000, 7));
  ASSERT_EQ(dst.frameCount, 4800);
  const Channels in = channelsOf(src);
  const Channels out = channelsOf(dst);
  expectNear(out.left, naiveLinear(in.left, 44100, 48000, 4800), 1.0 / 32767.0, "left");
  expectNear(out.right, naiveLinear(in.right, 44100, 48000, 4800), 1.0 / 32767.0, "right");
}

// The shared voice starts each conversion afresh: a silent source comes out
// silent right after a loud one went through the filter.
TEST(waveConvert, NothingCarriesOverFromTheLastConversion) {
  waveOpContext ctx;
  waveBuffer loud;
  fillSines(loud, 1000, 22050, 5);
  waveBuffer silent;
  ASSERT_TRUE(silent.setFormat(22050, 5));
  ASSERT_TRUE(silent.resizeTo(ctx, 100));
  ASSERT_TRUE(silent.clear());
  waveBuffer dst;
  ASSERT_TRUE(waveConvertRange(ctx, dst, loud, 0, 1000, 44100, 5));
  const std::vector<double> first = channelsOf(dst).left;
  ASSERT_TRUE(waveConvertRange(ctx, dst, silent, 0, 100, 44100, 5));
  for (double v : channelsOf(dst).left) ASSERT_EQ(v, 0.0);
  ASSERT_TRUE(waveConvertRange(ctx, dst, loud, 0, 1000, 44100, 5));
  EXPECT_EQ(channelsOf(dst).left, first);
}

// What must leave the destination as it was: a source without a layout
// (true), and rates below one frame a second, non-numbers and ranges
// outside the source (false).
TEST(waveConvert, RefusalsLeaveTheDestinationAlone) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    int32_t srcCode;
    double srcRate;
    int32_t start, count;
    double rate;
    int32_t code;
    bool result;
  } rows[] = {
      {0, 44100, 0, 100, 44100, 2, true},      // no source layout
      {2, 44100, 0, 100, 44100, 0, true},      // no destination layout
      {2, 44100, 0, 100, 44100, 11, true},
      {2, 44100, 0, 100, 0.5, 2, false},       // destination rate below 1
      {2, 44100, 0, 100, 0.999, 7, false},
      {2, 44100, 0, 100, 0.0, 2, false},
      {2, 44100, 0, 100, -44100, 2, false},
      {2, 44100, 0, 0, 0.5, 2, false},         // even with nothing to convert
      {2, 44100, 0, 100, nan, 2, false},
      {2, 44100, 0, 100, inf, 2, false},
      {2, 0.5, 0, 100, 44100, 2, false},       // source rate below 1
      {2, 0.0, 0, 100, 44100, 2, false},
      {2, 0.5, 0, 100, 0.5, 2, false},         // the same rate, still below 1
      {2, 44100, -1, 10, 22050, 2, false},     // ranges outside the source
      {2, 44100, 95, 10, 22050, 2, false},
      {2, 44100, 0, 101, 44100, 2, false},
      {2, 44100, 2147483600, 100, 44100, 2, false},
      {2, 1, 0, 100, 1e9, 2, false},           // more frames than a count holds
  };
  for (const Row& r : rows) {
    waveBuffer src;
    if (r.srcCode == 0) {
      src.setFormat(r.srcRate, 0);
    } else {
      fillSines(src, 100, r.srcRate, r.srcCode);
    }
    waveBuffer dst;
    fillSines(dst, 64, 8000, 9);
    const std::vector<uint8_t> before = blockBytes(dst);
    const uint8_t* block = dst.data;
    waveOpContext ctx;
    EXPECT_EQ(waveConvertRange(ctx, dst, src, r.start, r.count, r.rate, r.code), r.result)
        << r.srcRate << " " << r.rate << " " << r.start << " " << r.count;
    EXPECT_EQ(dst.data, block);
    EXPECT_EQ(blockBytes(dst), before);
    EXPECT_EQ(dst.frameCount, 64);
    EXPECT_EQ(dst.sampleRate, 8000.0);
    EXPECT_EQ(dst.typeCode, 9);
    EXPECT_EQ(dst.bytesPerFrame, 8);
  }
}

TEST(waveConvert, NoMemoryChangesNothing) {
  waveBuffer src;
  fillSines(src, 1000, 44100, 7);
  noMemoryBuffer dst;
  fillSines(dst, 10, 8000, 2);
  const std::vector<uint8_t> before = blockBytes(dst);
  dst.fail = true;
  waveOpContext ctx;
  for (double rate : {44100.0, 22050.0}) {
    EXPECT_FALSE(waveConvertRange(ctx, dst, src, 0, 1000, rate, 7));
    EXPECT_EQ(blockBytes(dst), before);
    EXPECT_EQ(dst.frameCount, 10);
    EXPECT_EQ(dst.typeCode, 2);
    EXPECT_EQ(dst.sampleRate, 8000.0);
    EXPECT_EQ(dst.bytesPerFrame, 2);
  }
}

// In place (the buffer is its own source, or waveConvertFormat) gives what
// converting a copy gives.
TEST(waveConvert, InPlaceEqualsConvertingACopy) {
  struct Row {
    int32_t code;
    double rate;
    int32_t start, count;
    double toRate;
    int32_t toCode;
  } rows[] = {
      {7, 44100, 0, 2000, 48000, 2}, {2, 22050, 0, 2000, 44100, 9}, {8, 44100, 0, 2000, 44100, 4},
      {7, 44100, 300, 900, 32000, 7},
  };
  for (const Row& r : rows) {
    waveOpContext ctx;
    waveBuffer copy;
    fillSines(copy, 2000, r.rate, r.code);
    waveBuffer expected;
    ASSERT_TRUE(waveConvertRange(ctx, expected, copy, r.start, r.count, r.toRate, r.toCode));

    waveBuffer self;
    fillSines(self, 2000, r.rate, r.code);
    ASSERT_TRUE(waveConvertRange(ctx, self, self, r.start, r.count, r.toRate, r.toCode));
    EXPECT_EQ(blockBytes(self), blockBytes(expected));
    EXPECT_EQ(self.typeCode, r.toCode);
    EXPECT_EQ(self.sampleRate, r.toRate);

    if (r.start == 0 && r.count == 2000) {
      waveBuffer whole;
      fillSines(whole, 2000, r.rate, r.code);
      ASSERT_TRUE(waveConvertFormat(ctx, whole, r.toRate, r.toCode));
      EXPECT_EQ(blockBytes(whole), blockBytes(expected));
      EXPECT_EQ(whole.frameCount, expected.frameCount);
    }
  }
  // A buffer without a layout stays as it is.
  waveOpContext ctx;
  waveBuffer empty;
  EXPECT_TRUE(waveConvertFormat(ctx, empty, 22050, 7));
  EXPECT_EQ(empty.typeCode, 0);
  EXPECT_EQ(empty.sampleRate, 44100.0);
}

TEST(waveConvert, FromTakesTheDestinationsOwnFormat) {
  waveOpContext ctx;
  waveBuffer src;
  fillSines(src, 1000, 44100, 7);
  waveBuffer expected;
  ASSERT_TRUE(waveConvertRange(ctx, expected, src, 0, 1000, 22050, 3));
  waveBuffer dst;
  ASSERT_TRUE(dst.setFormat(22050, 3));
  ASSERT_TRUE(waveConvertFrom(ctx, dst, src));
  EXPECT_EQ(dst.frameCount, 500);
  EXPECT_EQ(blockBytes(dst), blockBytes(expected));
  // A destination without a format takes nothing.
  waveBuffer none;
  EXPECT_TRUE(waveConvertFrom(ctx, none, src));
  EXPECT_EQ(none.frameCount, 0);
  EXPECT_EQ(none.typeCode, 0);
}

namespace convertTest {

std::vector<double> blockValues(const waveDblBuf& b) {
  return b.data ? std::vector<double>(b.data, b.data + b.count) : std::vector<double>();
}

// A filled block, so "unchanged" can be seen.
void markBlock(waveDblBuf& b) {
  ASSERT_TRUE(b.allocate(3));
  b.data[0] = 7.0;
  b.data[1] = 8.0;
  b.data[2] = 9.0;
}

// A render request over the whole of a buffer, as the editors make one.
void requestOver(waveRenderReq& req, const waveBuffer& b) {
  req.reset();
  req.data = b.data;
  req.typeCode = b.typeCode;
  req.frameCount = b.frameCount;
  req.sampleRate = b.sampleRate;
}

}  // namespace convertTest

TEST(waveResample, CountsAndRefusalsTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    int32_t code;
    int32_t lead, loop;
    double rate, ratio;
    bool result;
    int32_t want;  // values in the block; -1: the block stays as it was
  } rows[] = {
      {2, 100, 51, 44100, 2.0, true, 302},  // 200 + 102
      {2, 0, 3, 44100, 0.5, true, 2},       // trunc(1.5 + 0.5)
      {7, 1, 1, 44100, 0.5, true, 2},       // 1 + 1, one more than the voice's own count
      {10, 10, 20, 8000, 1.0, true, 30},
      {2, 0, 0, 44100, 2.0, true, -1},      // nothing to render
      {2, 1, 0, 44100, 0.4, true, -1},      // trunc(0.4 + 0.5) = 0
      {2, 100, 51, 44100, 0.0, true, -1},
      {0, 100, 51, 44100, 1.0, false, -1},  // no voice for the code
      {11, 100, 51, 44100, 1.0, false, -1},
      {2, 100, 51, 0.5, 1.0, false, -1},    // a rate below 1 is refused
      {2, 100, 51, 0.0, 1.0, false, -1},
      {2, 100, 51, 44100, -1.0, false, -1},
      {2, 100, 51, 44100, nan, false, -1},
      {2, -1, 51, 44100, 1.0, false, -1},
      {2, 100, -51, 44100, 1.0, false, -1},
      {2, 2000000000, 51, 44100, 2.0, false, -1},  // more values than a count holds
  };
  std::vector<uint8_t> frames(151 * 4, 0x11);
  for (const Row& r : rows) {
    waveDblBuf block;
    markBlock(block);
    EXPECT_EQ(waveResample(block, frames.data(), r.lead, r.loop, r.rate, r.code, r.ratio), r.result)
        << r.code << " " << r.lead << " " << r.loop << " " << r.rate << " " << r.ratio;
    if (r.want < 0) {
      EXPECT_EQ(blockValues(block), (std::vector<double>{7.0, 8.0, 9.0}));
    } else {
      EXPECT_EQ(block.count, r.want);
    }
  }
  // No data to read with values to render.
  waveDblBuf block;
  markBlock(block);
  EXPECT_FALSE(waveResample(block, nullptr, 0, 10, 44100, 2, 1.0));
  EXPECT_EQ(block.count, 3);
}

// Lead played once, then the loop round and round, as the plain
// interpolation gives it; mono and the mean of stereo; up and down.
TEST(waveResample, EqualsNaiveInterpolationWithTheLoop) {
  struct Row {
    int32_t code;
    int32_t lead, loop;
    double ratio;
  } rows[] = {
      {5, 40, 60, 2.0},    // twice as many values: filtered
      {5, 40, 60, 0.5},    // half: several rounds of the loop are skipped over
      {10, 0, 100, 1.5},   // stereo: the mean
      {10, 30, 17, 0.75},
      {9, 5, 200, 3.0},
      {5, 100, 1, 1.25},   // a one-frame loop
  };
  for (const Row& r : rows) {
    waveBuffer src;
    fillSines(src, r.lead + r.loop, 44100, r.code);
    waveDblBuf block;
    ASSERT_TRUE(waveResample(block, src.data, r.lead, r.loop, 44100, r.code, r.ratio));
    const int32_t n = static_cast<int32_t>(std::trunc(r.lead * r.ratio + 0.5) +
                                           std::trunc(r.loop * r.ratio + 0.5));
    ASSERT_EQ(block.count, n);
    expectNear(blockValues(block), naiveVoice(meanOf(channelsOf(src)), r.lead, 44100,
                                              44100 * r.ratio, n),
               1e-9, "resample");
  }
  // Whole: no lead, the frames are the loop.
  waveBuffer src;
  fillSines(src, 500, 22050, 2);
  waveDblBuf block;
  ASSERT_TRUE(waveResampleWhole(block, src.data, 500, 22050, 2, 0.8));
  ASSERT_EQ(block.count, 400);
  expectNear(blockValues(block), naiveLinear(channelsOf(src).left, 22050, 22050 * 0.8, 400), 1e-9,
             "whole");
}

// A block rendered again from its own values (a result read once more).
TEST(waveResample, DataInsideTheBlockItself) {
  waveDblBuf block;
  ASSERT_TRUE(block.allocate(300));
  for (int i = 0; i < 300; ++i) block.data[i] = std::sin(i * 0.1);
  const std::vector<double> copy = blockValues(block);
  waveDblBuf expected;
  ASSERT_TRUE(waveResampleWhole(expected, copy.data(), 300, 44100, 5, 0.5));
  ASSERT_TRUE(waveResampleWhole(block, block.data, 300, 44100, 5, 0.5));
  EXPECT_EQ(blockValues(block), blockValues(expected));
}

TEST(waveRenderRequest, WithoutLoop) {
  waveBuffer src;
  fillSines(src, 1001, 44100, 7);
  waveRenderReq req;
  requestOver(req, src);
  req.pitchRatio = 2.0;
  req.shortfall = 5;  // an old value is not kept
  waveDblBuf block;
  waveRenderReq result;
  ASSERT_TRUE(waveRenderRequest(block, result, req));
  EXPECT_EQ(block.count, 501);  // trunc(500.5 + 0.5)
  EXPECT_EQ(result.typeCode, 5);
  EXPECT_EQ(result.data, reinterpret_cast<const uint8_t*>(block.data));
  EXPECT_EQ(result.frameCount, 501);
  EXPECT_EQ(result.loopStart, 0);
  EXPECT_EQ(result.loopLength, 0);
  EXPECT_EQ(result.shortfall, 0);
  EXPECT_EQ(result.sampleRate, 44100.0);
  EXPECT_EQ(result.pitchRatio, 2.0);
  expectNear(blockValues(block), naiveLinear(meanOf(channelsOf(src)), 44100, 22050, 501), 1e-9,
             "pitch 2");
  // The request itself may take the result.
  waveDblBuf again;
  ASSERT_TRUE(waveRenderRequest(again, req, req));
  EXPECT_EQ(blockValues(again), blockValues(block));
  EXPECT_EQ(req.frameCount, 501);
  EXPECT_EQ(req.typeCode, 5);
}

// The buffer's range request renders that range, read from its start.
TEST(waveRenderRequest, RangeOfABufferThroughFillRenderRequest) {
  waveBuffer src;
  fillSines(src, 1000, 44100, 2);
  waveRenderReq req;
  req.useRange = true;
  req.rangeStart = 300;
  req.rangeCount = 200;
  req.pitchRatio = 0.5;
  ASSERT_TRUE(src.fillRenderRequest(req));
  waveDblBuf block;
  waveRenderReq result;
  ASSERT_TRUE(waveRenderRequest(block, result, req));
  const std::vector<double> all = channelsOf(src).left;
  const std::vector<double> range(all.begin() + 300, all.begin() + 500);
  ASSERT_EQ(block.count, 400);
  expectNear(blockValues(block), naiveLinear(range, 44100, 88200, 400), 1e-9, "range");
  EXPECT_EQ(result.start, 0);
  EXPECT_EQ(result.frameCount, 400);
}

TEST(waveRenderRequest, LoopWithoutCrossfade) {
  waveBuffer src;
  fillSines(src, 151, 44100, 5);
  waveRenderReq req;
  requestOver(req, src);
  req.loop = true;
  req.loopStart = 100;
  req.loopLength = 51;
  req.pitchRatio = 0.5;
  waveDblBuf block;
  waveRenderReq result;
  ASSERT_TRUE(waveRenderRequest(block, result, req));
  ASSERT_EQ(block.count, 302);
  EXPECT_TRUE(result.loop);
  EXPECT_EQ(result.loopStart, 200);
  EXPECT_EQ(result.loopLength, 102);
  EXPECT_EQ(result.frameCount, 302);
  expectNear(blockValues(block), naiveVoice(channelsOf(src).left, 100, 44100, 88200, 302), 1e-9,
             "loop");
}

namespace convertTest {

// The crossfade written out from its description: the source up to the
// loop start moved by half1, then half2 frames fading from the frames
// after that point back to the loop's start, then half1 frames fading from
// the loop's first half into the frames after half2.
std::vector<double> naiveCrossfade(const std::vector<double>& s, int b, int h1, int h2) {
  std::vector<double> d;
  for (int i = 0; i < b + h1; ++i) d.push_back(s[i]);
  for (int i = 0; i < h2; ++i) {
    const double t = static_cast<double>(i) / h2;
    d.push_back((1.0 - t) * s[b + h1 + i] + t * s[b + i]);
  }
  for (int j = 0; j < h1; ++j) {
    const double t = static_cast<double>(j) / h1;
    d.push_back(t * s[b + j] + (1.0 - t) * s[b + h2 + j]);
  }
  return d;
}

}  // namespace convertTest

// At pitch 1 the render is the source itself, so the block is exactly the
// crossfade of the source; loop-fit rounds 100000 frames down to 88200.
TEST(waveRenderRequest, CrossfadeWithLoopFit) {
  struct Row {
    int32_t loopFit;
    int32_t minSeconds;
    int32_t wantLength;
  } rows[] = {
      {1, 2, 88200},    // 100000 - (452800 mod 88200)
      {0, 2, 100000},   // no fit: the loop as it is
      {1, 1, 88200},    // two whole seconds fit
      {1, 0, 100000},   // no minimum: nothing to round to
  };
  waveBuffer src;
  fillSines(src, 101000, 44100, 5);
  const std::vector<double> values = channelsOf(src).left;
  for (const Row& r : rows) {
    waveRenderReq req;
    requestOver(req, src);
    req.loop = true;
    req.crossfade = true;
    req.loopFit = r.loopFit;
    req.minLoopSeconds = r.minSeconds;
    req.loopStart = 1000;
    req.loopLength = 100000;
    waveDblBuf block;
    waveRenderReq result;
    ASSERT_TRUE(waveRenderRequest(block, result, req)) << r.minSeconds;
    const int h1 = r.wantLength / 2;
    const int h2 = r.wantLength - h1;
    EXPECT_EQ(result.loopLength, r.wantLength);
    EXPECT_EQ(result.loopStart, 1000 + h1);
    EXPECT_EQ(result.frameCount, 1000 + h1 + r.wantLength);
    EXPECT_EQ(result.shortfall, 0);
    EXPECT_TRUE(result.loop);
    EXPECT_TRUE(result.crossfade);
    EXPECT_EQ(result.typeCode, 5);
    EXPECT_EQ(result.data, reinterpret_cast<const uint8_t*>(block.data));
    EXPECT_EQ(blockValues(block), naiveCrossfade(values, 1000, h1, h2)) << r.minSeconds;
  }
}

// At another pitch the loop is crossfaded in the rendered frames.
TEST(waveRenderRequest, CrossfadeAtAnotherPitch) {
  waveBuffer src;
  fillSines(src, 3000, 44100, 7);
  waveRenderReq req;
  requestOver(req, src);
  req.loop = true;
  req.crossfade = true;
  req.loopStart = 1001;
  req.loopLength = 1999;
  req.pitchRatio = 2.0;
  waveDblBuf plain;
  ASSERT_TRUE(waveResample(plain, src.data, 1001, 1999, 44100, 7, 0.5));
  waveDblBuf block;
  waveRenderReq result;
  ASSERT_TRUE(waveRenderRequest(block, result, req));
  // 1001 and 1999 frames at half the length: 501 and 1000.
  EXPECT_EQ(result.loopLength, 1000);
  EXPECT_EQ(result.loopStart, 501 + 500);
  EXPECT_EQ(result.frameCount, 2001);
  EXPECT_EQ(blockValues(block), naiveCrossfade(blockValues(plain), 501, 500, 500));
}

// A loop too short for the minimum falls back: a silent block of the
// request's frames, no loop, false, and the frames missing in the source.
TEST(waveRenderRequest, ShortLoopFallsBackWithTheShortfall) {
  struct Row {
    double pitch;
    int32_t loopLength;
    int32_t want;
  } rows[] = {
      {1.0, 66150, 22050},   // 0.50 s at 44100
      {2.0, 66150, 110250},  // 88200 - 33075 rendered frames, at twice the rate
      {0.5, 22050, 22050},   // 88200 - 44100 rendered frames, at half the rate
      {1.0, 88199, 1},
  };
  waveBuffer src;
  fillSines(src, 100000, 44100, 2);
  for (const Row& r : rows) {
    waveRenderReq req;
    requestOver(req, src);
    req.loop = true;
    req.crossfade = true;
    req.loopFit = 1;
    req.loopStart = 500;
    req.loopLength = r.loopLength;
    req.frameCount = 500 + r.loopLength;
    req.pitchRatio = r.pitch;
    waveDblBuf block;
    markBlock(block);
    waveRenderReq result;
    EXPECT_FALSE(waveRenderRequest(block, result, req)) << r.pitch;
    EXPECT_EQ(result.shortfall, r.want) << r.pitch;
    ASSERT_EQ(block.count, 500 + r.loopLength);
    for (int32_t i = 0; i < block.count; ++i) ASSERT_EQ(block.data[i], 0.0);
    EXPECT_EQ(result.data, reinterpret_cast<const uint8_t*>(block.data));
    EXPECT_EQ(result.typeCode, 5);
    EXPECT_EQ(result.frameCount, 500 + r.loopLength);
    EXPECT_FALSE(result.loop);
    EXPECT_FALSE(result.crossfade);
    EXPECT_EQ(result.loopFit, 0);
    EXPECT_EQ(result.loopStart, 0);
    EXPECT_EQ(result.loopLength, 0);
    EXPECT_EQ(result.pitchRatio, r.pitch);
  }
  // The first row's shortfall is what the editors show as half a second.
  waveRenderReq shown;
  shown.shortfall = 22050;
  EXPECT_NE(std::string(shown.shortfallText().text()).find(" 0.50 "), std::string::npos);
}

// Requests that cannot be rendered give the silent block and false, with
// no shortfall to report.
TEST(waveRenderRequest, UnusableRequestsTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  enum Fault { NoData, NoCode, PitchZero, PitchNaN, RateBelowOne, LoopOutside, NegativeStart,
               EmptyCrossfadeLoop };
  waveBuffer src;
  fillSines(src, 1000, 44100, 2);
  for (Fault f : {NoData, NoCode, PitchZero, PitchNaN, RateBelowOne, LoopOutside, NegativeStart,
                  EmptyCrossfadeLoop}) {
    waveRenderReq req;
    requestOver(req, src);
    req.loop = true;
    req.loopStart = 100;
    req.loopLength = 900;
    switch (f) {
      case NoData: req.data = nullptr; break;
      case NoCode: req.typeCode = 0; break;
      case PitchZero: req.pitchRatio = 0.0; break;
      case PitchNaN: req.pitchRatio = nan; break;
      case RateBelowOne: req.sampleRate = 0.5; break;
      case LoopOutside: req.loopLength = 901; break;
      case NegativeStart: req.loop = false; req.start = -1; break;
      case EmptyCrossfadeLoop: req.crossfade = true; req.loopLength = 0; break;
    }
    waveDblBuf block;
    waveRenderReq result;
    EXPECT_FALSE(waveRenderRequest(block, result, req)) << f;
    EXPECT_EQ(result.shortfall, 0) << f;
    EXPECT_EQ(block.count, 1000) << f;
    EXPECT_EQ(result.frameCount, 1000) << f;
    EXPECT_EQ(result.typeCode, 5) << f;
    EXPECT_FALSE(result.loop) << f;
    for (int32_t i = 0; i < block.count; ++i) ASSERT_EQ(block.data[i], 0.0) << f;
  }
}

// A sample's prepared loop, as the sample buffer hands it over, rendered an
// octave down: the loop doubles and the values follow the block's frames.
TEST(waveRenderRequest, PreparedLoopOfASample) {
  waveOpContext ctx;
  waveBuffer wave;
  fillSines(wave, 400, 44100, 7);
  waveSample sample;
  sample.startFrame = 100;
  sample.endFrame = 299;
  sample.hasEnd = 1;
  sample.loopStart = 150;
  sample.looped = 1;
  ASSERT_TRUE(wave.copyRangeTo(ctx, sample.loopBlock, 100, 200));
  sample.loopBlock.blockLoopStart = 50;
  sample.loopBlock.blockLoopLength = 150;
  waveRenderReq req;
  req.sample = &sample;
  req.sampleRate = wave.sampleRate;
  req.pitchRatio = 0.5;
  ASSERT_TRUE(wave.fillRenderRequest(req));
  waveDblBuf block;
  waveRenderReq result;
  ASSERT_TRUE(waveRenderRequest(block, result, req));
  EXPECT_EQ(result.loopStart, 100);
  EXPECT_EQ(result.loopLength, 300);
  EXPECT_EQ(result.frameCount, 400);
  EXPECT_EQ(result.sampleStart, 100);
  expectNear(blockValues(block), naiveVoice(meanOf(channelsOf(sample.loopBlock)), 50, 44100, 88200,
                                            400),
             1e-9, "prepared loop");
}
