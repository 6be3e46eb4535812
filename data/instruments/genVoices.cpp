#include "genVoices.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "qoRandom.h"
#include "suBandPass.h"
#include "suBasicWaveGen.h"
#include "suFactorySet.h"
#include "suHighPass.h"
#include "suKeyMap.h"
#include "suLowPass.h"
#include "suMainKeyNode.h"
#include "suSampleKeyNode.h"

namespace {

const double kRate = 44100.0;
const double kPi = 3.14159265358979323846;
long long g_frames = 0;

double noteHz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// A partial of a recipe: its multiple of the fundamental (a whole number,
// so the loop holds whole cycles of it) and its level.
struct genPartial {
  int multiple;
  double level;
};

// How one melodic family sounds.
struct genRecipe {
  const char* memo;
  int waveform;        // suBasicWaveGen's waveform, 0: the partials below
  int shape;           // the waveform's shape, -100 .. 100
  genPartial partials[6];  // used when waveform is 0; level 0 ends the list
  double lowPass;      // Hz: partials above are rolled off (12 dB/octave)
  double attack;       // seconds to full level
  bool decays;         // struck or plucked: falls to a held floor
  double decaySeconds; // time to the floor at middle C
  double decayTilt;    // higher partials fall faster by 1 + tilt x (m - 1)
  double floor;        // the held level after the decay
  double loopSeconds;  // the loop's length
  int chorus;          // the chorus: steps of about 7 cents of sway (0 .. 2)
  double noiseLevel;   // a filtered noise burst at the start
  double noiseHz;
  double noiseSeconds;
  int tremoloCycles;   // cycles of tremolo in the loop (0: none)
  double tremoloDepth;
  double release;      // seconds after note off
  double peak;         // each node's peak
};

// In General-MIDI family order.
const genRecipe kRecipes[suFactorySet::familyCount] = {
    // Piano: bright harmonic series, struck, hammer noise.
    {"ピアノ", 3, 0, {}, 5000.0, 0.003, true, 1.4, 0.6, 0.18, 0.1, 0, 0.10, 2500.0, 0.012, 0, 0.0, 0.25, 0.42},
    // Chromatic percussion: a mallet bar (fundamental, 4th and 10th).
    {"クロマチック・パーカッション", 0, 0, {{1, 1.0}, {4, 0.35}, {10, 0.08}}, 12000.0, 0.002, true, 1.6, 1.5, 0.14, 0.1, 0, 0.05, 4000.0, 0.006, 0, 0.0, 0.35, 0.42},
    // Organ: drawbars 16', 8', 4', 2 2/3', 2'.
    {"オルガン", 0, 0, {{1, 1.0}, {2, 0.8}, {3, 0.45}, {4, 0.5}, {6, 0.25}, {8, 0.2}}, 12000.0, 0.008, false, 0.0, 0.0, 1.0, 0.2, 0, 0.0, 0.0, 0.0, 0, 0.0, 0.06, 0.3},
    // Guitar: plucked triangle-ish string.
    {"ギター", 4, 40, {}, 4000.0, 0.002, true, 1.0, 0.8, 0.15, 0.1, 0, 0.06, 3000.0, 0.005, 0, 0.0, 0.2, 0.42},
    // Bass: a dark plucked string.
    {"ベース", 4, 0, {}, 1200.0, 0.003, true, 1.3, 0.5, 0.25, 0.1, 0, 0.03, 800.0, 0.006, 0, 0.0, 0.15, 0.5},
    // Strings: a soft saw with a slow bow.
    {"ストリングス", 3, 0, {}, 3500.0, 0.12, false, 0.0, 0.0, 1.0, 0.25, 1, 0.0, 0.0, 0.0, 0, 0.0, 0.3, 0.6},
    // Ensemble: a wider section, darker.
    {"アンサンブル", 3, 0, {}, 2500.0, 0.15, false, 0.0, 0.0, 1.0, 0.5, 2, 0.0, 0.0, 0.0, 0, 0.0, 0.4, 0.65},
    // Brass: a bright saw with a quick swell.
    {"ブラス", 3, 0, {}, 3000.0, 0.04, false, 0.0, 0.0, 1.0, 0.2, 0, 0.02, 1500.0, 0.01, 0, 0.0, 0.12, 0.3},
    // Reed: a hollow pulse.
    {"リード", 5, 40, {}, 3500.0, 0.025, false, 0.0, 0.0, 1.0, 0.2, 0, 0.02, 2500.0, 0.01, 0, 0.0, 0.1, 0.3},
    // Pipe: a near sine with a breathy chiff.
    {"パイプ", 0, 0, {{1, 1.0}, {2, 0.12}, {3, 0.06}}, 12000.0, 0.04, false, 0.0, 0.0, 1.0, 0.2, 0, 0.06, 3000.0, 0.02, 0, 0.0, 0.12, 0.32},
    // Synth lead: a square.
    {"シンセ・リード", 2, 0, {}, 6000.0, 0.005, false, 0.0, 0.0, 1.0, 0.2, 0, 0.0, 0.0, 0.0, 0, 0.0, 0.08, 0.26},
    // Synth pad: a detuned saw, slow in and out.
    {"シンセ・パッド", 3, 0, {}, 1800.0, 0.35, false, 0.0, 0.0, 1.0, 0.5, 2, 0.0, 0.0, 0.0, 0, 0.0, 0.7, 0.65},
    // Synth effects: a glassy bell over a held tone.
    {"シンセ・エフェクト", 0, 0, {{1, 1.0}, {2, 0.3}, {5, 0.25}, {8, 0.15}}, 12000.0, 0.2, false, 0.0, 0.0, 1.0, 0.5, 1, 0.0, 0.0, 0.0, 0, 0.0, 0.8, 0.65},
    // Ethnic: a bright, buzzing pluck.
    {"エスニック", 3, 0, {}, 7000.0, 0.002, true, 1.1, 0.3, 0.15, 0.1, 0, 0.05, 5000.0, 0.004, 0, 0.0, 0.2, 0.42},
    // Percussive: a steel pan (1st to 4th partials).
    {"パーカッシブ", 0, 0, {{1, 1.0}, {2, 0.55}, {3, 0.3}, {4, 0.2}}, 12000.0, 0.002, true, 0.9, 0.7, 0.14, 0.1, 0, 0.06, 2000.0, 0.004, 0, 0.0, 0.25, 0.42},
    // Sound effects: a ringing tone (a telephone bell's tremolo).
    {"サウンド・エフェクト", 2, 20, {}, 5000.0, 0.01, false, 0.0, 0.0, 1.0, 0.2, 0, 0.0, 0.0, 0.0, 4, 0.6, 0.1, 0.26},
};

// The harmonics of a basic wave generator's waveform, from its table: the
// level and phase of each multiple 1 .. count.
void harmonicsOf(int waveform, int shape, int count, std::vector<double>& levels,
                 std::vector<double>& phases) {
  suBasicWaveGen gen;
  gen.waveform = waveform;
  gen.setShape(shape);
  gen.tableLength = 2048.0;
  gen.buildTable();
  const int n = gen.table.count;
  levels.assign(count + 1, 0.0);
  phases.assign(count + 1, 0.0);
  for (int m = 1; m <= count && n > 0; ++m) {
    double re = 0.0, im = 0.0;
    for (int i = 0; i < n; ++i) {
      const double a = 2.0 * kPi * m * i / n;
      re += gen.table.data[i] * std::cos(a);
      im += gen.table.data[i] * std::sin(a);
    }
    levels[m] = 2.0 * std::sqrt(re * re + im * im) / n;
    phases[m] = std::atan2(re, im);
  }
}

// Noise through a band-pass, from the program's random source (seeded, so
// each build makes the same sounds).
void addNoise(std::vector<double>& out, int frames, double level, double hz, double seconds,
              int endFrame, uint32_t seed) {
  if (level <= 0.0 || seconds <= 0.0) return;
  qoRandom random(seed);
  suBandPass band;
  band.setBand(kRate, hz, hz);
  band.updateCoefficients();
  for (int i = 0; i < frames && i < endFrame; ++i) {
    const double white = random.next() / static_cast<double>(qoRandom::kMax) * 2.0 - 1.0;
    const double t = i / kRate;
    // Held to nothing at endFrame, so the loop after it never sees it.
    const double fade = 0.5 + 0.5 * std::cos(kPi * i / endFrame);
    out[i] += level * band.processSample(white) * std::exp(-t / seconds) * fade;
  }
}

double rollOff(double hz, double corner) {
  const double r = hz / corner;
  return 1.0 / (1.0 + r * r);
}

// One node of a melodic family at key: the wave, its loop and its pitch.
// A sample node of the frames made, sounding pitch, looping its last loop
// frames (none when 0), scaled to peak; counted in the set's size.
suSampleKeyNode* sampleNode(const std::vector<double>& out, int frames, double pitch, int loop, double peak) {
  auto* node = new (std::nothrow) suSampleKeyNode();
  if (!node || !node->samples.allocate(frames)) {
    delete node;
    return nullptr;
  }
  for (int i = 0; i < frames; ++i) node->samples.data[i] = out[i];
  node->sampleRate = kRate;
  node->setPitch(pitch);
  node->loopLength = loop;
  node->finish();
  node->normalize(peak);
  g_frames += frames;
  return node;
}

suSampleKeyNode* makeTone(const genRecipe& r, int key, uint32_t seed) {
  const double target = noteHz(key);
  const int loop = static_cast<int>(r.loopSeconds * kRate);
  // The node's own pitch holds a whole number of cycles in the loop.
  const int cycles = std::max(1, static_cast<int>(std::lround(target * loop / kRate)));
  const double f0 = cycles * kRate / loop;
  double lead = r.attack + 0.01;
  double decay = 0.0;
  if (r.decays) {
    // Lower notes ring longer.
    const double scale = std::min(1.6, std::max(0.35, std::sqrt(261.63 / target)));
    decay = r.decaySeconds * scale;
    lead = decay;
  }
  if (r.noiseLevel > 0.0) lead = std::max(lead, r.noiseSeconds * 6.0);
  const int head = static_cast<int>(lead * kRate);
  const int frames = head + loop;

  std::vector<double> levels, phases;
  const int most = std::min(60, static_cast<int>(std::min(16000.0, 0.45 * kRate) / f0));
  if (r.waveform != 0) {
    harmonicsOf(r.waveform, r.shape, most, levels, phases);
  } else {
    levels.assign(most + 1, 0.0);
    phases.assign(most + 1, 0.0);
    for (const genPartial& p : r.partials)
      if (p.level > 0.0 && p.multiple <= most) levels[p.multiple] = p.level;
  }
  // One cycle of a sine over the loop: every partial reads it at a whole
  // step, so the loop's end meets its start exactly.
  std::vector<double> sine(loop);
  for (int i = 0; i < loop; ++i) sine[i] = std::sin(2.0 * kPi * i / loop);
  std::vector<double> out(frames, 0.0);
  const int attackFrames = std::max(1, static_cast<int>(r.attack * kRate));
  for (int m = 1; m <= most; ++m) {
    const double level = levels[m] * rollOff(m * f0, r.lowPass);
    if (level < 1e-4) continue;
    const double tau = decay / (1.0 + r.decayTilt * (m - 1));
    const double floor = r.floor / (1.0 + 0.3 * (m - 1));
    const double end = r.decays ? std::exp(-decay / tau) : 0.0;
    const long offset = static_cast<long>(phases[m] / (2.0 * kPi) * loop + loop) % loop;
    // The chorus: the partial's pitch sways about 7 cents a step either
    // side, each partial at its own rate (whole cycles in the loop, so the
    // loop stays seamless) and from its own phase; its level holds.
    // Detuned copies would beat against their partial instead, and with
    // each a whole cycle apart all partials swell and fade together: a
    // tremolo at the loop's rate.
    double depth = 0.0;
    long rate = 0, sway = 0;
    if (r.chorus > 0) {
      const double hz = m * f0 * 0.004 * r.chorus;
      // At most a radian, so the partial's own pitch stays its strongest.
      rate = std::max<long>(1, static_cast<long>(std::ceil(hz * loop / kRate))) + (m - 1) % 3;
      depth = hz * loop / kRate / rate;
      sway = static_cast<long>(std::fmod(m * 0.6180339887, 1.0) * loop);
    }
    long at = offset;
    for (int i = 0; i < frames; ++i) {
      double env = 1.0;
      if (r.decays && i < head) {
        const double g = (std::exp(-(i / kRate) / tau) - end) / (1.0 - end);
        env = floor + (1.0 - floor) * g;
      } else if (r.decays) {
        env = floor;
      }
      const double wave = depth > 0.0 ? std::sin(2.0 * kPi * at / loop + depth * sine[sway]) : sine[at];
      out[i] += level * env * wave;
      at = (at + static_cast<long>(m) * cycles) % loop;
      sway = (sway + rate) % loop;
    }
  }
  addNoise(out, frames, r.noiseLevel * 4.0, r.noiseHz, r.noiseSeconds, head, seed);
  for (int i = 0; i < frames; ++i) {
    double env = i < attackFrames ? 0.5 - 0.5 * std::cos(kPi * i / attackFrames) : 1.0;
    if (r.tremoloCycles > 0) {
      const double phase = 2.0 * kPi * r.tremoloCycles * ((i - head) % loop + loop) / loop;
      env *= 1.0 - r.tremoloDepth * (0.5 - 0.5 * std::cos(phase));
    }
    out[i] *= env;
  }
  return sampleNode(out, frames, f0, loop, r.peak);
}

// ---- The drum kit

enum { dKick, dSnare, dTom, dHat, dCymbal, dMetal, dClap, dShaker, dWood, dSkin, dWhistle, dRatchet, dCuica };

struct genDrum {
  int key;
  int kind;
  double hz;       // the body's pitch
  double seconds;  // the length of the sound
};

// General-MIDI keys 35 .. 81.
const genDrum kDrums[] = {
    {35, dKick, 50, 0.5},     {36, dKick, 60, 0.45},    {37, dWood, 1700, 0.08},  {38, dSnare, 185, 0.35},
    {39, dClap, 1200, 0.3},   {40, dSnare, 220, 0.3},   {41, dTom, 82, 0.6},      {42, dHat, 8000, 0.09},
    {43, dTom, 98, 0.55},     {44, dHat, 7000, 0.12},   {45, dTom, 110, 0.5},     {46, dHat, 7500, 0.6},
    {47, dTom, 131, 0.5},     {48, dTom, 147, 0.45},    {49, dCymbal, 5000, 1.4}, {50, dTom, 175, 0.45},
    {51, dCymbal, 7000, 1.0}, {52, dCymbal, 3500, 1.2}, {53, dMetal, 740, 0.9},   {54, dShaker, 9000, 0.35},
    {55, dCymbal, 8000, 0.6}, {56, dMetal, 560, 0.4},   {57, dCymbal, 4500, 1.4}, {58, dRatchet, 3000, 0.8},
    {59, dCymbal, 6000, 1.0}, {60, dSkin, 420, 0.25},   {61, dSkin, 310, 0.3},    {62, dSkin, 340, 0.12},
    {63, dSkin, 330, 0.35},   {64, dSkin, 220, 0.4},    {65, dSkin, 520, 0.35},   {66, dSkin, 390, 0.4},
    {67, dMetal, 930, 0.35},  {68, dMetal, 660, 0.4},   {69, dShaker, 6000, 0.2}, {70, dShaker, 7000, 0.12},
    {71, dWhistle, 2400, 0.15}, {72, dWhistle, 2100, 0.5}, {73, dRatchet, 2500, 0.15}, {74, dRatchet, 2500, 0.4},
    {75, dWood, 2500, 0.08},  {76, dWood, 1050, 0.1},   {77, dWood, 800, 0.12},   {78, dCuica, 650, 0.15},
    {79, dCuica, 480, 0.35},  {80, dMetal, 3900, 0.25}, {81, dMetal, 3900, 1.2},
};

// One drum sound as it plays at note 69 (its node is of fixed pitch).
suSampleKeyNode* makeDrum(const genDrum& d) {
  const int frames = static_cast<int>(d.seconds * kRate);
  std::vector<double> out(frames, 0.0);
  qoRandom random(static_cast<uint32_t>(d.key) * 7919u + 1u);
  suBandPass band;
  suHighPass high;
  suLowPass low;
  auto white = [&random]() { return random.next() / static_cast<double>(qoRandom::kMax) * 2.0 - 1.0; };
  double phase = 0.0;
  std::vector<double> metalPhases(6, 0.0);
  // Ratios of a struck plate: no common period, as a cymbal has none.
  static const double kPlate[6] = {1.0, 1.483, 1.932, 2.546, 2.630, 3.897};
  switch (d.kind) {
    case dSnare:
    case dClap:
    case dShaker:
    case dRatchet:
      band.setBand(kRate, d.kind == dSnare ? 3500.0 : d.hz, d.kind == dSnare ? 5000.0 : d.hz);
      band.updateCoefficients();
      break;
    case dHat:
    case dCymbal:
      high.setCutoff(kRate, d.hz);
      high.updateCoefficients();
      break;
    default:
      low.setCutoff(kRate, std::min(0.45 * kRate, d.hz * 6.0));
      low.updateCoefficients();
      break;
  }
  for (int i = 0; i < frames; ++i) {
    const double t = i / kRate;
    double v = 0.0;
    switch (d.kind) {
      case dKick: {
        const double hz = d.hz + d.hz * 2.5 * std::exp(-t / 0.03);
        phase += 2.0 * kPi * hz / kRate;
        v = std::sin(phase) * std::exp(-t / (d.seconds * 0.35)) + 0.3 * low.processSample(white()) * std::exp(-t / 0.005);
        break;
      }
      case dTom:
      case dSkin: {
        const double hz = d.hz * (1.0 + 0.5 * std::exp(-t / 0.02));
        phase += 2.0 * kPi * hz / kRate;
        v = std::sin(phase) * std::exp(-t / (d.seconds * 0.3)) + 0.2 * low.processSample(white()) * std::exp(-t / 0.01);
        break;
      }
      case dSnare: {
        phase += 2.0 * kPi * d.hz / kRate;
        v = 0.6 * std::sin(phase) * std::exp(-t / 0.05) + 1.4 * band.processSample(white()) * std::exp(-t / (d.seconds * 0.3));
        break;
      }
      case dClap: {
        // Three quick claps, then the room.
        const double burst = t < 0.03 ? std::exp(-std::fmod(t, 0.01) / 0.003) : std::exp(-(t - 0.03) / 0.06);
        v = 2.0 * band.processSample(white()) * burst;
        break;
      }
      case dHat:
      case dCymbal: {
        double plate = 0.0;
        for (int k = 0; k < 6; ++k) {
          metalPhases[k] += 2.0 * kPi * 410.0 * kPlate[k] * (d.kind == dHat ? 2.0 : 1.0) / kRate;
          plate += std::sin(metalPhases[k]) > 0.0 ? 1.0 : -1.0;
        }
        v = high.processSample(0.5 * white() + 0.08 * plate) * std::exp(-t / (d.seconds * 0.3));
        break;
      }
      case dMetal: {
        for (int k = 0; k < 3; ++k) {
          static const double kBell[3] = {1.0, 1.504, 2.41};
          metalPhases[k] += 2.0 * kPi * d.hz * kBell[k] / kRate;
          v += std::sin(metalPhases[k]) / (k + 1.0);
        }
        v *= std::exp(-t / (d.seconds * 0.3));
        break;
      }
      case dShaker:
        v = 1.5 * band.processSample(white()) * std::exp(-t / (d.seconds * 0.3)) * std::min(1.0, t / 0.01);
        break;
      case dWood:
        phase += 2.0 * kPi * d.hz / kRate;
        v = std::sin(phase) * std::exp(-t / (d.seconds * 0.25));
        break;
      case dWhistle:
        phase += 2.0 * kPi * d.hz * (1.0 + 0.01 * std::sin(2.0 * kPi * 6.0 * t)) / kRate;
        v = 0.8 * std::sin(phase) * std::min(1.0, t / 0.01);
        break;
      case dRatchet: {
        // Scrapes: noise cut into teeth.
        const double tooth = std::exp(-std::fmod(t, 1.0 / 30.0) / 0.006);
        v = 1.5 * band.processSample(white()) * tooth * std::exp(-t / d.seconds);
        break;
      }
      case dCuica: {
        const double hz = d.hz * (1.0 + 0.4 * std::sin(kPi * t / d.seconds));
        phase += 2.0 * kPi * hz / kRate;
        v = std::sin(phase) * std::sin(kPi * t / d.seconds);
        break;
      }
    }
    // In over a millisecond and out over the last ten: no click either side.
    const double in = std::min(1.0, t / 0.001);
    const double outFade = std::min(1.0, (frames - 1 - i) / (0.01 * kRate));
    out[i] = v * in * outFade;
  }
  suSampleKeyNode* node = sampleNode(out, frames, 440.0, 0, d.kind == dKick || d.kind == dSnare ? 0.6 : 0.45);
  if (!node) return nullptr;
  // A hit rings on after its note is let go.
  node->ownRelease = true;
  node->releaseTime = d.seconds;
  return node;
}

// A key map plays main nodes: the sampled sound becomes the node's baked
// sound, which the sound-data file carries.
suKeyNode* asMainNode(suSampleKeyNode* sound) {
  if (!sound) return nullptr;
  auto* node = new (std::nothrow) suMainKeyNode();
  if (!node) {
    delete sound;
    return nullptr;
  }
  node->sampleRate = sound->sampleRate;
  node->setPitch(sound->pitch);
  if (!node->baked.add(sound, nullptr)) {
    delete node;
    return nullptr;
  }
  return node;
}

}  // namespace

qoStr genVoices::description(int index) {
  if (index == suFactorySet::drumIndex) return qoStr("ドラム・キット (キー 35 - 81)");
  if (index < 0 || index >= suFactorySet::familyCount) return qoStr("");
  return qoStr(kRecipes[index].memo);
}

bool genVoices::fill(int index, suKeyMap& map) {
  if (index == suFactorySet::drumIndex) {
    for (const genDrum& d : kDrums) {
      suKeyNode* node = asMainNode(makeDrum(d));
      if (!node) return false;
      map.notes.setAt(d.key, node);
    }
    map.setFillMode(keyFillSpot);
    return map.rebuild();
  }
  if (index < 0 || index >= suFactorySet::familyCount) return false;
  const genRecipe& r = kRecipes[index];
  // A node an octave apart from C1 to C8; every key plays the nearest.
  for (int key = 24; key <= 108; key += 12) {
    suKeyNode* node = asMainNode(makeTone(r, key, static_cast<uint32_t>(index * 131 + key)));
    if (!node) return false;
    map.notes.setAt(key, node);
  }
  map.releaseCurve.resetWithBase(r.release);
  map.setFillMode(keyFillAll);
  return map.rebuild();
}

long long genVoices::framesMade() { return g_frames; }
