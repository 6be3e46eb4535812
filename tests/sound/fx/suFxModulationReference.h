#pragma once
// Plain per-sample models of one channel of the flanger, the chorus and the
// phaser, written from the processors' formulas and nothing else, so the
// effect units' output can be checked sample by sample against them. Slow
// on purpose: no shared code with the processors (the phaser's sections are
// the test biquad).

#include <cmath>
#include <vector>

#include "suBiquadReference.h"

namespace modref {

constexpr double kPi = 3.14159265358979323846;

inline double clampTo(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Two taps swept by one sine over a ten-second ring; feedback 0 is the chorus.
class SweepTaps {
public:
  // mix -1 .. +1, delayMs, rate Hz, depth 0 .. 1, feedback 0 .. 1 (kept x 0.49).
  SweepTaps(double fs, double delayMs, double rateHz, double depth01, double feedback01, double mix)
      : ring(static_cast<size_t>(std::trunc(fs * 10.0)), 0.0) {
    const double delaySamples = fs * delayMs / 1000.0;
    sweep = delaySamples * depth01;
    step = kPi * rateHz / fs;
    fb = feedback01 * 0.49;
    wet = (mix + 1.0) / 2.0;
    dry = 1.0 - wet;
  }

  double tap(double p) const {
    const long long L = static_cast<long long>(ring.size());
    const long long i = static_cast<long long>(std::trunc(p));
    const long long j = ((i % L) + L) % L;
    const long long k = (j + 1) % L;
    const double f = p - static_cast<double>(i);
    return ring[j] * (1.0 - f) + ring[k] * f;
  }

  double run(double x) {
    ring[w] = x;
    const double s = std::sin(phase);
    const double p1 = w - sweep + (0.5 * s + 0.5) * sweep;
    const double p2 = w - sweep + (0.5 - 0.5 * s) * sweep;
    const double e = tap(p2) + tap(p1);
    if (fb != 0.0) ring[w] = e * fb + x;
    if (++w >= ring.size()) w = 0;
    phase += step;
    return x * dry + e * wet;
  }

private:
  std::vector<double> ring;
  size_t w = 0;
  double phase = 0.0;
  double sweep, step, fb, dry, wet;
};

// stages pairs of all-pass sections, the first of each pair at
// cutoff x 2^(depth x s), the second at cutoff x 2^(-depth x s).
class Phaser {
public:
  Phaser(double fs, int stageCount, double cutoffHz, double q, double rateHz, double depth01, double mix)
      : fs(fs), stages(stageCount), cutoff(cutoffHz), q(q) {
    ratio = std::pow(2.0, depth01);
    step = kPi * rateHz / fs;
    wet = (mix + 1.0) / 2.0;
    dry = 1.0 - wet;
  }

  double run(double x) {
    const double s = std::sin(phase);
    double v = x;
    for (int j = 0; j < stages; ++j) {
      a[j].allPass(fs, cutoff * std::pow(ratio, s), q);
      v = a[j].run(v);
      b[j].allPass(fs, cutoff * std::pow(ratio, -s), q);
      v = b[j].run(v);
    }
    phase += step;
    return x * dry + v * wet;
  }

private:
  double fs;
  int stages;
  double cutoff, q, ratio, step, dry, wet;
  double phase = 0.0;
  suBiquadReference a[6], b[6];
};

}  // namespace modref
