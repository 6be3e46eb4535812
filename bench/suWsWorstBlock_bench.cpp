// The longest output block of the workstation under a steady load: 16
// players on the staged factory instruments (the General-MIDI programs of
// suEngine_bench's piece, the drum kit on channel 10), each sending to
// the three aux buses that hold the default aux effects (chorus, delay,
// reverb), kept at 64 sounding voices (held, releasing and fading
// together): after every block as many new notes start in the next one
// as voices ended (at most 16 a block, a chord across the channels), each
// held 0.1 to 1.5 s. The real suWs::render runs on this thread in blocks
// of the wave device's sizes, 16-bit stereo at 44100 Hz, and every block
// is timed on its own.
//
// Each block size is run three times over the same notes, and each
// block's time is the best of its runs: the machine's pauses (another
// process on the core) fall out, a block that is slow every time stays.
// Prints, per block size, these block times as a histogram in per cent of
// the block's duration, the mean and the 99th and 99.9th percentiles, the
// worst block (where it fell, its voices and note starts) and the worst
// after the first second (goal: the worst block under 25 % of its
// duration, reported, never enforced), the longest block any run measured,
// and the sounding voices' mean and range. Fails when an instrument does not load, when the output holds a
// sample that is no number or when it stays silent.
//
// Usage: suWsWorstBlock_bench [seconds [runs [frames ...]]]: 60 s and 3
// runs by default, at 2048 frames (the device's default), 512 and 256
// (the smallest it offers). Runs under Wine; QO_STAGE_DIR names the staged
// program folder with the factory set.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "benchClock.h"
#include "muiMain.h"
#include "qoRandom.h"
#include "suChannelState.h"
#include "suInstFile.h"
#include "suVqsInst.h"
#include "suWs.h"

static const int kRate = 44100;
static const int kChannels = 16;
static const int kDrums = 9;  // channel 10
static const int kVoices = 64;
static const int kStartsPerBlock = 16;
static const uint32_t kSeed = 169;

// The General-MIDI program (0-based) of each channel, as suEngine_bench's
// piece sets them; the drum channel plays the kit.
static const int kPrograms[kChannels] = {0, 19, 33, 48, 24, 80, 81, 40, 16, 0, 11, 38, 88, 73, 52, 27};
static const int kKit[6] = {36, 38, 42, 46, 49, 51};

// The host of a program whose factory root is the staged install tree's.
class benchHost : public muiMain {
public:
  qoStr factoryRootFolder() override { return root; }
  qoStr root;
};

// Upper edges of the histogram's buckets, in per cent of a block's
// duration; the last bucket holds everything above.
static const double kEdges[] = {1, 2, 3, 5, 7.5, 10, 15, 20, 25, 50, 100};
static const int kBuckets = sizeof kEdges / sizeof kEdges[0] + 1;

struct blockTime {
  double percent;
  int voices;  // sounding when the block began
  int starts;  // notes started in it
};

struct runResult {
  std::vector<blockTime> blocks;
  int minVoices = 0;
  int maxVoices = 0;
  double meanVoices = 0.0;
  int64_t notes = 0;
  const char* fault = nullptr;
};

// A note to be let go at a stream frame.
struct heldNote {
  int64_t off;
  int channel;
  int key;
};

typedef std::vector<std::unique_ptr<suVqsInst>> benchPlayers;

static int soundingVoices(const benchPlayers& players) {
  int n = 0;
  for (const std::unique_ptr<suVqsInst>& p : players)
    n += p->playingVoices().count() + p->releasingVoices().count() + p->stolenVoices().count();
  return n;
}

// The key a channel's new note plays: the kit's pieces on the drum
// channel, else a key of its part's register.
static int pickKey(qoRandom& random, int channel) {
  if (channel == kDrums) return kKit[random.next() % 6];
  const int program = kPrograms[channel];
  const int low = program >= 32 && program < 40 ? 28 : program >= 72 && program < 88 ? 60 : 48;
  return low + (int)(random.next() % 30);
}

static runResult runOnce(int seconds, int frames, bool* loaded) {
  runResult result;
  // On the heap: the workstation and the players are too large for the
  // stack.
  std::unique_ptr<suWs> owner(new suWs());
  suWs& ws = *owner;
  ws.startUp(0);
  ws.setOutputFormat(kRate, 16, frames);
  suInstFile* instruments[kChannels];
  *loaded = true;
  for (int c = 0; c < kChannels; ++c) {
    const int code = c == kDrums ? 129 : kPrograms[c] + 1;
    instruments[c] = ws.factoryInstrument(code);
    if (!instruments[c]) {
      std::printf("the factory instrument of code %d did not load\n", code);
      *loaded = false;
      return result;
    }
  }
  benchPlayers players;
  for (int c = 0; c < kChannels; ++c) {
    players.emplace_back(new suVqsInst());
    players[c]->attachInstrument(instruments[c]);
    double* mix = players[c]->channel.values;
    mix[suChannelState::typePan] = -0.8 + 1.6 * ((c * 7) % kChannels) / (kChannels - 1);
    mix[suChannelState::typeVolume] = 0.6;
    // Every aux bus, so that each default aux effect has input.
    for (int a = 0; a < 3; ++a) mix[suChannelState::typeReverb + a] = 0.2 + 0.1 * a;
    ws.registerPlayer(players[c].get());
  }

  qoRandom random(kSeed);
  std::vector<int16_t> out((size_t)frames * 2);
  std::vector<heldNote> held;
  const int64_t blocks = (int64_t)seconds * kRate / frames;
  result.blocks.reserve((size_t)blocks);
  result.minVoices = kVoices * 4;
  int64_t voiceSum = 0;
  int64_t voiceBlocks = 0;
  int next = 0;
  double loudest = 0.0;
  for (int64_t b = 0; b < blocks; ++b) {
    const int64_t position = b * frames;
    const int64_t end = position + frames;
    // What the sequencer hands over for this block: due note-offs, then
    // new notes for the voices that ended.
    for (size_t i = 0; i < held.size();) {
      if (held[i].off < end) {
        players[held[i].channel]->postNoteOff((int)held[i].off, 0, held[i].key, 0);
        held[i] = held.back();
        held.pop_back();
      } else {
        ++i;
      }
    }
    const int voices = soundingVoices(players);
    const int starts = b == 0 ? 0 : std::min(kStartsPerBlock, std::max(0, kVoices - voices));
    for (int s = 0; s < starts; ++s) {
      const int c = next++ % kChannels;
      const int key = pickKey(random, c);
      const int at = (int)(position + random.next() % frames);
      players[c]->postNoteOn(at, 0, key, 60 + (int)(random.next() % 60), 0);
      held.push_back(heldNote{at + (int64_t)((0.1 + 1.4 * (random.next() % 1000) / 1000.0) * kRate), c, key});
    }
    result.notes += starts;
    if (b >= kRate / frames) {
      result.minVoices = std::min(result.minVoices, voices);
      result.maxVoices = std::max(result.maxVoices, voices);
      voiceSum += voices;
      ++voiceBlocks;
    }

    const double t0 = benchNow();
    ws.render(out.data(), frames, 7, (int)position);
    const double taken = benchNow() - t0;
    result.blocks.push_back(blockTime{100.0 * taken * kRate / frames, voices, starts});
    const double peakL = ws.outputPeakL;
    const double peakR = ws.outputPeakR;
    if (std::isnan(peakL) || std::isnan(peakR)) {
      result.fault = "a sample is no number";
      break;
    }
    loudest = std::max(loudest, std::max(peakL, peakR));
  }
  result.meanVoices = voiceBlocks ? (double)voiceSum / voiceBlocks : 0.0;
  if (!result.fault && !(loudest > 0.0)) result.fault = "the output is silent";
  // The render no longer reaches a player once this thread, which rendered
  // the last block, has unregistered it.
  for (std::unique_ptr<suVqsInst>& p : players) ws.unregisterPlayer(p.get());
  return result;
}

static double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t i = std::min(values.size() - 1, (size_t)std::ceil(p * values.size()) - 1);
  return values[i];
}

// r's block times are each the best of runs; rawWorst is the longest block
// any run measured.
static void report(const runResult& r, int frames, int runs, double rawWorst) {
  const double ms = 1000.0 * frames / kRate;
  std::vector<double> percents;
  int64_t counts[kBuckets] = {};
  double sum = 0.0;
  for (const blockTime& b : r.blocks) {
    percents.push_back(b.percent);
    sum += b.percent;
    int k = 0;
    while (k < kBuckets - 1 && b.percent >= kEdges[k]) ++k;
    ++counts[k];
  }
  std::printf("blocks of %d frames (%.1f ms): %d blocks, %lld notes; voices after the first second mean %.1f,"
              " %d .. %d; each block's time the best of %d runs\n",
              frames, ms, (int)r.blocks.size(), (long long)r.notes, r.meanVoices, r.minVoices, r.maxVoices, runs);
  int64_t most = 1;
  for (int64_t c : counts) most = std::max(most, c);
  for (int k = 0; k < kBuckets; ++k) {
    char label[32];
    if (k == kBuckets - 1)
      std::snprintf(label, sizeof label, ">= %g %%", kEdges[k - 1]);
    else
      std::snprintf(label, sizeof label, "%g .. %g %%", k ? kEdges[k - 1] : 0.0, kEdges[k]);
    const int bar = (int)((50 * counts[k] + most - 1) / most);
    std::printf("  %-14s %7lld %s\n", label, (long long)counts[k], std::string((size_t)bar, '#').c_str());
  }
  size_t worst = 0;
  size_t worstWarm = 0;
  const size_t firstSecond = (size_t)(kRate / frames);
  for (size_t i = 0; i < r.blocks.size(); ++i) {
    if (r.blocks[i].percent > r.blocks[worst].percent) worst = i;
    if (i >= firstSecond && (worstWarm < firstSecond || r.blocks[i].percent > r.blocks[worstWarm].percent))
      worstWarm = i;
  }
  std::printf("  mean %.2f %%, 99th percentile %.2f %%, 99.9th %.2f %%\n", sum / r.blocks.size(),
              percentile(percents, 0.99), percentile(percents, 0.999));
  const blockTime& w = r.blocks[worst];
  std::printf("  worst block: %.2f %% of its duration (%.3f ms), block %d at %.2f s, %d voices, %d note starts"
              " (goal: under 25 %%)\n",
              w.percent, w.percent * ms / 100.0, (int)worst, (double)worst * frames / kRate, w.voices, w.starts);
  if (worstWarm < r.blocks.size()) {
    const blockTime& v = r.blocks[worstWarm];
    std::printf("  worst after the first second: %.2f %% (%.3f ms), block %d at %.2f s, %d voices, %d note starts\n",
                v.percent, v.percent * ms / 100.0, (int)worstWarm, (double)worstWarm * frames / kRate, v.voices,
                v.starts);
  }
  std::printf("  longest block any run measured (the machine's pauses included): %.2f %% (%.3f ms)\n", rawWorst,
              rawWorst * ms / 100.0);
}

int main(int argc, char** argv) {
  const char* stage = std::getenv("QO_STAGE_DIR");
  if (!stage) {
    std::printf("QO_STAGE_DIR is not set\n");
    return 1;
  }
  int seconds = 60;
  if (argc > 1) seconds = std::max(2, std::atoi(argv[1]));
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i)
    if (std::atoi(argv[i]) > 0) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {2048, 512, 256};

  benchHost host;
  host.root = (std::string(stage) + "\\system\\vqs").c_str();
  muiMain* before = muiMain::install(&host);
  std::printf("%d s at 44100 Hz, 16-bit stereo; 16 players on the factory instruments, %d voices kept sounding,"
              " default aux effects (chorus, delay, reverb) fed by every player\n",
              seconds, kVoices);
  int code = 0;
  for (int frames : sizes) {
    // The runs play the same notes (fixed seed, voices counted after each
    // block): a block that is slow in every run is the render's, one slow
    // in a single run the machine's.
    runResult best;
    double rawWorst = 0.0;
    for (int run = 0; run < runs && code == 0; ++run) {
      bool loaded = false;
      runResult r = runOnce(seconds, frames, &loaded);
      if (!loaded) {
        code = 1;
      } else if (r.fault) {
        std::printf("FAILED at %d frames: %s\n", frames, r.fault);
        code = 1;
      } else if (run > 0 && (r.notes != best.notes || r.blocks.size() != best.blocks.size())) {
        std::printf("FAILED at %d frames: run %d played other notes\n", frames, run + 1);
        code = 1;
      } else {
        for (size_t i = 0; i < r.blocks.size(); ++i) {
          rawWorst = std::max(rawWorst, r.blocks[i].percent);
          if (run > 0) r.blocks[i].percent = std::min(r.blocks[i].percent, best.blocks[i].percent);
        }
        best = r;
      }
    }
    if (code) break;
    report(best, frames, runs, rawWorst);
  }
  muiMain::install(before);
  return code;
}
