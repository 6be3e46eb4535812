// One minute of 44.1 kHz 16-bit stereo fed to the spectrum analysis at order
// 12 (blocks of 4096 frames, 645 analyses), in pieces of 512 frames as a
// device delivers them. Printed as a ratio to real time (seconds taken /
// 60 s; the analyser runs beside the engine on the device thread, so it
// must stay far below 1), with the plain conversion of the same minute to
// one double block as the reference. The program fails when the analysis
// does not find the tone it was fed.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "benchClock.h"
#include "pcmKernels.h"
#include "sampleType.h"
#include "waveFft.h"

static const int kRate = 44100;
static const int kSeconds = 60;
static const int kFrames = kRate * kSeconds;
static const int kPiece = 512;
static const int kCode = 7;  // 16-bit stereo
static const int kRuns = 3;

// Counts the analyses, so the run is known to have done them all.
class benchSpectrum : public waveSpectrum {
public:
  bool analyse() override {
    ++analyses;
    return waveSpectrum::analyse();
  }
  int analyses = 0;
};

int main() {
  // A 1000 Hz tone left and a 5000 Hz tone right, both at half scale.
  const double pi = 3.14159265358979323846;
  std::vector<double> left(kFrames), right(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    left[i] = 0.5 * std::sin(2.0 * pi * 1000.0 * i / kRate);
    right[i] = 0.5 * std::sin(2.0 * pi * 5000.0 * i / kRate);
  }
  const int frameBytes = sampleTypeFrameBytes(kCode);
  std::vector<uint8_t> pcm(static_cast<size_t>(kFrames) * frameBytes);
  pcmFromDoubleBlocks(pcm.data(), left.data(), right.data(), kFrames, kCode);

  double analysis = 0.0;
  int analyses = 0;
  bool found = true;
  for (int run = 0; run < kRuns; ++run) {
    benchSpectrum s;
    const double t0 = benchNow();
    for (int at = 0; at < kFrames; at += kPiece) {
      const int n = kFrames - at < kPiece ? kFrames - at : kPiece;
      s.addTyped(pcm.data() + static_cast<size_t>(at) * frameBytes, kCode, n);
    }
    const double took = benchNow() - t0;
    if (run == 0 || took < analysis) analysis = took;
    analyses = s.analyses;
    const waveSpectrumView& v = *s.current.load();
    found = found && v.levelAt(1000.0) > 0.9 && v.levelAt(5000.0) > 0.9 &&
            v.levelAt(3000.0) < 0.01;
  }

  double conversion = 0.0;
  std::vector<double> mono(kFrames);
  for (int run = 0; run < kRuns; ++run) {
    const double t0 = benchNow();
    pcmToMonoBlock(pcm.data(), mono.data(), kFrames, kCode);
    const double took = benchNow() - t0;
    if (run == 0 || took < conversion) conversion = took;
  }

  printf("%d s of 16-bit stereo at %d Hz, order 12, pieces of %d frames, best of %d\n",
         kSeconds, kRate, kPiece, kRuns);
  printf("ratio = seconds taken / %d s\n", kSeconds);
  printf("%-28s %10s %10s\n", "", "seconds", "ratio");
  printf("%-28s %10.4f %10.6f\n", "analysis", analysis, analysis / kSeconds);
  printf("%-28s %10.4f %10.6f\n", "conversion only (reference)", conversion,
         conversion / kSeconds);
  printf("analyses %d (expected %d); analysis / conversion %.1f\n", analyses,
         kFrames / 4096, conversion > 0 ? analysis / conversion : 0.0);
  if (analyses != kFrames / 4096 || !found) {
    printf("the analysis missed blocks or tones: FAILED\n");
    return 1;
  }
  return 0;
}
