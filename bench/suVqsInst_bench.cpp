// A built-in part at full load: one player with 64 sounding voices (each a
// sine of its key, started by timed note events and restarted every second
// so the event road runs too), its default ambience switched on, rendered
// by the workstation in blocks of 4096 frames at 44100 Hz for one minute
// of audio. The voices are cheap on purpose: what is measured is the
// player's events, voice lists and block, and the room and mix around it.
// Prints the best of three runs as the audio seconds rendered per second
// of computing (above 1 keeps up with the device); fails when the output
// holds a sample that is no number or when nothing sounded.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "benchClock.h"
#include "suInstFile.h"
#include "suVoice.h"
#include "suVqsInst.h"
#include "suWs.h"

static const int kRate = 44100;
static const int kBlock = 4096;
static const int kSeconds = 60;
static const int kVoices = 64;
static const int kRuns = 3;

class benchVoice : public suVoice {
public:
  benchVoice(int key, double level)
      : step(2.0 * 3.141592653589793 * 440.0 * std::pow(2.0, (key - 69) / 12.0) / kRate), gain(0.02 * level) {}
  bool isSounding() const override { return gain > 1e-6; }
  bool start() override { return true; }
  bool release() override { return fade(50.0); }
  bool fade(double ms) override {
    decay = std::pow(0.001, 1.0 / (ms * kRate / 1000.0));
    return true;
  }
  bool render(double* block, int n) override {
    for (int i = 0; i < n; ++i) {
      block[i] += gain * std::sin(phase);
      phase += step;
    }
    phase = std::fmod(phase, 2.0 * 3.141592653589793);
    return true;
  }
  bool renderRelease(double* block, int n) override {
    for (int i = 0; i < n; ++i) {
      block[i] += gain * std::sin(phase);
      phase += step;
      gain *= decay;
    }
    phase = std::fmod(phase, 2.0 * 3.141592653589793);
    return true;
  }
  double step;
  double gain;
  double phase = 0.0;
  double decay = 1.0;
};

class benchInstrument : public suInstFile {
public:
  int contentCount() const override { return 1; }
  int contentIndex(const qoStr&) const override { return 0; }
  suToneVoice* startVoice(suVoiceEngine*, const suTemperament*, int32_t, int32_t key, int, double level) override {
    if (!(level > 0.0)) return nullptr;
    benchVoice* voice = new benchVoice(key, level);
    voice->rootKey = key;
    return voice;
  }
};

// One run; the seconds taken, or a negative value for broken output.
static double runOnce() {
  suWs ws;
  ws.startUp(0);
  ws.setOutputFormat(kRate, 16, kBlock);
  benchInstrument instrument;
  suVqsInst player;
  player.attachInstrument(&instrument);
  player.channel.ambienceOn = 1;
  ws.registerPlayer(&player);

  std::vector<int16_t> block((size_t)kBlock * 2);
  const int blocks = kRate * kSeconds / kBlock;
  double loudest = 0.0;
  const double start = benchNow();
  for (int b = 0; b < blocks; ++b) {
    const int position = b * kBlock;
    // Every second (at the block holding it) the 64 keys start again, each
    // at its own frame: the old voice of a key fades as the new one starts.
    if (b % (kRate / kBlock) == 0) {
      for (int v = 0; v < kVoices; ++v) player.postNoteOn(position + 37 * v, 0, 30 + v, 100, 0);
    }
    ws.render(block.data(), kBlock, 7, position);
    if (std::isnan(ws.outputPeakL) || std::isnan(ws.outputPeakR)) return -1.0;
    if (ws.outputPeakL > loudest) loudest = ws.outputPeakL;
  }
  const double taken = benchNow() - start;
  if (player.playingVoices().count() != kVoices) return -1.0;
  // The removal runs in the next block's drain, before the player goes.
  ws.removeParticipant(&player);
  ws.render(block.data(), kBlock, 7, blocks * kBlock);
  return loudest > 0.0 ? taken : -1.0;
}

int main() {
  double best = -1.0;
  for (int run = 0; run < kRuns; ++run) {
    const double taken = runOnce();
    if (taken < 0.0) {
      std::printf("suVqsInst render: broken output\n");
      return 1;
    }
    if (best < 0.0 || taken < best) best = taken;
  }
  std::printf("suVqsInst render, %d voices, default ambience, %d-frame blocks at %d Hz: %.1f x real time "
              "(%d s rendered in %.3f s)\n",
              kVoices, kBlock, kRate, kSeconds / best, kSeconds, best);
  return 0;
}
