#pragma once

// Test signals and the two checks every processor of this folder passes:
// one block, single samples and random splits give the same bits, and
// extreme settings at every rate leave no NaN or infinity and a decaying
// tail once the input stops.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// A fresh, prepared unit's block operation.
using dspBlockFn = std::function<bool(double* out, const double* in, int count)>;
using dspMakeFn = std::function<dspBlockFn()>;

// The rates every processor is swept at.
static const double kDspTestRates[] = {8000.0, 44100.0, 96000.0, 192000.0};

inline std::vector<double> dspNoise(int n, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> v(static_cast<size_t>(n));
  for (double& x : v) x = u(g);
  return v;
}

// Full-scale square wave, period samples per cycle.
inline std::vector<double> dspSquare(int n, int period) {
  std::vector<double> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = (i % period) < period / 2 ? 1.0 : -1.0;
  return v;
}

inline std::vector<double> dspImpulse(int n) {
  std::vector<double> v(static_cast<size_t>(n), 0.0);
  if (n > 0) v[0] = 1.0;
  return v;
}

inline std::vector<double> dspRun(const dspBlockFn& run, const std::vector<double>& in) {
  std::vector<double> out(in.size());
  EXPECT_TRUE(run(out.data(), in.data(), static_cast<int>(in.size())));
  return out;
}

// The whole input in one block (out of place), sample by sample and in
// random blocks of 1 .. 300 samples (in place) give identical outputs.
inline void dspExpectSplitIdentity(const dspMakeFn& make, const std::vector<double>& in,
                                   unsigned seed) {
  const std::vector<double> whole = dspRun(make(), in);
  std::vector<double> single = in;
  dspBlockFn one = make();
  for (size_t i = 0; i < single.size(); ++i) ASSERT_TRUE(one(&single[i], &single[i], 1));
  std::vector<double> split = in;
  dspBlockFn chunked = make();
  std::mt19937 g(seed);
  std::uniform_int_distribution<int> len(1, 300);
  size_t at = 0;
  while (at < split.size()) {
    const size_t n = std::min(split.size() - at, static_cast<size_t>(len(g)));
    ASSERT_TRUE(chunked(&split[at], &split[at], static_cast<int>(n)));
    at += n;
  }
  ASSERT_TRUE(chunked(split.data(), split.data(), 0));  // an empty block changes nothing
  for (size_t i = 0; i < in.size(); ++i) {
    ASSERT_EQ(whole[i], single[i]) << "sample " << i;
    ASSERT_EQ(whole[i], split[i]) << "sample " << i;
  }
}

inline double dspRms(const std::vector<double>& v, size_t from, size_t n) {
  double s = 0.0;
  for (size_t i = from; i < from + n; ++i) s += v[i] * v[i];
  return std::sqrt(s / static_cast<double>(n));
}

// signal, then silence samples of zeros: every output finite and below
// bound, and the last tenth of the silence quieter than its first tenth by
// factor (or silent); factor 0 checks only finite and bounded.
inline void dspExpectStableDecay(const dspBlockFn& run, const std::vector<double>& signal,
                                 int silence, double factor, double bound = 100.0) {
  std::vector<double> in = signal;
  in.resize(signal.size() + static_cast<size_t>(silence), 0.0);
  const std::vector<double> out = dspRun(run, in);
  for (size_t i = 0; i < out.size(); ++i) {
    ASSERT_TRUE(std::isfinite(out[i])) << "sample " << i;
    ASSERT_LE(std::fabs(out[i]), bound) << "sample " << i;
  }
  const size_t w = static_cast<size_t>(silence) / 10;
  const double first = dspRms(out, signal.size(), w);
  const double last = dspRms(out, out.size() - w, w);
  if (factor > 0.0 && last > 1e-12) {
    EXPECT_LT(last, first * factor) << "first " << first << " last " << last;
  }
}

// The three inputs of the sweep: noise, a full-scale square and an impulse,
// each n samples long.
inline std::vector<std::vector<double>> dspSweepSignals(int n, int squarePeriod) {
  return {dspNoise(n, 7u), dspSquare(n, squarePeriod), dspImpulse(n)};
}
