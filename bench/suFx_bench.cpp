// Every effect type on one minute of stereo white noise at 44100 Hz, one
// thread, as the workstation drives it: the unit is given its format
// (setFormat), each block's noise is written into its input blocks and
// process runs. Each type runs with blocks of 512 and of 4096 frames; each
// line prints the best of two runs as a ratio to real time (seconds taken /
// 60 s: a mix runs a handful of units per bus, so each must stay far below
// 1). The first line is the floor: a unit of the shared block shape that
// only copies its inputs. A second table times 20 s of silence after 5 s
// of the noise (blocks of 512), once as the units run bare and once inside
// a suFloatGuard as the render threads run them: decaying state that
// reaches the subnormal range costs the bare run dearly. The program fails
// when a unit writes NaN or infinity, or refuses its format.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qoRandom.h"
#include "suFloatGuard.h"
#include "suFx.h"
#include "suFx2BandEq.h"
#include "suFx3BandEq.h"
#include "suFxBenchKit.h"
#include "suFxChorus.h"
#include "suFxCompressor.h"
#include "suFxDelay.h"
#include "suFxDistortion.h"
#include "suFxDrive.h"
#include "suFxFilter.h"
#include "suFxFlanger.h"
#include "suFxLimiter.h"
#include "suFxMaximizer.h"
#include "suFxPhaser.h"
#include "suFxReverb.h"

static const int kBlocks[] = {512, 4096};

// The floor: the shared shape with a copy for process.
class benchCopyFx : public suFx {
public:
  bool prepare() override { return prepareBlocks(); }
  bool release() override { return releaseBlocks(); }
  bool processBlock() override {
    for (int c = 0; c < channels && c < 2; ++c) {
      for (int i = 0; i < blockFrames; ++i) outputs[c][i] = inputs[c][i];
    }
    return true;
  }
};

struct benchType {
  const char* name;
  std::function<std::unique_ptr<suFx>()> make;
};

// One type at one block length: best of kRuns over the whole minute, each
// run on a fresh unit with its defaults; false when the unit refused its
// format or wrote a value that is not finite.
static bool benchTime(const benchType& type, int block, const std::vector<double> noise[2], double* best) {
  for (int run = 0; run < kRuns; ++run) {
    std::unique_ptr<suFx> unit = type.make();
    if (!unit) return false;
    unit->resetToDefaults();
    unit->setChannels(2);
    if (!unit->setFormat(kRate, block) || !unit->inputs || !unit->outputs) return false;
    double took = 0.0, peak = 0.0;
    if (!benchFeedMinute(*unit, block, noise, &took)) return false;
    if (!benchLastBlockFinite(*unit, block, &peak)) return false;
    if (run == 0 || took < *best) *best = took;
  }
  return true;
}

// Fresh unit at its defaults: 5 s of the noise, then the seconds 20 s of
// silence take to *took, with or without the guard. False when the unit
// refused its format.
static bool benchSilentTail(const benchType& type, const std::vector<double> noise[2], bool guarded,
                            double* took) {
  const int block = 512;
  std::unique_ptr<suFx> unit = type.make();
  if (!unit) return false;
  unit->resetToDefaults();
  unit->setChannels(2);
  if (!unit->setFormat(kRate, block) || !unit->inputs || !unit->outputs) return false;
  for (int at = 0; at + block <= 5 * (int)kRate; at += block) {
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < block; ++i) unit->inputs[c][i] = noise[c][at + i];
    if (!unit->process()) return false;
  }
  std::unique_ptr<suFloatGuard> flush(guarded ? new suFloatGuard : nullptr);
  const double t0 = benchNow();
  for (int at = 0; at + block <= 20 * (int)kRate; at += block) {
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < block; ++i) unit->inputs[c][i] = 0.0;
    if (!unit->process()) return false;
  }
  *took = benchNow() - t0;
  return true;
}

int main() {
  qoRandom source(20261215);
  std::vector<double> noise[2];
  benchMakeNoise(source, noise);

  // The types: {name, factory}, each at its defaults.
  const std::vector<benchType> types = {
      {"shared shape, copy (floor)", [] { return std::unique_ptr<suFx>(new benchCopyFx); }},
      {"suFxCompressor", [] { return std::unique_ptr<suFx>(new suFxCompressor); }},
      {"suFxLimiter", [] { return std::unique_ptr<suFx>(new suFxLimiter); }},
      {"suFxMaximizer", [] { return std::unique_ptr<suFx>(new suFxMaximizer); }},
      {"suFx2BandEq", [] { return std::unique_ptr<suFx>(new suFx2BandEq); }},
      {"suFx3BandEq", [] { return std::unique_ptr<suFx>(new suFx3BandEq); }},
      {"suFxFilter", [] { return std::unique_ptr<suFx>(new suFxFilter); }},
      {"suFxFlanger", [] { return std::unique_ptr<suFx>(new suFxFlanger); }},
      {"suFxChorus", [] { return std::unique_ptr<suFx>(new suFxChorus); }},
      {"suFxPhaser", [] { return std::unique_ptr<suFx>(new suFxPhaser); }},
      {"suFxDelay", [] { return std::unique_ptr<suFx>(new suFxDelay); }},
      {"suFxReverb", [] { return std::unique_ptr<suFx>(new suFxReverb); }},
      {"suFxDrive", [] { return std::unique_ptr<suFx>(new suFxDrive); }},
      {"suFxDistortion", [] { return std::unique_ptr<suFx>(new suFxDistortion); }},
  };

  std::printf("effect units, stereo, %d s of noise at %.0f Hz; ratio to real time (best of %d)\n", kSeconds, kRate,
              kRuns);
  std::printf("%-32s %12s %12s\n", "type", "512 frames", "4096 frames");
  bool ok = true;
  for (const benchType& type : types) {
    double ratio[2] = {0.0, 0.0};
    for (int b = 0; b < 2; ++b) {
      double best = 0.0;
      if (!benchTime(type, kBlocks[b], noise, &best)) {
        std::printf("%-32s FAILED (format refused or output not finite)\n", type.name);
        ok = false;
        break;
      }
      ratio[b] = best / kSeconds;
    }
    std::printf("%-32s %12.5f %12.5f\n", type.name, ratio[0], ratio[1]);
  }

  std::printf("\n20 s of silence after 5 s of noise, 512 frames; ratio to real time (best of %d)\n", kRuns);
  std::printf("%-32s %12s %12s %8s\n", "type", "bare", "guarded", "bare/g.");
  for (const benchType& type : types) {
    double best[2] = {0.0, 0.0};
    bool done = true;
    for (int g = 0; g < 2 && done; ++g) {
      for (int run = 0; run < kRuns && done; ++run) {
        double took = 0.0;
        done = benchSilentTail(type, noise, g == 1, &took);
        if (run == 0 || took < best[g]) best[g] = took;
      }
    }
    if (!done) {
      std::printf("%-32s FAILED (format refused)\n", type.name);
      ok = false;
      continue;
    }
    std::printf("%-32s %12.5f %12.5f %8.1f\n", type.name, best[0] / 20.0, best[1] / 20.0,
                best[1] > 0.0 ? best[0] / best[1] : 0.0);
  }
  return ok ? 0 : 1;
}
