#include "suDspConvolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "suDspTestSignals.h"
#include "waveDblBuf.h"

namespace {

bool convSetResponse(suDspConvolver& c, const std::vector<double>& response) {
  waveDblBuf b;
  b.assignFrom(response.data(), int32_t(response.size()));
  return c.setImpulse(b);
}

// Runs the whole input through in blocks of B (the input is padded with
// zeros to a whole number of blocks) and answers the outputs.
std::vector<double> convRun(suDspConvolver& c, std::vector<double> input) {
  const int32_t b = c.blockLength();
  input.resize(size_t(c.roundUpToBlock(int32_t(input.size()))), 0.0);
  std::vector<double> out(input.size());
  for (size_t at = 0; at < input.size(); at += size_t(b))
    EXPECT_TRUE(c.process(out.data() + at, input.data() + at, b));
  return out;
}

// (h * x)[n] summed in long double.
std::vector<double> convDirect(const std::vector<double>& h, const std::vector<double>& x,
                               size_t n) {
  std::vector<double> y(n);
  for (size_t i = 0; i < n; ++i) {
    long double s = 0.0L;
    for (size_t k = 0; k < h.size() && k <= i; ++k)
      if (i - k < x.size()) s += (long double)h[k] * (long double)x[i - k];
    y[i] = double(s);
  }
  return y;
}

}  // namespace

TEST(suDspConvolver, StartsIdleWithItsDefaults) {
  suDspConvolver c;
  EXPECT_FALSE(c.ready);
  EXPECT_EQ(c.blockLength(), 0);
  EXPECT_EQ(c.fftSize, 0);
  EXPECT_EQ(c.dry, 0.0);
  EXPECT_EQ(c.wet, 0.5);
  EXPECT_EQ(c.sideGain, 0.2);
  EXPECT_EQ(c.roundUpToBlock(5), 5);
}

// The block holds the whole response: N = 2 x (smallest power of two >= L),
// so 1400 samples give B = 2048 (not 1024 with its wrapped tail), and
// powers of two keep their sizes.
TEST(suDspConvolver, SizesFollowTheResponseLength) {
  struct Case {
    int32_t length, order, n;
  } cases[] = {{1, 1, 2},         {2, 2, 4},         {3, 3, 8},         {100, 8, 256},
               {1024, 11, 2048},  {1025, 12, 4096},  {1400, 12, 4096},  {1500, 12, 4096},
               {2048, 12, 4096},  {5000, 14, 16384}, {524288, 20, 1048576}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.length);
    suDspConvolver c;
    ASSERT_TRUE(convSetResponse(c, std::vector<double>(size_t(k.length), 0.5)));
    EXPECT_TRUE(c.ready);
    EXPECT_EQ(c.responseFft.order, k.order);
    EXPECT_EQ(c.blockFft.order, k.order);
    EXPECT_EQ(c.fftSize, k.n);
    EXPECT_EQ(c.fftBytes, k.n * 8);
    EXPECT_EQ(c.blockLength(), k.n / 2);
    EXPECT_EQ(c.blockBytes, k.n / 2 * 8);
    EXPECT_GE(c.blockLength(), k.length);
    EXPECT_EQ(c.overlap.count, k.n / 2);
  }
}

TEST(suDspConvolver, RefusedResponsesLeaveItIdle) {
  suDspConvolver c;
  ASSERT_TRUE(convSetResponse(c, {1.0, 0.5}));
  waveDblBuf empty;
  EXPECT_FALSE(c.setImpulse(empty));
  EXPECT_FALSE(c.ready);
  EXPECT_EQ(c.blockLength(), 0);
  EXPECT_EQ(c.overlap.count, 0);
  // One sample beyond what the largest transform order can hold.
  ASSERT_TRUE(convSetResponse(c, {1.0}));
  EXPECT_FALSE(convSetResponse(c, std::vector<double>(524289, 0.1)));
  EXPECT_FALSE(c.ready);
  EXPECT_EQ(c.blockLength(), 0);
  double out[2] = {7.0, 7.0};
  const double in[2] = {1.0, 1.0};
  EXPECT_FALSE(c.process(out, in, 2));
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1], 0.0);
  // release returns to idle as well.
  ASSERT_TRUE(convSetResponse(c, {1.0}));
  EXPECT_TRUE(c.release());
  EXPECT_FALSE(c.ready);
  EXPECT_EQ(c.fftSize, 0);
  EXPECT_EQ(c.fftBytes, 0);
  EXPECT_EQ(c.blockBytes, 0);
}

TEST(suDspConvolver, RoundUpToBlock) {
  suDspConvolver c;
  ASSERT_TRUE(convSetResponse(c, std::vector<double>(1024, 0.0)));
  ASSERT_EQ(c.blockLength(), 1024);
  // Below 1 and beyond the int32 range nothing is rounded.
  const int32_t cases[][2] = {{0, 0},       {1, 1024},    {1023, 1024}, {1024, 1024},
                              {1025, 2048}, {2048, 2048}, {5000, 5120}, {-5, -5},
                              {INT32_MAX - 1024, INT32_MAX - 1023}, {INT32_MAX, INT32_MAX}};
  for (const auto& k : cases) EXPECT_EQ(c.roundUpToBlock(k[0]), k[1]) << k[0];
}

TEST(suDspConvolver, SettersClamp) {
  struct MixCase {
    double v, dry, wet;
  } mixes[] = {{-1.0, 1.0, 0.0}, {0.0, 0.5, 0.5},  {1.0, 0.0, 1.0},
               {0.5, 0.25, 0.75}, {-3.0, 1.0, 0.0}, {3.0, 0.0, 1.0},
               {std::numeric_limits<double>::quiet_NaN(), 1.0, 0.0}};
  suDspConvolver c;
  for (const MixCase& k : mixes) {
    EXPECT_TRUE(c.setMix(k.v));
    EXPECT_EQ(c.dry, k.dry) << k.v;
    EXPECT_EQ(c.wet, k.wet) << k.v;
  }
  const double sides[][2] = {{-0.5, 0.0}, {0.0, 0.0}, {0.3, 0.3}, {1.0, 1.0}, {1.5, 1.0},
                             {std::numeric_limits<double>::quiet_NaN(), 0.0}};
  for (const auto& k : sides) {
    EXPECT_TRUE(c.setSideGain(k[0]));
    EXPECT_EQ(c.sideGain, k[1]) << k[0];
  }
}

// A wrong count outputs silence and changes nothing: the carried tail
// still reaches the next proper block.
TEST(suDspConvolver, AWrongCountWritesZerosAndKeepsTheTail) {
  const std::vector<double> h = dspNoise(1024, 3);
  const std::vector<double> x = dspNoise(2048, 4);
  suDspConvolver a, b;
  ASSERT_TRUE(convSetResponse(a, h));
  ASSERT_TRUE(convSetResponse(b, h));
  a.setMix(1.0);
  b.setMix(1.0);
  const std::vector<double> expected = convRun(a, x);

  std::vector<double> out(2048, 7.0);
  ASSERT_TRUE(b.process(out.data(), x.data(), 1024));
  std::vector<double> junk(1025, 7.0);
  EXPECT_FALSE(b.process(junk.data(), x.data(), 1023));
  for (int i = 0; i < 1023; ++i) ASSERT_EQ(junk[size_t(i)], 0.0) << i;
  EXPECT_EQ(junk[1023], 7.0);
  EXPECT_FALSE(b.process2(junk.data(), x.data(), x.data(), 1025));
  EXPECT_EQ(junk[1024], 0.0);
  ASSERT_TRUE(b.process(out.data() + 1024, x.data() + 1024, 1024));
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], expected[i]) << i;
}

TEST(suDspConvolver, AUnitImpulsePassesTheInput) {
  const std::vector<double> x = dspNoise(64, 5);
  for (double mix : {1.0, 0.0}) {
    SCOPED_TRACE(mix);
    suDspConvolver c;
    ASSERT_TRUE(convSetResponse(c, {1.0}));
    ASSERT_EQ(c.blockLength(), 1);
    c.setMix(mix);
    const std::vector<double> out = convRun(c, x);
    for (size_t i = 0; i < x.size(); ++i) ASSERT_NEAR(out[i], x[i], 1e-15) << i;
  }
}

// Blocks of noise through responses of every size class, compared with the
// direct sum; the input ends with a silent block so the carried tails show.
TEST(suDspConvolver, MatchesDirectConvolution) {
  for (int32_t length : {1, 100, 1024, 1400, 1500, 5000}) {
    SCOPED_TRACE(length);
    suDspConvolver c;
    const std::vector<double> h = dspNoise(length, unsigned(length));
    ASSERT_TRUE(convSetResponse(c, h));
    const size_t b = size_t(c.blockLength());
    std::vector<double> x = dspNoise(int(3 * b), unsigned(length) + 1);
    x.resize(3 * b + 2 * b, 0.0);
    c.setMix(1.0);
    const std::vector<double> out = convRun(c, x);
    const std::vector<double> ref = convDirect(h, x, out.size());
    double worst = 0.0;
    for (size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::fabs(out[i] - ref[i]));
    EXPECT_LT(worst, 1e-10);
  }
}

// Dry and wet add as set; the second input enters scaled by the side gain.
TEST(suDspConvolver, MixAndSideInput) {
  const std::vector<double> h = dspNoise(300, 11);
  const std::vector<double> x = dspNoise(1024, 12);
  const std::vector<double> s = dspNoise(1024, 13);
  suDspConvolver c;
  ASSERT_TRUE(convSetResponse(c, h));
  ASSERT_EQ(c.blockLength(), 512);
  c.setMix(-0.4);  // wet 0.3, dry 0.7
  c.setSideGain(0.6);
  std::vector<double> in(1024);
  for (size_t i = 0; i < in.size(); ++i) in[i] = x[i] + s[i] * 0.6;
  std::vector<double> out(1024);
  for (int at = 0; at < 1024; at += 512)
    ASSERT_TRUE(c.process2(out.data() + at, x.data() + at, s.data() + at, 512));
  const std::vector<double> conv = convDirect(h, in, 1024);
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_NEAR(out[i], in[i] * 0.7 + conv[i] * 0.3, 1e-11) << i;
}

// In place (out = in, out = side) gives the same bits as separate blocks,
// and process2 equals process on the summed input.
TEST(suDspConvolver, InPlaceAndSideFormsAreBitIdentical) {
  const std::vector<double> h = dspNoise(700, 21);
  const std::vector<double> x = dspNoise(4096, 22);
  const std::vector<double> s = dspNoise(4096, 23);
  suDspConvolver a, b, c, d;
  for (suDspConvolver* k : {&a, &b, &c, &d}) {
    ASSERT_TRUE(convSetResponse(*k, h));
    k->setMix(0.2);
    k->setSideGain(0.35);
  }
  std::vector<double> summed(x.size());
  for (size_t i = 0; i < x.size(); ++i) summed[i] = x[i] + s[i] * 0.35;
  const std::vector<double> reference = convRun(a, summed);
  std::vector<double> separate(x.size()), inPlace = x, onSide = s;
  for (size_t at = 0; at < x.size(); at += 1024) {
    ASSERT_TRUE(b.process2(separate.data() + at, x.data() + at, s.data() + at, 1024));
    ASSERT_TRUE(c.process2(inPlace.data() + at, inPlace.data() + at, s.data() + at, 1024));
    ASSERT_TRUE(d.process2(onSide.data() + at, x.data() + at, onSide.data() + at, 1024));
  }
  for (size_t i = 0; i < x.size(); ++i) {
    ASSERT_EQ(separate[i], reference[i]) << i;
    ASSERT_EQ(inPlace[i], reference[i]) << i;
    ASSERT_EQ(onSide[i], reference[i]) << i;
  }
}

// A new response drops the old tail: silence in gives silence out.
TEST(suDspConvolver, ANewResponseDropsTheTail) {
  const std::vector<double> h = dspNoise(1000, 31);
  suDspConvolver c;
  ASSERT_TRUE(convSetResponse(c, h));
  c.setMix(1.0);
  std::vector<double> out = convRun(c, dspNoise(1024, 32));
  ASSERT_TRUE(convSetResponse(c, h));
  out = convRun(c, std::vector<double>(1024, 0.0));
  for (double v : out) ASSERT_EQ(v, 0.0);
}

// Decaying noise responses of 50 ms at each rate, fed noise, a full-scale
// square and an impulse: finite everywhere, silent once the input has been
// silent for longer than the response. Half a second of input keeps the
// run short; the convolution is linear, so length adds nothing.
TEST(suDspConvolver, StableAtEveryRate) {
  for (double rate : kDspTestRates) {
    std::vector<double> h = dspNoise(int(rate * 0.05), 41);
    for (size_t i = 0; i < h.size(); ++i) h[i] *= std::exp(-10.0 * double(i) / double(h.size()));
    const size_t n = size_t(rate * 0.5);
    const std::vector<std::vector<double>> inputs = dspSweepSignals(int(n), 100);
    for (size_t k = 0; k < inputs.size(); ++k) {
      SCOPED_TRACE(testing::Message() << rate << " input " << k);
      suDspConvolver c;
      ASSERT_TRUE(convSetResponse(c, h));
      c.setMix(0.5);
      std::vector<double> x = inputs[k];
      x.resize(n + 3 * size_t(c.blockLength()), 0.0);
      const std::vector<double> out = convRun(c, x);
      for (double v : out) ASSERT_TRUE(std::isfinite(v));
      for (size_t i = n + 2 * size_t(c.blockLength()); i < out.size(); ++i)
        ASSERT_LT(std::fabs(out[i]), 1e-12) << i;
    }
  }
}
