#include "suDspConvolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "suDspTestSignals.h"
#include "waveDblBuf.h"

namespace {

bool convSetResponse(suDspConvolver& c, const std::vector<double>& response, int32_t block) {
  waveDblBuf b;
  b.assignFrom(response.data(), int32_t(response.size()));
  return c.setImpulse(b, block);
}

// The whole input in calls of the given lengths, taken in turn; the outputs.
std::vector<double> convRun(suDspConvolver& c, const std::vector<double>& input,
                            const std::vector<int32_t>& calls) {
  std::vector<double> out(input.size(), 7.0);
  size_t at = 0;
  for (size_t k = 0; at < input.size(); ++k) {
    const int32_t n = std::min(calls[k % calls.size()], int32_t(input.size() - at));
    EXPECT_TRUE(c.process(out.data() + at, input.data() + at, n));
    at += size_t(n);
  }
  return out;
}

// (h * x)[n] for n below size, summed over the input's non-zero samples.
std::vector<double> convDirect(const std::vector<double>& h, const std::vector<double>& x, size_t size) {
  std::vector<double> y(size, 0.0);
  for (size_t m = 0; m < x.size() && m < size; ++m) {
    if (x[m] == 0.0) continue;
    for (size_t k = 0; k < h.size() && m + k < size; ++k) y[m + k] += h[k] * x[m];
  }
  return y;
}

double worstDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double worst = 0.0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::fabs(a[i] - b[i]));
  return worst;
}

// Full-scale noise for blocks samples, then silence long enough for the
// whole tail.
std::vector<double> noiseThenSilence(size_t noise, size_t tail, unsigned seed) {
  std::vector<double> x = dspNoise(int(noise), seed);
  x.resize(noise + tail, 0.0);
  return x;
}

}  // namespace

TEST(suDspConvolver, StartsIdleAndPassesOnlyTheDryPart) {
  suDspConvolver c;
  EXPECT_FALSE(c.ready);
  EXPECT_EQ(c.partitionLength(), 0);
  EXPECT_EQ(c.partitionCount(), 0);
  EXPECT_EQ(c.dry, 0.0);
  EXPECT_EQ(c.wet, 0.5);
  EXPECT_EQ(c.sideGain, 0.2);
  // Without a response the wet part is silence, whatever the count.
  c.setMix(-0.5);  // dry 0.75
  const std::vector<double> x = dspNoise(1000, 1);
  const std::vector<double> s = dspNoise(1000, 2);
  std::vector<double> out(1000, 7.0);
  EXPECT_TRUE(c.process(out.data(), x.data(), 1000));
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], x[i] * 0.75) << i;
  std::vector<double> out2 = s;
  EXPECT_TRUE(c.process2(out2.data(), x.data(), out2.data(), 333));
  for (size_t i = 0; i < 333; ++i) ASSERT_EQ(out2[i], x[i] * 0.75) << i;
  EXPECT_EQ(out2[333], s[333]);
  EXPECT_FALSE(c.process(out.data(), x.data(), -1));
}

TEST(suDspConvolver, RefusedResponsesLeaveItIdle) {
  suDspConvolver c;
  ASSERT_TRUE(convSetResponse(c, {1.0, 0.5}, 64));
  waveDblBuf empty;
  EXPECT_FALSE(c.setImpulse(empty, 64));
  EXPECT_FALSE(c.ready);
  EXPECT_EQ(c.partitionLength(), 0);
  EXPECT_EQ(c.frame.count, 0);
  // One sample beyond the longest response: refused before a sample is
  // read, so a short block claiming that count is enough to show it.
  ASSERT_TRUE(convSetResponse(c, {1.0}, 64));
  waveDblBuf claimed(4);
  claimed.zero();
  claimed.count = suDspConvolver::kMaxResponse + 1;
  EXPECT_FALSE(c.setImpulse(claimed, 64));
  claimed.count = 4;
  EXPECT_FALSE(c.ready);
  EXPECT_EQ(c.responseRe.count, 0);
  // release returns to idle as well.
  ASSERT_TRUE(convSetResponse(c, {1.0}, 64));
  EXPECT_TRUE(c.release());
  EXPECT_FALSE(c.ready);
  EXPECT_EQ(c.fftSize, 0);
  EXPECT_EQ(c.delayRe.count, 0);
}

// The partition is a power of two within its limits; the spectra hold K
// partitions of P + 1 bins, trailing zeros of a response take none.
TEST(suDspConvolver, PartitionsCoverTheResponse) {
  struct Case {
    int32_t length, zeros, block;
  } cases[] = {{1, 0, 256},      {100, 0, 64},     {384, 0, 256},   {2560, 0, 256},
               {20480, 0, 2048}, {441000, 0, 1024}, {300, 700, 512}, {5000, 0, 1000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.length << " + " << k.zeros << " zeros, block " << k.block);
    std::vector<double> h(size_t(k.length), 0.25);
    h.resize(size_t(k.length + k.zeros), 0.0);
    suDspConvolver c;
    ASSERT_TRUE(convSetResponse(c, h, k.block));
    const int32_t p = c.partitionLength();
    EXPECT_EQ(p, suDspConvolver::choosePartition(k.length, k.block));
    EXPECT_GE(p, 1 << suDspConvolver::kMinPartitionOrder);
    EXPECT_LE(p, 1 << suDspConvolver::kMaxPartitionOrder);
    EXPECT_EQ(p & (p - 1), 0);
    EXPECT_EQ(c.fftSize, 2 * p);
    EXPECT_EQ(c.fft.size, 2 * p);
    EXPECT_EQ(c.partitionCount(), (k.length + p - 1) / p);
    EXPECT_EQ(c.responseRe.count, c.partitionCount() * (p + 1));
    EXPECT_EQ(c.delayRe.count, std::max(c.partitionCount() - 1, 1) * (p + 1));
  }
  // A long response at a large block is not cut into small partitions, nor
  // a short one at small blocks transformed at a large size.
  EXPECT_GE(suDspConvolver::choosePartition(441000, 1024), 1024);
  EXPECT_LE(suDspConvolver::choosePartition(100, 64), 128);
}

// The next partition's sum over the delay line grows with the samples
// gathered, so calls shorter than a partition share its cost evenly.
TEST(suDspConvolver, TheDelayLineSumIsFormedWhileThePartitionFills) {
  suDspConvolver c;
  ASSERT_TRUE(convSetResponse(c, dspNoise(10 * 1024, 3), 1024));
  ASSERT_EQ(c.partitionLength(), 1024);
  ASSERT_EQ(c.partitionCount(), 10);
  const std::vector<double> x = dspNoise(4096, 4);
  std::vector<double> out(256);
  const int32_t expected[] = {2, 4, 6, 0, 2, 4, 6, 0};  // of 8 terms, 256 samples at a time
  for (int k = 0; k < 8; ++k) {
    ASSERT_TRUE(c.process(out.data(), x.data() + 256 * k, 256));
    EXPECT_EQ(c.nextTerms, expected[k]) << k;
  }
}

// The responses are 1, 1.5 and 10 blocks long; the input is full-scale
// noise followed by silence until the whole tail is out.
TEST(suDspConvolver, MatchesDirectConvolutionForResponsesOfManyBlocks) {
  for (int32_t block : {256, 512, 2048}) {
    for (double blocks : {1.0, 1.5, 10.0}) {
      SCOPED_TRACE(testing::Message() << blocks << " blocks of " << block);
      const int32_t length = int32_t(blocks * block);
      const std::vector<double> h = dspNoise(length, unsigned(length + block));
      suDspConvolver c;
      ASSERT_TRUE(convSetResponse(c, h, block));
      c.setMix(1.0);
      const std::vector<double> x = noiseThenSilence(size_t(3 * block), size_t(length + block), 5);
      const std::vector<double> out = convRun(c, x, {block});
      EXPECT_LT(worstDifference(out, convDirect(h, x, x.size())), 1e-6);
    }
  }
}

// Calls of any length, blocks that are no multiple of the partition among
// them, and empty calls: the same convolution.
TEST(suDspConvolver, AnyCallLengthGivesTheSameConvolution) {
  struct Case {
    const char* name;
    int32_t length, hint;
    std::vector<int32_t> calls;
  } cases[] = {
      {"blocks of 1000", 5000, 1000, {1000}},
      {"blocks of 441", 3000, 441, {441}},
      {"single samples", 700, 64, {1}},
      {"blocks longer than the response", 100, 4096, {4096}},
      {"mixed lengths with empty calls", 2500, 512, {0, 1, 511, 513, 0, 37, 2048, 100}},
      {"partition planned for other blocks", 4000, 2048, {300}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::vector<double> h = dspNoise(k.length, 11);
    suDspConvolver c;
    ASSERT_TRUE(convSetResponse(c, h, k.hint));
    c.setMix(1.0);
    const std::vector<double> x = noiseThenSilence(6000, size_t(k.length), 12);
    const std::vector<double> out = convRun(c, x, k.calls);
    EXPECT_LT(worstDifference(out, convDirect(h, x, x.size())), 1e-9);
  }
}

TEST(suDspConvolver, AUnitImpulsePassesTheInput) {
  const std::vector<double> x = dspNoise(1000, 5);
  for (double mix : {1.0, 0.0}) {
    SCOPED_TRACE(mix);
    suDspConvolver c;
    ASSERT_TRUE(convSetResponse(c, {1.0}, 100));
    c.setMix(mix);
    const std::vector<double> out = convRun(c, x, {100});
    for (size_t i = 0; i < x.size(); ++i) ASSERT_NEAR(out[i], x[i], 1e-15) << i;
  }
}

// The dry part is the own input; the convolution takes the side input
// scaled by the side gain.
TEST(suDspConvolver, MixAndSideInput) {
  const std::vector<double> h = dspNoise(1300, 11);
  const std::vector<double> x = dspNoise(3000, 12);
  const std::vector<double> s = dspNoise(3000, 13);
  suDspConvolver c;
  ASSERT_TRUE(convSetResponse(c, h, 600));
  c.setMix(-0.4);  // wet 0.3, dry 0.7
  c.setSideGain(0.6);
  std::vector<double> in(x.size());
  for (size_t i = 0; i < in.size(); ++i) in[i] = x[i] + s[i] * 0.6;
  std::vector<double> out(x.size());
  for (int at = 0; at < 3000; at += 600)
    ASSERT_TRUE(c.process2(out.data() + at, x.data() + at, s.data() + at, 600));
  const std::vector<double> conv = convDirect(h, in, in.size());
  for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], x[i] * 0.7 + conv[i] * 0.3, 1e-11) << i;
}

// In place (out = in, out = side) gives the same bits as separate blocks.
TEST(suDspConvolver, InPlaceFormsAreBitIdentical) {
  const std::vector<double> h = dspNoise(2700, 21);
  const std::vector<double> x = dspNoise(4000, 22);
  const std::vector<double> s = dspNoise(4000, 23);
  suDspConvolver b, c, d;
  for (suDspConvolver* k : {&b, &c, &d}) {
    ASSERT_TRUE(convSetResponse(*k, h, 1000));
    k->setMix(0.2);
    k->setSideGain(0.35);
  }
  std::vector<double> separate(x.size()), inPlace = x, onSide = s;
  for (size_t at = 0; at < x.size(); at += 1000) {
    ASSERT_TRUE(b.process2(separate.data() + at, x.data() + at, s.data() + at, 1000));
    ASSERT_TRUE(c.process2(inPlace.data() + at, inPlace.data() + at, s.data() + at, 1000));
    ASSERT_TRUE(d.process2(onSide.data() + at, x.data() + at, onSide.data() + at, 1000));
  }
  for (size_t i = 0; i < x.size(); ++i) {
    ASSERT_EQ(inPlace[i], separate[i]) << i;
    ASSERT_EQ(onSide[i], separate[i]) << i;
  }
}

// A new response starts from silence: nothing of the old input remains,
// and the new one convolves as a fresh convolver does.
TEST(suDspConvolver, ANewResponseStartsFromSilence) {
  const std::vector<double> h = dspNoise(3000, 31);
  suDspConvolver c;
  ASSERT_TRUE(convSetResponse(c, h, 512));
  c.setMix(1.0);
  convRun(c, dspNoise(1700, 32), {512});
  const std::vector<double> g = dspNoise(900, 33);
  ASSERT_TRUE(convSetResponse(c, g, 512));
  std::vector<double> out = convRun(c, std::vector<double>(4096, 0.0), {512});
  for (double v : out) ASSERT_EQ(v, 0.0);
  const std::vector<double> x = noiseThenSilence(1024, 1024, 34);
  out = convRun(c, x, {512});
  EXPECT_LT(worstDifference(out, convDirect(g, x, x.size())), 1e-9);
}

// Decaying noise responses of 50 ms at each rate, fed noise, a full-scale
// square and an impulse in blocks of 512: finite everywhere, silent once the
// input has been silent for longer than the response.
TEST(suDspConvolver, StableAtEveryRate) {
  for (double rate : kDspTestRates) {
    std::vector<double> h = dspNoise(int(rate * 0.05), 41);
    for (size_t i = 0; i < h.size(); ++i) h[i] *= std::exp(-10.0 * double(i) / double(h.size()));
    const size_t n = size_t(rate * 0.5);
    const std::vector<std::vector<double>> inputs = dspSweepSignals(int(n), 100);
    for (size_t k = 0; k < inputs.size(); ++k) {
      SCOPED_TRACE(testing::Message() << rate << " input " << k);
      suDspConvolver c;
      ASSERT_TRUE(convSetResponse(c, h, 512));
      c.setMix(0.5);
      std::vector<double> x = inputs[k];
      x.resize(n + h.size() + 1024, 0.0);
      const std::vector<double> out = convRun(c, x, {512});
      for (double v : out) ASSERT_TRUE(std::isfinite(v));
      for (size_t i = n + h.size(); i < out.size(); ++i) ASSERT_LT(std::fabs(out[i]), 1e-12) << i;
    }
  }
}
