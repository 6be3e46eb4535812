// One minute of 44.1 kHz audio in every sample type code, converted to
// double blocks and back: once with the kernels (the code examined once per
// block) and once with a naive loop that converts one sample per call, as
// the engine's output did before it had kernels. Each is printed as a ratio
// to real time (seconds taken / 60 s; the engine needs it far below 1) and
// the naive loop against the kernels. Both must write the same bytes, or the
// timing is worthless and the program fails.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pcmKernels.h"
#include "sampleType.h"

static const int kRate = 44100;
static const int kSeconds = 60;
static const int kFrames = kRate * kSeconds;
static const int kRuns = 3;

static double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Blocks {
  std::vector<double> left, right;
  std::vector<unsigned char> back;
};

static void withKernels(const std::vector<unsigned char>& pcm, int code, Blocks& b) {
  pcmToDoubleBlocks(pcm.data(), b.left.data(), b.right.data(), kFrames, code);
  pcmFromDoubleBlocks(b.back.data(), b.left.data(), b.right.data(), kFrames, code);
}

// Every sample read and written on its own, as a mono sample of the code's
// encoding; a mono frame's left and right are the same value, so writing
// one of them gives what the mean would.
static void perSample(const std::vector<unsigned char>& pcm, int code, Blocks& b) {
  const int mono = sampleTypeMono(code);
  const int channels = sampleTypeChannels(code);
  const int sampleBytes = sampleTypeBits(code) / 8;
  const unsigned char* in = pcm.data();
  for (int i = 0; i < kFrames; ++i) {
    b.left[i] = pcmReadSample(in, mono);
    b.right[i] = channels == 2 ? pcmReadSample(in + sampleBytes, mono) : b.left[i];
    in += channels * sampleBytes;
  }
  unsigned char* out = b.back.data();
  for (int i = 0; i < kFrames; ++i) {
    pcmWriteSample(out, b.left[i], mono);
    if (channels == 2) pcmWriteSample(out + sampleBytes, b.right[i], mono);
    out += channels * sampleBytes;
  }
}

static double best(void (*convert)(const std::vector<unsigned char>&, int, Blocks&),
                   const std::vector<unsigned char>& pcm, int code, Blocks& b) {
  double fastest = 0;
  for (int run = 0; run < kRuns; ++run) {
    const double t0 = now();
    convert(pcm, code, b);
    const double took = now() - t0;
    if (run == 0 || took < fastest) fastest = took;
  }
  return fastest;
}

int main() {
  // A tone with a slow sweep of level, within full scale.
  std::vector<double> left(kFrames), right(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const double level = 0.9 * (0.5 + 0.5 * std::sin(i * 0.0001));
    left[i] = level * std::sin(i * 0.0627);
    right[i] = level * std::cos(i * 0.0411);
  }
  printf("%d s at %d Hz, best of %d; ratio = seconds taken / %d s\n", kSeconds, kRate,
         kRuns, kSeconds);
  printf("%4s %14s %14s %14s\n", "code", "kernels", "per sample", "per sample/kernels");
  bool failed = false;
  for (int code = 1; code <= 10; ++code) {
    const int bytes = kFrames * sampleTypeFrameBytes(code);
    std::vector<unsigned char> pcm(bytes);
    // A mono frame holds the left value, so both loops have one reference.
    pcmFromDoubleBlocks(pcm.data(), left.data(), code <= 5 ? left.data() : right.data(),
                        kFrames, code);
    Blocks k{std::vector<double>(kFrames), std::vector<double>(kFrames),
             std::vector<unsigned char>(bytes)};
    Blocks n{std::vector<double>(kFrames), std::vector<double>(kFrames),
             std::vector<unsigned char>(bytes)};
    const double kernels = best(withKernels, pcm, code, k);
    const double naive = best(perSample, pcm, code, n);
    if (k.back != pcm || n.back != pcm || k.left != n.left || k.right != n.right) {
      printf("%4d the two conversions differ: FAILED\n", code);
      failed = true;
      continue;
    }
    printf("%4d %14.5f %14.5f %14.1f\n", code, kernels / kSeconds, naive / kSeconds,
           kernels > 0 ? naive / kernels : 0.0);
  }
  return failed ? 1 : 0;
}
