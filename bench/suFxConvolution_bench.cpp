// The convolution unit on one minute of stereo white noise at 44100 Hz, one
// thread, as the workstation drives it, with impulses of 0.1, 1 and 10 s
// (stereo files of decaying noise written here into the temporary folder)
// at blocks of 1000, 1024 and 4096 frames. Each line prints the best of two
// runs as a ratio to real time (seconds taken / 60 s) and the time one
// rebuild takes (the impulse switched while the audio runs).
//
// The whole impulse is convolved (partitioned, so the work grows with its
// length far less than in proportion), and a block of 1000 frames, no
// multiple of any partition, shows what an odd block costs. The program
// fails when the unit refuses its format, is silent, or writes NaN or
// infinity.
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qoRandom.h"
#include "suFxBenchKit.h"
#include "suFxConvolution.h"

static const int kBlocks[] = {1000, 1024, 4096};
static const int kBlockCount = (int)(sizeof kBlocks / sizeof kBlocks[0]);
static const double kImpulseSeconds[] = {0.1, 1.0, 10.0};

static void benchPut(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += (char)((v >> (8 * i)) & 0xFF);
}

// A stereo RIFF WAVE of 64-bit float noise falling off exponentially (a
// room's tail of seconds length). False when it cannot be written.
static bool benchWriteImpulse(const std::string& path, double seconds, qoRandom& random) {
  const int frames = (int)(seconds * kRate);
  std::string data;
  for (int i = 0; i < frames; ++i) {
    const double envelope = std::exp(-6.0 * i / frames);
    for (int c = 0; c < 2; ++c) {
      double v = (random.next() / 16383.5 - 1.0) * envelope;
      uint64_t bits;
      std::memcpy(&bits, &v, 8);
      benchPut(data, bits, 8);
    }
  }
  std::string fmt;
  benchPut(fmt, 3, 2);  // IEEE float
  benchPut(fmt, 2, 2);
  benchPut(fmt, (uint64_t)kRate, 4);
  benchPut(fmt, (uint64_t)kRate * 16, 4);
  benchPut(fmt, 16, 2);
  benchPut(fmt, 64, 2);
  std::string file = "RIFF";
  benchPut(file, 4 + 8 + fmt.size() + 8 + data.size(), 4);
  file += "WAVEfmt ";
  benchPut(file, fmt.size(), 4);
  file += fmt + "data";
  benchPut(file, data.size(), 4);
  file += data;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  return std::fclose(f) == 0 && written;
}

// One impulse at one block length: best of kRuns over the whole minute,
// each run on a fresh unit; the mean time of a rebuild. False when the
// unit refused its format, stayed silent or wrote a value that is not
// finite.
static bool benchTime(const std::string& impulse, int block, const std::vector<double> noise[2], double* best,
                      double* rebuild) {
  for (int run = 0; run < kRuns; ++run) {
    auto unit = std::make_unique<suFxConvolution>();
    unit->resetToDefaults();
    unit->setChannels(2);
    if (!unit->irData.loadWave(qoStr(impulse.c_str()))) return false;
    if (!unit->setFormat(kRate, block) || !unit->inputs || !unit->outputs) return false;
    double took = 0.0, peak = 0.0;
    if (!benchFeedMinute(*unit, block, noise, &took)) return false;
    if (!benchLastBlockFinite(*unit, block, &peak) || peak == 0.0) return false;
    if (run == 0 || took < *best) *best = took;
    const int rebuilds = 20;
    const double r0 = benchNow();
    for (int r = 0; r < rebuilds; ++r) unit->rebuild();
    *rebuild = (benchNow() - r0) / rebuilds;
  }
  return true;
}

int main() {
  qoRandom source(20261215);
  std::vector<double> noise[2];
  benchMakeNoise(source, noise);
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "suFxConvolution_bench_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);

  std::printf("convolution, stereo, %d s of noise at %.0f Hz; ratio to real time (best of %d), ms per rebuild\n",
              kSeconds, kRate, kRuns);
  std::printf("%-16s", "impulse");
  for (int block : kBlocks) {
    char head[32];
    std::snprintf(head, sizeof head, "%d frames", block);
    std::printf(" %12s %12s", head, "rebuild ms");
  }
  std::printf("\n");
  bool ok = true;
  for (double seconds : kImpulseSeconds) {
    char name[64];
    std::snprintf(name, sizeof name, "%.1f s", seconds);
    const std::string path = folder + "\\impulse.wav";
    if (!benchWriteImpulse(path, seconds, source)) {
      std::printf("%-16s FAILED (impulse not written)\n", name);
      ok = false;
      continue;
    }
    double ratio[kBlockCount] = {}, rebuildMs[kBlockCount] = {};
    bool done = true;
    for (int b = 0; b < kBlockCount && done; ++b) {
      double best = 0.0, rebuild = 0.0;
      done = benchTime(path, kBlocks[b], noise, &best, &rebuild);
      ratio[b] = best / kSeconds;
      rebuildMs[b] = rebuild * 1000.0;
    }
    DeleteFileA(path.c_str());
    if (!done) {
      std::printf("%-16s FAILED (format refused, silent or output not finite)\n", name);
      ok = false;
      continue;
    }
    std::printf("%-16s", name);
    for (int b = 0; b < kBlockCount; ++b) std::printf(" %12.5f %12.3f", ratio[b], rebuildMs[b]);
    std::printf("\n");
  }
  RemoveDirectoryA(folder.c_str());
  return ok ? 0 : 1;
}
