#pragma once
// What the effect benchmarks share: one minute of stereo white noise at
// 44100 Hz fed to a unit block by block, as the workstation drives it.

#include <chrono>
#include <cmath>
#include <vector>

#include "benchClock.h"
#include "qoRandom.h"
#include "suFx.h"

static const double kRate = 44100.0;
static const int kSeconds = 60;
static const int kFrames = 44100 * kSeconds;
static const int kRuns = 2;

// White noise at half scale from the program's own generator, one signal
// per channel.
inline void benchMakeNoise(qoRandom& source, std::vector<double> noise[2]) {
  for (int c = 0; c < 2; ++c) {
    noise[c].resize(kFrames);
    for (double& v : noise[c]) v = (source.next() / 16383.5 - 1.0) * 0.5;
  }
}

// The whole minute through a unit already given its format: each block's
// noise written into its inputs, then process. The seconds taken go to
// *took; false when process fails.
inline bool benchFeedMinute(suFx& unit, int block, const std::vector<double> noise[2], double* took) {
  const double t0 = benchNow();
  for (int at = 0; at + block <= kFrames; at += block) {
    for (int c = 0; c < 2; ++c) {
      const double* from = noise[c].data() + at;
      double* to = unit.inputs[c];
      for (int i = 0; i < block; ++i) to[i] = from[i];
    }
    if (!unit.process()) return false;
  }
  *took = benchNow() - t0;
  return true;
}

// The largest magnitude in the last block's outputs to *peak; false when
// any of them is not finite.
inline bool benchLastBlockFinite(const suFx& unit, int block, double* peak) {
  bool finite = true;
  *peak = 0.0;
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < block; ++i) {
      finite = finite && std::isfinite(unit.outputs[c][i]);
      *peak = std::fmax(*peak, std::fabs(unit.outputs[c][i]));
    }
  }
  return finite;
}
