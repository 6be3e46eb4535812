// The offline render of one PCM tone as a key node bakes it: 16 spectrum
// generators, each sounding a band set, 0.2 s apart, the first eight through
// an effect set holding a delay and the last eight through one holding a
// chorus, two formants with band filters and both pass stages, and a
// sustaining envelope; 4 seconds at 44100 Hz. The generators' sources are
// rendered untimed first (prepareRender); the layered render is timed.
// Prints the best of three runs as a ratio to real time (seconds taken /
// 4 s). Fails when the render is refused, silent, or writes NaN or
// infinity.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "suBandItem.h"
#include "suFormantList.h"
#include "suFxChorus.h"
#include "suFxDelay.h"
#include "suFxSet.h"
#include "suLayerRenderer.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPcmTone.h"
#include "suPartialGen.h"
#include "suToneLayerSet.h"

static const double kLayerBenchRate = 44100.0;
static const int kLayerBenchSeconds = 4;
static const int kLayerBenchGens = 16;
static const int kLayerBenchRuns = 3;
static const int kLayerBenchBlock = 512;

static double layerBenchNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A spectrum generator at hz whose one group's band set spans 200 ..
// 6000 Hz, starting at seconds and playing through link.
static suPartialGen* layerBenchGen(double hz, double seconds, suFxSet* link) {
  suPartialGen* gen = new suPartialGen();
  gen->randomPhase = 0;
  gen->timeMode = 2;
  gen->setTime(seconds);
  gen->setBaseFrequency(hz);
  gen->setLink(link);
  gen->setDirty(1);
  suPartialGroup* group = gen->groups.newGroup();
  const double items[3][2] = {{200.0, 0.8}, {1500.0, 0.5}, {6000.0, 0.1}};
  for (const double* it : items) {
    suBandItem* item = new suBandItem();
    item->frequency = it[0];
    item->level = it[1];
    group->bands.append(item);
  }
  return gen;
}

// A formant at seconds with one band partial at bandHz and both pass
// stages.
static void layerBenchFormant(suFormantList& list, double seconds, double bandHz) {
  suToneLayerSet* f = list.append(new suToneLayerSet());
  f->setTime(seconds);
  suPartialGroup* g = f->layers().append(new suPartialGroup());
  suPartial* p = new suPartial();
  p->setFrequency(bandHz);
  p->setLevel(0.8);
  g->partials.append(p);
  f->node1.setFrequency(80.0);
  f->node2.setFrequency(8000.0);
}

int main() {
  suFxSet sets[2];
  for (suFxSet& set : sets) set.resize(3);
  suFx* delay = new suFxDelay();
  suFx* chorus = new suFxChorus();
  sets[0].set(1, delay);
  sets[1].set(1, chorus);
  for (suFx* unit : {delay, chorus}) {
    unit->resetToDefaults();
    unit->setChannels(2);
    unit->setFormat(kLayerBenchRate, kLayerBenchBlock);
  }

  suPcmTone tone;
  tone.envelope.clear();
  tone.envelope.append(new suEnvPoint(0.05, 1.0, -0.2));
  tone.envelope.append(new suEnvPoint(0.2, 0.5, -0.4));
  tone.envelope.append(new suEnvPoint(3.5, 0.5, 0.0));
  tone.envelope.setScale(1.0);
  for (int g = 0; g < kLayerBenchGens; ++g)
    tone.generators.append(layerBenchGen(110.0 * (1 + g % 4), 0.2 * g, &sets[g < 8 ? 0 : 1]));
  layerBenchFormant(tone.formants, 0.0, 700.0);
  layerBenchFormant(tone.formants, 1.0, 1800.0);
  tone.formants.byte1 = 1;
  tone.formants.byte2 = 1;
  if (!tone.prepareRender(nullptr, 440.0, kLayerBenchRate)) {
    std::printf("FAILED: the generators could not be prepared\n");
    return 1;
  }

  const int count = (int)kLayerBenchRate * kLayerBenchSeconds;
  std::vector<double> out(count);
  double best = -1.0;
  int voices = 0;
  for (int r = 0; r < kLayerBenchRuns; ++r) {
    for (double& x : out) x = 0.0;
    suLayerRenderer renderer;
    const double t0 = layerBenchNow();
    if (!renderer.renderTone(&tone, out.data(), count, kLayerBenchRate, 440.0, 1.0, 0.25)) {
      std::printf("FAILED: the render was refused\n");
      return 1;
    }
    const double took = layerBenchNow() - t0;
    voices = renderer.voiceCount();
    double peak = 0.0;
    for (double x : out) {
      if (!std::isfinite(x)) {
        std::printf("FAILED: the render wrote a value that is not finite\n");
        return 1;
      }
      peak = std::fmax(peak, std::fabs(x));
    }
    if (peak == 0.0) {
      std::printf("FAILED: the tone rendered silence\n");
      return 1;
    }
    if (best < 0.0 || took < best) best = took;
  }
  std::printf("PCM tone of %d band-set generators in %d voices, two effect sets, two formants, %d s at %.0f Hz: "
              "%.4f x real time (%.3f s)\n",
              kLayerBenchGens, voices, kLayerBenchSeconds, kLayerBenchRate, best / kLayerBenchSeconds, best);
  return 0;
}
