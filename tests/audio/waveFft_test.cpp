#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <thread>
#include <vector>

#include "waveFft.h"

typedef std::complex<double> fftComplex;

// The transform by its definition, O(n^2): X[k] = sum x[n] e^(sign 2 pi i kn / N).
static std::vector<fftComplex> fftNaiveDft(const std::vector<fftComplex>& x, double sign) {
  const size_t n = x.size();
  const double pi = 3.14159265358979323846;
  // The roots of unity, indexed by k * j reduced modulo N.
  std::vector<fftComplex> root(n);
  for (size_t m = 0; m < n; ++m) {
    const double a = sign * 2.0 * pi * static_cast<double>(m) / n;
    root[m] = fftComplex(std::cos(a), std::sin(a));
  }
  std::vector<fftComplex> out(n);
  for (size_t k = 0; k < n; ++k) {
    fftComplex sum = 0.0;
    for (size_t j = 0; j < n; ++j) sum += x[j] * root[(k * j) % n];
    out[k] = sum;
  }
  return out;
}

// Values in -1 .. 1 from a fixed linear congruential sequence.
static std::vector<fftComplex> fftTestSignal(int n, uint32_t seed) {
  std::vector<fftComplex> x(n);
  for (int i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double r = (seed >> 8) / 8388608.0 - 1.0;
    seed = seed * 1664525u + 1013904223u;
    const double m = (seed >> 8) / 8388608.0 - 1.0;
    x[i] = fftComplex(r, m);
  }
  return x;
}

static void fftLoad(waveFft& fft, const std::vector<fftComplex>& x) {
  for (int i = 0; i < fft.size; ++i) {
    fft.re[i] = x[i].real();
    fft.im[i] = x[i].imag();
  }
}

static double fftLargestError(const waveFft& fft, const std::vector<fftComplex>& expected) {
  double worst = 0.0;
  for (int i = 0; i < fft.size; ++i)
    worst = std::max(worst, std::abs(fftComplex(fft.re[i], fft.im[i]) - expected[i]));
  return worst;
}

// Forward and inverse, with and without normalising, against the naive DFT
// of the same data at every order a spectrum uses.
TEST(waveFft, TransformEqualsNaiveDft) {
  struct Case {
    bool inverse, normalise;
  };
  const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (int order = 4; order <= 12; ++order) {
    const int n = 1 << order;
    const std::vector<fftComplex> x = fftTestSignal(n, 1234u + order);
    const std::vector<fftComplex> forward = fftNaiveDft(x, +1.0);
    const std::vector<fftComplex> inverse = fftNaiveDft(x, -1.0);
    waveFft fft;
    ASSERT_TRUE(fft.setOrder(order));
    ASSERT_EQ(fft.size, n);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "order " << order << " inverse " << c.inverse
                                      << " normalise " << c.normalise);
      double scale = 1.0;
      if (c.inverse) scale /= n;
      if (c.normalise) scale /= std::sqrt(static_cast<double>(n));
      std::vector<fftComplex> expected = c.inverse ? inverse : forward;
      for (fftComplex& v : expected) v *= scale;
      fftLoad(fft, x);
      ASSERT_TRUE(fft.transform(c.inverse, c.normalise));
      // The sums' rounding grows with n; the values are up to about n.
      EXPECT_LT(fftLargestError(fft, expected), 1e-9 * n * scale);
    }
  }
}

TEST(waveFft, ForwardThenInverseGivesTheDataBack) {
  waveFft fft;
  ASSERT_TRUE(fft.setOrder(10));
  const std::vector<fftComplex> x = fftTestSignal(1024, 99u);
  fftLoad(fft, x);
  ASSERT_TRUE(fft.transform(false, false));
  ASSERT_TRUE(fft.transform(true, false));
  EXPECT_LT(fftLargestError(fft, x), 1e-12);
}

TEST(waveFft, BitReverseAndHannWindow) {
  waveFft fft;
  ASSERT_TRUE(fft.setOrder(3));
  double v[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  ASSERT_TRUE(fft.bitReverse(v));
  const double reversed[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i], reversed[i]) << i;

  for (int i = 0; i < 8; ++i) fft.re[i] = 2.0;
  ASSERT_TRUE(fft.applyHannWindow());
  // 2 x (0.5 - 0.5 cos(2 pi i / 8)).
  const double window[8] = {0.0, 1 - std::sqrt(0.5), 1.0, 1 + std::sqrt(0.5),
                            2.0, 1 + std::sqrt(0.5), 1.0, 1 - std::sqrt(0.5)};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(fft.re[i], window[i], 1e-15) << i;
}

// Orders outside 1 .. 20 are refused and change nothing; a smaller order
// keeps the larger arrays, a larger one replaces them; nothing transforms
// before an order is set.
TEST(waveFft, OrderLimitsAndArrays) {
  waveFft fft;
  EXPECT_EQ(fft.order, 0);
  EXPECT_EQ(fft.size, 0);
  EXPECT_FALSE(fft.transform(false, true));
  EXPECT_FALSE(fft.applyHannWindow());
  for (int bad : {-1, 0, 21, 64}) {
    EXPECT_FALSE(fft.setOrder(bad)) << bad;
    EXPECT_EQ(fft.order, 0);
    EXPECT_EQ(fft.re, nullptr);
  }
  ASSERT_TRUE(fft.setOrder(8));
  const double* big = fft.re.get();
  EXPECT_FALSE(fft.setOrder(21));
  EXPECT_EQ(fft.order, 8);
  EXPECT_EQ(fft.re.get(), big);

  ASSERT_TRUE(fft.setOrder(4));
  EXPECT_EQ(fft.size, 16);
  EXPECT_EQ(fft.re.get(), big);
  // The tables follow the new size.
  EXPECT_NEAR(fft.sinFwd[4], 1.0, 1e-15);
  EXPECT_NEAR(fft.sinInv[4], -1.0, 1e-15);
  EXPECT_NEAR(fft.cosFwd[8], -1.0, 1e-15);
  EXPECT_NEAR(fft.cosInv[2], std::sqrt(0.5), 1e-15);
  const std::vector<fftComplex> x = fftTestSignal(16, 5u);
  fftLoad(fft, x);
  ASSERT_TRUE(fft.transform(false, false));
  EXPECT_LT(fftLargestError(fft, fftNaiveDft(x, +1.0)), 1e-12);

  // Back up to the order the arrays were made for: still the same arrays
  // (a change of order inside them allocates nothing), and a transform of
  // that order is right; only a larger one makes new arrays.
  ASSERT_TRUE(fft.setOrder(8));
  EXPECT_EQ(fft.size, 256);
  EXPECT_EQ(fft.capacity, 256);
  EXPECT_EQ(fft.re.get(), big);
  const std::vector<fftComplex> y = fftTestSignal(256, 7u);
  fftLoad(fft, y);
  ASSERT_TRUE(fft.transform(false, false));
  EXPECT_LT(fftLargestError(fft, fftNaiveDft(y, +1.0)), 1e-11);

  ASSERT_TRUE(fft.setOrder(9));
  EXPECT_EQ(fft.size, 512);
  EXPECT_EQ(fft.capacity, 512);

  waveFft other;
  ASSERT_TRUE(other.copyOrder(fft));
  EXPECT_EQ(other.order, 9);
  EXPECT_EQ(other.size, 512);
  ASSERT_TRUE(fft.release());
  EXPECT_EQ(fft.size, 0);
  EXPECT_EQ(fft.capacity, 0);
  EXPECT_EQ(fft.re, nullptr);
  EXPECT_FALSE(fft.transform(true, false));
}

// The sine and cosine tables are the process's, one set per order: two
// transforms of an order read the same tables, which outlive either of
// them, and transforms that take a new order on several threads at once
// all find one set with the right values.
TEST(waveFft, TablesSharedPerOrder) {
  waveFft a;
  waveFft b;
  ASSERT_TRUE(a.setOrder(6));
  ASSERT_TRUE(b.setOrder(6));
  EXPECT_EQ(a.sinFwd, b.sinFwd);
  EXPECT_EQ(a.cosInv, b.cosInv);
  ASSERT_TRUE(b.setOrder(5));
  EXPECT_NE(b.sinFwd, a.sinFwd);
  EXPECT_NEAR(b.sinFwd[8], 1.0, 1e-15);
  ASSERT_TRUE(b.release());
  EXPECT_EQ(b.sinFwd, nullptr);
  const std::vector<fftComplex> x = fftTestSignal(64, 11u);
  fftLoad(a, x);
  ASSERT_TRUE(a.transform(false, false));
  EXPECT_LT(fftLargestError(a, fftNaiveDft(x, +1.0)), 1e-11);

  // An order no other test takes, so the threads race to make its tables.
  const int kThreads = 4;
  const int kOrder = 17;
  std::vector<const double*> seen(kThreads, nullptr);
  std::vector<double> quarter(kThreads, 0.0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      waveFft fft;
      if (!fft.setOrder(kOrder)) return;
      seen[t] = fft.sinFwd;
      quarter[t] = fft.sinFwd[fft.size / 4] + fft.cosInv[fft.size / 2];
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_NE(seen[t], nullptr) << t;
    EXPECT_EQ(seen[t], seen[0]) << t;
    EXPECT_NEAR(quarter[t], 0.0, 1e-15) << t;
  }
}
