// Sixty tone voices, each started by its own looping sample node (a second
// of a sine at a pitch of its own, the last half looping), rendered for one
// minute at 44100 Hz on one thread in blocks of 512 samples, the way the
// workstation renders a chord of held notes. Prints the best of three runs
// as a ratio to real time (seconds taken / 60 s). Fails when a voice writes
// NaN or infinity or stops sounding before the minute ends.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "suSampleKeyNode.h"
#include "suToneVoice.h"

static const int kNodeBenchRate = 44100;
static const int kNodeBenchSeconds = 60;
static const int kNodeBenchBlock = 512;
static const int kNodeBenchVoices = 60;
static const int kNodeBenchRuns = 3;

static double nodeBenchNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// One run: the nodes and voices are made untimed; answers the seconds the
// rendering took, or -1 on a fault.
static double nodeBenchRun(std::vector<std::unique_ptr<suSampleKeyNode>>& nodes) {
  std::vector<std::unique_ptr<suToneVoice>> voices;
  for (int v = 0; v < kNodeBenchVoices; ++v) {
    std::unique_ptr<suToneVoice> voice(new suToneVoice());
    voice->sampleRate = kNodeBenchRate;
    voice->referencePitch = 220.0 * std::pow(2.0, (v % 24) / 12.0);
    if (!nodes[v]->prepare(voice.get(), nullptr)) return -1.0;
    voice->layers.build();
    voice->prepare();
    voices.push_back(std::move(voice));
  }
  std::vector<double> block(kNodeBenchBlock);
  const double start = nodeBenchNow();
  const int blocks = kNodeBenchRate * kNodeBenchSeconds / kNodeBenchBlock;
  for (int b = 0; b < blocks; ++b) {
    std::fill(block.begin(), block.end(), 0.0);
    for (std::unique_ptr<suToneVoice>& voice : voices) {
      if (!voice->renderA(block.data(), kNodeBenchBlock)) return -1.0;
    }
    for (double s : block) {
      if (!std::isfinite(s)) return -1.0;
    }
  }
  return nodeBenchNow() - start;
}

int main() {
  std::vector<std::unique_ptr<suSampleKeyNode>> nodes;
  for (int v = 0; v < kNodeBenchVoices; ++v) {
    std::unique_ptr<suSampleKeyNode> node(new suSampleKeyNode());
    const double hz = 441.0 * (1 + v % 5);
    node->samples.allocate(kNodeBenchRate);
    for (int i = 0; i < kNodeBenchRate; ++i) node->samples.data[i] = 0.25 * std::sin(2.0 * 3.14159265358979323846 * hz * i / kNodeBenchRate);
    node->setPitch(hz);
    node->loopLength = kNodeBenchRate / 2;
    node->finish();
    nodes.push_back(std::move(node));
  }
  double best = -1.0;
  for (int r = 0; r < kNodeBenchRuns; ++r) {
    const double t = nodeBenchRun(nodes);
    if (t < 0.0) {
      std::printf("FAILED: a voice stopped or wrote a value that is not finite\n");
      return 1;
    }
    if (best < 0.0 || t < best) best = t;
  }
  std::printf("%d tone voices on looping sample nodes, %d s at %d Hz: %.4f x real time (%.3f s)\n",
              kNodeBenchVoices, kNodeBenchSeconds, kNodeBenchRate, best / kNodeBenchSeconds, best);
  return 0;
}
