// The workstation's render road under a full load: one minute of output
// at 44100 Hz in blocks of 2048 frames, 16-bit stereo, with 32 players
// (each a tone through four insert units, panned, sending to the three aux
// buses and the send bus), a unit on each aux bus, two on the send chain
// and two on the master chain, and 16 looping preview voices. It prints the
// best of three runs as a ratio to real time (seconds taken / 60 s; the
// device thread must stay well below 1) and fails when the output holds a
// sample that is no number or when nothing sounded.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "benchClock.h"
#include "../tests/sound/fx/suTestFx.h"
#include "suSampleVoice.h"
#include "suVqsInst.h"
#include "suWs.h"

static const int kRate = 44100;
static const int kSeconds = 60;
static const int kBlock = 2048;
static const int kPlayers = 32;
static const int kInserts = 4;
static const int kVoices = 16;
static const int kRuns = 3;

// A player sounding a sine of its own pitch.
class benchPlayer : public suVqsInst {
public:
  explicit benchPlayer(double hz) : step(2.0 * 3.141592653589793 * hz / kRate) {}
  bool renderBlock(suRenderContext* context, int position) override {
    suVqsInst::renderBlock(context, position);
    for (int i = 0; i < output.count; ++i) output.data[i] = 0.1 * std::sin(step * (position + i));
    return true;
  }
  double step;
};

// One run; answers the seconds taken, or a negative value when the output
// was broken.
static double runOnce() {
  suWs ws;
  ws.startUp(0);
  ws.setOutputFormat(kRate, 16, kBlock);
  std::vector<std::unique_ptr<benchPlayer>> players;
  for (int p = 0; p < kPlayers; ++p) {
    players.emplace_back(new benchPlayer(110.0 + 17.0 * p));
    benchPlayer* player = players.back().get();
    double* mix = player->channel.values;
    mix[suChannelState::typePan] = -1.0 + 2.0 * p / (kPlayers - 1);
    mix[suChannelState::typeVolume] = 0.7;
    mix[suChannelState::typeAux] = 0.1;
    for (int a = 1; a <= 3; ++a) mix[suChannelState::typeReverb + a - 1] = 0.05 * a;
    ws.addParticipant(player);
    for (int i = 1; i <= kInserts; ++i) ws.replaceParticipantInsert(player, i, new suTestFx(2, 0.9));
  }
  for (int a = 1; a <= 3; ++a) ws.setAuxEffect(a, new suTestFx(2, 0.5));
  for (int i = 1; i <= 2; ++i) {
    ws.setSendEffect(i, new suTestFx(2, 0.8));
    ws.setMasterEffect(i, new suTestFx(2, 0.9));
  }
  std::vector<double> sample(44100);
  for (size_t i = 0; i < sample.size(); ++i) sample[i] = 0.05 * std::sin(0.01 * (double)i);
  for (int v = 0; v < kVoices; ++v) {
    suSampleVoice* voice = ws.voices.createVoice(5);
    voice->setupLooped(nullptr, 0, 0, sample.data(), 0, (int32_t)sample.size(), 0, kRate, kRate,
                       1.0 + 0.01 * v, 1.0, false);
    ws.voices.play(nullptr, 0, voice);
  }

  std::vector<int16_t> block((size_t)kBlock * 2);
  const int blocks = kRate * kSeconds / kBlock;
  double loudest = 0.0;
  const double start = benchNow();
  for (int b = 0; b < blocks; ++b) {
    ws.render(block.data(), kBlock, 7, b * kBlock);
    if (std::isnan(ws.outputPeakL) || std::isnan(ws.outputPeakR)) return -1.0;
    if (ws.outputPeakL > loudest) loudest = ws.outputPeakL;
  }
  const double taken = benchNow() - start;
  ws.removeAllParticipants();
  ws.render(block.data(), kBlock, 7, blocks * kBlock);  // the removal runs before the players go
  return loudest > 0.0 ? taken : -1.0;
}

int main() {
  double best = -1.0;
  for (int run = 0; run < kRuns; ++run) {
    const double taken = runOnce();
    if (taken < 0.0) {
      std::printf("suWs render: broken output\n");
      return 1;
    }
    if (best < 0.0 || taken < best) best = taken;
  }
  std::printf("suWs render, %d players x %d inserts, 3 chains, %d voices: %.4f of real time (%.3f s for %d s)\n",
              kPlayers, kInserts, kVoices, best / kSeconds, best, kSeconds);
  return 0;
}
