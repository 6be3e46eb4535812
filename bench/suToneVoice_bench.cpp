// Sixty tone voices, each playing a looping sampled sound (one second of a
// 441 Hz saw-like tone whose last 1000 frames loop) at its own pitch with the
// LFO on for vibrato and tremolo, rendered for ten seconds at 44100 Hz in
// blocks of 512 samples on one thread. Prints the best of three runs as a
// ratio to real time (seconds taken / 10 s; a player needs far below 1).
// Fails when the mix holds NaN or infinity or a voice ends early.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "suToneVoice.h"
#include "suWaveformVoice.h"

static const int kToneRate = 44100;
static const int kToneSeconds = 10;
static const int kToneBlock = 512;
static const int kToneVoices = 60;
static const int kToneRuns = 3;

static double toneBenchNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The note start a sample key node performs, with the node's block and loop.
static void toneBenchStart(suToneVoice& note, const std::vector<double>& block, int loop) {
  suWaveformVoice* v = new suWaveformVoice;
  v->setup(note.referencePitch, 441.0, note.sampleRate, 44100.0, 1.0, false, true);
  v->position = 0.0;
  v->finished = false;
  v->owner = &note;
  v->lfo = note.activeLfo();
  v->mainRamp = note.activeMainRamp();
  v->setData(block.data(), static_cast<int32_t>(block.size()), loop);
  v->gain = note.gain1 * note.gain2 * note.gain3;
  note.layers.addLayer(v);
  note.layers.build();
}

int main() {
  std::vector<double> block(kToneRate);
  for (int i = 0; i < kToneRate; ++i) {
    double phase = std::fmod(441.0 * i / kToneRate, 1.0);
    block[i] = 0.5 * std::sin(2.0 * 3.14159265358979323846 * phase) + 0.25 * (2.0 * phase - 1.0);
  }
  double best = 1e300;
  for (int run = 0; run < kToneRuns; ++run) {
    std::vector<std::unique_ptr<suToneVoice>> notes;
    for (int n = 0; n < kToneVoices; ++n) {
      std::unique_ptr<suToneVoice> note(new suToneVoice);
      note->referencePitch = 440.0 * std::pow(2.0, (n - 30) / 12.0);
      note->setParam(11, 1.0);
      note->setParamInt(15, 1);
      note->setParam(25, 0.3);
      note->setParam(23, 0.2);
      note->prepare();
      toneBenchStart(*note, block, 1000);
      notes.push_back(std::move(note));
    }
    std::vector<double> mix(kToneBlock);
    double sum = 0.0;
    double t0 = toneBenchNow();
    for (int at = 0; at < kToneRate * kToneSeconds; at += kToneBlock) {
      std::fill(mix.begin(), mix.end(), 0.0);
      for (auto& note : notes) note->renderA(mix.data(), kToneBlock);
      for (double x : mix) sum += x;
    }
    double taken = toneBenchNow() - t0;
    if (!std::isfinite(sum)) {
      std::printf("tone voices: the mix is not finite\n");
      return 1;
    }
    for (auto& note : notes)
      if (!note->isActive()) {
        std::printf("tone voices: a looping voice ended\n");
        return 1;
      }
    if (taken < best) best = taken;
  }
  std::printf("%d tone voices on looping samples: %.4f of real time\n", kToneVoices, best / kToneSeconds);
  return 0;
}
