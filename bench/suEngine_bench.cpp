// The engine under a dense piece: a fixed-seed generator writes General-MIDI
// music on 16 channels (drums on channel 10) that keeps about 60 voices
// sounding, three minutes by default. Each program family plays an
// instrument built here from the model's generators: partial series for
// organs and strings, basic waveforms for bass and leads, filtered noise
// for drums and regions of a recorded wave for plucked sounds. Every
// instrument is one content whose key map holds main key nodes at the C,
// E, G and A spots (fill mode 2); the nodes are baked before the run. The
// benchmark starts the tone voices itself through the content's key maps,
// as the workstation's voice start does; every channel runs a filter
// stage, the mix a chorus and a reverb send and a limiter. One thread,
// blocks of 512 frames at 44100 Hz; events start at the block holding
// their frame.
//
// Prints the bake time, the audio and wall seconds of the best of two
// runs and the ratio to real time (goal: at least 20 x on one core,
// reported, never enforced), the time of held and of releasing voices per
// voice and frame beside 60 held voices on looping sine nodes rendered in
// the same process, and the peak and mean of sounding voices. Fails when
// the output holds a sample that is no number or one beyond the limiter's
// clip level, when it is silent, when a node bakes silence or a note finds
// no node, or when a sample block outlives its node and voices.
//
// Usage: suEngine_bench [seconds [piece.mid]]: a shorter piece (e.g. 10)
// to iterate; with a file name the piece is also written there as a
// Standard MIDI File (format 1, one tick a frame), so that another
// synthesiser can render the same notes (tools/bench-vs-fluidsynth.sh).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

#include "qoFileSafeWrite.h"
#include "qoRandom.h"
#include "qocSmfEvent.h"
#include "qocSmfTrack.h"
#include "qocSmfWriter.h"
#include "suBandItem.h"
#include "suBasicWaveGen.h"
#include "suEnvelope.h"
#include "suFilterStage.h"
#include "suFloatGuard.h"
#include "suFxChorus.h"
#include "suFxLimiter.h"
#include "suFxReverb.h"
#include "suInstContent.h"
#include "suKeyMap.h"
#include "suMainKeyNode.h"
#include "suNoiseGen.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPcmGen.h"
#include "suPcmTone.h"
#include "suSampleKeyNode.h"
#include "suSampleBlock.h"
#include "suPartialGen.h"
#include "suToneVoice.h"
#include "suWaveItem.h"
#include "waveOpContext.h"
#include "waveSample.h"

static const int kEngineRate = 44100;
static const int kEngineBlock = 512;
static const int kEngineSeconds = 180;
static const int kEngineChannels = 16;
static const int kEngineDrums = 9;  // channel 10
static const int kEngineRuns = 2;
static const uint32_t kEngineSeed = 93;
static const double kEngineBeat = 0.5 * kEngineRate;  // 120 beats a minute
static const double kEnginePi = 3.14159265358979323846;

static double engineNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

static double engineKeyHz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// ---- The piece

// One channel message at a frame: note on 0x9n, note off 0x8n, control
// change 0xBn, program change 0xCn.
struct engineEvent {
  int64_t frame;
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
};

// The General-MIDI program of each channel (the drum channel's is unused).
static const uint8_t kEnginePrograms[kEngineChannels] = {
    0,   // acoustic grand piano: broken chords
    19,  // church organ: held chords
    33,  // fingered bass
    48,  // string ensemble: held chords with the root below
    24,  // nylon guitar: a strum on every beat
    80,  // square lead: the tune
    81,  // saw lead: a counter line
    40,  // violin: long chord tones
    16,  // drawbar organ: off-beat stabs
    0,   // drums
    11,  // vibraphone: sixteenths
    38,  // synth bass: syncopated
    88,  // new-age pad: two-bar chords
    73,  // flute: sparse high notes
    52,  // choir: held chords
    27,  // clean guitar: off-beat chords
};

class engineComposer {
public:
  explicit engineComposer(std::vector<engineEvent>& out) : events(out), random(kEngineSeed) {}

  // The piece up to seconds: set-up messages at frame 0, then bar after bar
  // of chords from phrases of four bars, changing key every eight bars.
  void write(int seconds) {
    for (int c = 0; c < kEngineChannels; ++c) {
      add(0, 0xC0 | c, kEnginePrograms[c], 0);
      add(0, 0xB0 | c, 7, c == kEngineDrums ? 110 : 88 + pick(24));  // volume
      add(0, 0xB0 | c, 10, 16 + (c * 37) % 96);                      // pan
      add(0, 0xB0 | c, 91, 30 + pick(60));                           // reverb send
      add(0, 0xB0 | c, 93, c == kEngineDrums ? 0 : pick(70));        // chorus send
    }
    const int bars = (int)std::ceil(seconds * kEngineRate / (4.0 * kEngineBeat));
    static const int kPhrases[4][4] = {{0, 4, 5, 3}, {5, 3, 0, 4}, {0, 5, 3, 4}, {1, 4, 0, 5}};
    static const int kShift[4] = {0, 5, -5, 2};
    int key = 0;
    int phrase = 0;
    for (int bar = 0; bar < bars; ++bar) {
      if (bar % 8 == 0 && bar > 0) key = ((key + kShift[pick(4)]) % 12 + 12) % 12;
      if (bar % 4 == 0) phrase = pick(4);
      chord(key, kPhrases[phrase][bar % 4]);
      const double at = bar * 4.0;
      const bool phraseStart = bar % 4 == 0;
      piano(at, 0);
      held(at, 1, 48, 72, 4, 4.0);
      bass(at, 2);
      strings(at, 3);
      strum(at, 4);
      tune(at, 5, 67, 88);
      counter(at, 6);
      violin(at, 7);
      stabs(at, 8);
      drums(at, phraseStart);
      vibes(at, 10);
      synthBass(at, 11);
      if (bar % 2 == 0) held(at, 12, 60, 84, 4, 8.0);
      flute(at, 13);
      held(at, 14, 55, 79, 5, 4.0);
      skank(at, 15);
    }
    // Note-offs before note-ons at one frame, so a repeated key restarts.
    std::stable_sort(events.begin(), events.end(), [](const engineEvent& a, const engineEvent& b) {
      if (a.frame != b.frame) return a.frame < b.frame;
      return (a.status & 0xF0) == 0x80 && (b.status & 0xF0) != 0x80;
    });
    const int64_t end = (int64_t)seconds * kEngineRate;
    events.erase(std::remove_if(events.begin(), events.end(),
                                [end](const engineEvent& e) { return e.frame >= end; }),
                 events.end());
  }

private:
  int pick(int n) { return random.next() % n; }

  void add(int64_t frame, int status, int d1, int d2) {
    events.push_back(engineEvent{frame, (uint8_t)status, (uint8_t)d1, (uint8_t)d2});
  }

  // A note from beat at for length beats.
  void note(int channel, double at, double length, int key, int velocity) {
    if (key < 0 || key > 127) return;
    add((int64_t)std::llround(at * kEngineBeat), 0x90 | channel, key, velocity);
    add((int64_t)std::llround((at + length) * kEngineBeat), 0x80 | channel, key, 0);
  }

  // The chord of a scale degree 0 .. 6 of the major key: its pitch classes
  // (root, third, fifth, and the seventh now and then) and the scale.
  void chord(int key, int degree) {
    static const int kScale[7] = {0, 2, 4, 5, 7, 9, 11};
    for (int i = 0; i < 7; ++i) scale[i] = (key + kScale[i]) % 12;
    tones.clear();
    for (int k : {0, 2, 4}) tones.push_back(scale[(degree + k) % 7]);
    if (pick(3) == 0) tones.push_back(scale[(degree + 6) % 7]);
    root = tones[0];
  }

  bool inChord(int key) const { return std::find(tones.begin(), tones.end(), key % 12) != tones.end(); }
  bool inScale(int key) const { return std::find(scale, scale + 7, key % 12) != scale + 7; }

  // The chord's keys within lo .. hi, lowest first.
  std::vector<int> chordKeys(int lo, int hi) const {
    std::vector<int> keys;
    for (int k = lo; k <= hi; ++k)
      if (inChord(k)) keys.push_back(k);
    return keys;
  }

  // count chord keys from a random start within lo .. hi, held for length.
  void held(double at, int channel, int lo, int hi, int count, double length) {
    const std::vector<int> keys = chordKeys(lo, hi);
    const int first = pick(std::max(1, (int)keys.size() - count + 1));
    for (int i = 0; i < count && first + i < (int)keys.size(); ++i)
      note(channel, at, length, keys[first + i], 60 + pick(30));
  }

  void piano(double at, int channel) {
    const std::vector<int> keys = chordKeys(48, 79);
    int i = pick(3);
    for (int e = 0; e < 8; ++e) {
      note(channel, at + 0.5 * e, 1.5, keys[i % keys.size()], 70 + pick(40));
      i += 1 + pick(2);
    }
  }

  void bass(double at, int channel) {
    const int low = 28 + (root - 28 % 12 + 12) % 12;  // the root from E1 up
    for (int e = 0; e < 8; ++e) {
      const int key = e % 4 == 2 && pick(2) ? low + 7 : (pick(5) == 0 ? low + 12 : low);
      note(channel, at + 0.5 * e, 0.45, key, 90 + pick(30));
    }
  }

  void strings(double at, int channel) {
    held(at, channel, 55, 79, 5, 4.0);
    note(channel, at, 4.0, 36 + root, 70);
  }

  void strum(double at, int channel) {
    const std::vector<int> keys = chordKeys(40, 67);
    for (int b = 0; b < 4; ++b) {
      const int velocity = b % 2 ? 70 : 95;
      for (int s = 0; s < 6 && s < (int)keys.size(); ++s)
        note(channel, at + b + 0.02 * s, 1.0 - 0.02 * s, keys[s], velocity + pick(20));
    }
  }

  // A random walk in the scale, notes of 0.5 .. 2 beats with rests.
  void tune(double at, int channel, int lo, int hi) {
    double t = 0.0;
    int key = melody[channel] ? melody[channel] : (lo + hi) / 2;
    while (t < 4.0) {
      const double length = 0.5 * (1 + pick(4));
      if (pick(6) != 0) {
        int step = pick(5) - 2;
        key += step;
        while (!inScale(key)) key += step >= 0 ? 1 : -1;
        if (key < lo) key += 12;
        if (key > hi) key -= 12;
        note(channel, at + t, std::min(length, 4.0 - t), key, 80 + pick(40));
      }
      t += length;
    }
    melody[channel] = key;
  }

  void counter(double at, int channel) {
    for (double t = 0.0; t < 4.0; t += 2.0) {
      const std::vector<int> keys = chordKeys(60, 79);
      note(channel, at + t, 2.0, keys[pick((int)keys.size())], 70 + pick(30));
    }
  }

  void violin(double at, int channel) {
    double t = 0.0;
    while (t < 4.0) {
      const double length = std::min(1.0 + pick(2), 4.0 - t);
      const std::vector<int> keys = chordKeys(67, 91);
      note(channel, at + t, length, keys[pick((int)keys.size())], 75 + pick(35));
      t += length;
    }
  }

  void stabs(double at, int channel) {
    const std::vector<int> keys = chordKeys(60, 84);
    const int first = pick((int)keys.size() - 3);
    for (int b = 0; b < 4; ++b)
      for (int i = 0; i < 4; ++i) note(channel, at + b + 0.5, 1.0, keys[first + i], 70 + pick(30));
  }

  void drums(double at, bool phraseStart) {
    const int ch = kEngineDrums;
    for (int s = 0; s < 16; ++s) {
      const double t = at + 0.25 * s;
      if (s % 8 == 0 || (s % 8 == 6 && pick(2))) note(ch, t, 0.25, 36, 110 + pick(17));  // kick
      if (s % 8 == 4) note(ch, t, 0.25, 40, 100 + pick(27));                             // snare
      if (s % 2 == 0) note(ch, t, 0.25, pick(8) == 0 ? 46 : 42, 60 + pick(40));          // hats
      if (s % 4 == 2 && pick(3) == 0) note(ch, t, 0.25, 51, 60 + pick(30));              // ride
    }
    if (phraseStart) note(ch, at, 0.25, 49, 100 + pick(27));  // crash
  }

  void vibes(double at, int channel) {
    const std::vector<int> keys = chordKeys(72, 95);
    int i = pick((int)keys.size());
    for (int s = 0; s < 16; ++s) {
      note(channel, at + 0.25 * s, 1.5, keys[i % keys.size()], 50 + pick(40));
      i += pick(2) ? 1 : (int)keys.size() - 1;
    }
  }

  void synthBass(double at, int channel) {
    const int low = 36 + root;
    for (int s = 0; s < 16; ++s) {
      if (s % 4 == 0 || pick(3) == 0) note(channel, at + 0.25 * s, 0.2, pick(4) ? low : low + 12, 80 + pick(40));
    }
  }

  void flute(double at, int channel) {
    if (pick(2)) tune(at, channel, 72, 95);
  }

  void skank(double at, int channel) {
    const std::vector<int> keys = chordKeys(55, 74);
    for (int b = 0; b < 4; ++b)
      for (int i = 0; i < 4 && i < (int)keys.size(); ++i)
        note(channel, at + b + 0.5, 0.4, keys[i], 70 + pick(30));
  }

  std::vector<engineEvent>& events;
  qoRandom random;
  int scale[7] = {0, 2, 4, 5, 7, 9, 11};
  std::vector<int> tones;
  int root = 0;
  int melody[kEngineChannels] = {};
};

// ---- The piece as a Standard MIDI File

// Format 1: a conductor track (name, 4/4, 120 beats a minute) and one
// track per channel holding its messages as they stand. At 22050 ticks a
// quarter and 120 beats a minute a tick is one frame at 44100 Hz, so
// every event keeps its exact frame, strums included. Notes still down at
// the end (frame end) are let go there: a player that waits for its last
// voice would otherwise never finish (fluidsynth's file render does).
// Answers whether the file was written.
static bool engineWriteSmf(const std::vector<engineEvent>& events, int64_t end, const char* path) {
  static const int kDivision = (int)kEngineBeat;
  qoPtrList<qocSmfTrack*> tracks;
  std::vector<std::unique_ptr<qocSmfTrack>> owned;
  for (int t = 0; t <= kEngineChannels; ++t) {
    owned.emplace_back(new qocSmfTrack());
    qocSmfTrack* track = owned.back().get();
    track->index = t;
    track->channelKey = t > 0 ? t - 1 : 0;
    tracks.append(track);
  }
  qocSmfTrack* conductor = owned[0].get();
  conductor->addText(0, smfTextSequenceName, qoStr("suEngine_bench piece"));
  qocSmfEventTimeSig* sig = new qocSmfEventTimeSig();
  sig->numerator = 4;
  sig->denominator = 4;
  sig->click = 4;
  sig->thirtySecondsPerQuarter = 8;
  sig->place(0, *conductor);
  conductor->addEvent(sig);
  qocSmfEventTempo* tempo = new qocSmfEventTempo();
  tempo->bpm = 60.0 * kEngineRate / kEngineBeat;
  tempo->place(0, *conductor);
  conductor->addEvent(tempo);
  for (int c = 0; c < kEngineChannels; ++c) {
    char name[32];
    std::snprintf(name, sizeof name, "channel %d", c + 1);
    owned[c + 1]->addText(0, smfTextTrackName, qoStr(name));
  }
  if (end > qocSmfWriter::maxVarLen) return false;
  std::vector<int> down(kEngineChannels * 128, 0);
  for (const engineEvent& e : events) {
    const unsigned char bytes[3] = {e.status, e.data1, e.data2};
    const int type = e.status & 0xF0;
    const int count = type == 0xC0 || type == 0xD0 ? 2 : 3;
    const int kind = type == 0x90 ? smfNoteOn : type == 0x80 ? smfNoteOff : smfShortMessage;
    int& held = down[(e.status & 15) * 128 + (e.data1 & 127)];
    if (type == 0x90 && e.data2) ++held;
    if ((type == 0x80 || (type == 0x90 && !e.data2)) && held > 0) --held;
    if (!owned[(e.status & 15) + 1]->addData((int)e.frame, kind, bytes, count)) return false;
  }
  for (int i = 0; i < (int)down.size(); ++i)
    for (; down[i] > 0; --down[i]) {
      const unsigned char bytes[3] = {(unsigned char)(0x80 | i / 128), (unsigned char)(i % 128), 0};
      if (!owned[i / 128 + 1]->addData((int)end, smfNoteOff, bytes, 3)) return false;
    }
  // All sound off there too: the render here ends at that frame, and a
  // player that renders on until its last release has died away would
  // otherwise add seconds of tail to its time.
  for (int c = 0; c < kEngineChannels; ++c) {
    const unsigned char bytes[3] = {(unsigned char)(0xB0 | c), 120, 0};
    if (!owned[c + 1]->addData((int)end, smfShortMessage, bytes, 3)) return false;
  }
  qocSmfWriter writer;
  return writer.build(tracks, kDivision) && fileWriteBlockSafely(qoStr(path), writer.image, writer.size);
}

// ---- The instruments

enum engineRecipe { kPlucked, kOrgan, kStrings, kBass, kLead, kDrums, kRecipes };

static const char* const kEngineRecipeNames[kRecipes] = {"plucked", "organ", "strings", "bass", "lead", "drums"};

// The recipe of a General-MIDI program by its family of eight.
static int engineRecipeOf(int program) {
  static const int kFamily[16] = {
      kPlucked,  // piano
      kPlucked,  // chromatic percussion
      kOrgan,    // organ
      kPlucked,  // guitar
      kBass,     // bass
      kStrings,  // strings
      kStrings,  // ensemble
      kStrings,  // brass
      kOrgan,    // reed
      kOrgan,    // pipe
      kLead,     // synth lead
      kStrings,  // synth pad
      kLead,     // synth effects
      kPlucked,  // ethnic
      kDrums,    // percussive
      kDrums,    // sound effects
  };
  return kFamily[(program & 127) / 8];
}

// A tone of one generator with an envelope of (time, level, curvature)
// points.
static suPcmTone* engineTone(suWaveGen* gen, std::initializer_list<suEnvPoint*> points) {
  suPcmTone* tone = new suPcmTone();
  tone->name = "main";
  tone->envelope.clear();
  for (suEnvPoint* p : points) tone->envelope.append(p);
  gen->setDirty(1);
  tone->generators.append(gen);
  return tone;
}

static suPartial* enginePartial(suPartialGroup* group, double hz, double level) {
  suPartial* p = new suPartial();
  p->setFrequency(hz);
  p->setLevel(level);
  return group->partials.append(p);
}

// Drawbar harmonics as explicit partials of one group.
static suPcmTone* engineOrganTone(double hz) {
  suPartialGen* gen = new suPartialGen();
  suPartialGroup* group = gen->groups.newGroup();
  const double bars[6][2] = {{1, 1.0}, {2, 0.7}, {3, 0.5}, {4, 0.35}, {6, 0.25}, {8, 0.2}};
  for (const double* b : bars)
    if (hz * b[0] < 18000.0) enginePartial(group, hz * b[0], b[1]);
  return engineTone(gen, {new suEnvPoint(0.0, 0.0, 0.0), new suEnvPoint(0.02, 1.0, 0.0),
                          new suEnvPoint(0.1, 0.85, 0.0)});
}

// A harmonic series shaped by a band set: twenty harmonics at most, the
// third the loudest.
static suPcmTone* engineStringsTone(double hz) {
  suPartialGen* gen = new suPartialGen();
  suPartialGroup* group = gen->groups.newGroup();
  const double items[4][2] = {{1, 0.6}, {3, 1.0}, {8, 0.4}, {20, 0.05}};
  for (const double* it : items) {
    suBandItem* item = new suBandItem();
    item->frequency = std::min(hz * it[0], 16000.0);
    item->level = it[1];
    group->bands.append(item);
  }
  return engineTone(gen, {new suEnvPoint(0.0, 0.0, 0.0), new suEnvPoint(0.25, 1.0, -0.2),
                          new suEnvPoint(0.6, 0.8, 0.0)});
}

static suPcmTone* engineBasicTone(int waveform, int shape, std::initializer_list<suEnvPoint*> points) {
  suBasicWaveGen* gen = new suBasicWaveGen();
  gen->waveform = waveform;
  gen->setShape(shape);
  return engineTone(gen, points);
}

// The recorded plucks of the plucked instrument: one wave holding a
// plucked string (Karplus-Strong) at each root, two seconds apart, each a
// region that follows the played pitch from its root.
static const double kEnginePluckRoots[4] = {110.0, 220.0, 440.0, 880.0};

static suWaveItem* enginePluckWave(qoRandom& random) {
  suWaveItem* item = new suWaveItem();
  waveOpContext ctx;
  const int32_t each = 2 * kEngineRate;
  item->setup(ctx, "pluck", kEngineRate);
  item->data.setFormatAndResize(ctx, 4 * each, kEngineRate, 5);
  double* v = reinterpret_cast<double*>(item->data.data);
  for (int r = 0; r < 4; ++r) {
    const int period = (int)std::lround(kEngineRate / kEnginePluckRoots[r]);
    std::vector<double> line(period);
    for (double& x : line) x = random.next() / 16383.5 - 1.0;
    for (int32_t i = 0; i < each; ++i) {
      const int at = i % period;
      const double next = line[(at + 1) % period];
      v[r * each + i] = line[at];
      line[at] = 0.996 * 0.5 * (line[at] + next);
    }
    waveSample* region = item->data.marks.createRange(r * each, each);
    if (region) {
      region->keyInfo.followPitch = 1;
      region->keyInfo.setRootFrequency(kEnginePluckRoots[r]);
    }
  }
  return item;
}

// The region whose root lies nearest hz.
static waveSample* enginePluckRegion(suWaveItem* wave, double hz) {
  int best = 0;
  for (int r = 1; r < 4; ++r)
    if (std::fabs(std::log(kEnginePluckRoots[r] / hz)) < std::fabs(std::log(kEnginePluckRoots[best] / hz)))
      best = r;
  return wave->data.marks.at(best);
}

static suPcmTone* enginePluckTone(suWaveItem* wave, double hz) {
  suPcmGen* gen = new suPcmGen();
  gen->setReferenceWave(wave);
  gen->setRegion(enginePluckRegion(wave, hz));
  return engineTone(gen, {new suEnvPoint(0.0, 1.0, 0.0), new suEnvPoint(1.6, 0.0, -0.3)});
}

// Three seconds of white noise, looped whole: what the drums filter.
static suWaveItem* engineNoiseWave(qoRandom& random) {
  suWaveItem* item = new suWaveItem();
  waveOpContext ctx;
  const int32_t frames = 3 * kEngineRate;
  item->setup(ctx, "noise", kEngineRate);
  item->data.setFormatAndResize(ctx, frames, kEngineRate, 5);
  double* v = reinterpret_cast<double*>(item->data.data);
  for (int32_t i = 0; i < frames; ++i) v[i] = random.next() / 16383.5 - 1.0;
  waveSample* region = item->data.marks.createRange(0, frames);
  if (region) {
    region->loopStart = 0;
    region->looped = 1;
    region->prepareLoop(item->data);
  }
  return item;
}

// A drum of the kit at a spot: noise through band filters (centre, width,
// level), falling to silence over seconds; played at its own pitch.
struct engineDrum {
  int spot;
  int key;  // the General-MIDI key that fill mode 2 sends to the spot
  double seconds;
  double bands[2][3];
};

static const engineDrum kEngineKit[6] = {
    {36, 36, 0.30, {{60.0, 30.0, 1.0}, {120.0, 60.0, 0.5}}},          // kick
    {40, 40, 0.20, {{200.0, 100.0, 0.8}, {1800.0, 1500.0, 0.6}}},     // snare
    {43, 42, 0.07, {{8000.0, 3000.0, 1.0}, {11000.0, 3000.0, 0.7}}},  // closed hat
    {45, 46, 0.45, {{8000.0, 3000.0, 1.0}, {11000.0, 3000.0, 0.7}}},  // open hat
    {48, 49, 1.60, {{5000.0, 4000.0, 1.0}, {9000.0, 5000.0, 0.8}}},   // crash
    {52, 51, 0.90, {{6000.0, 1000.0, 1.0}, {3500.0, 300.0, 0.5}}},    // ride
};

static suPcmTone* engineDrumTone(suWaveItem* noise, const engineDrum& drum) {
  suNoiseGen* gen = new suNoiseGen();
  gen->setReferenceWave(noise);
  gen->setRegion(noise->data.marks.at(0));
  suPartialGroup* group = gen->groups.newGroup();
  for (const double* b : drum.bands) {
    suPartial* p = enginePartial(group, b[0], b[2]);
    p->kind = 2;
    p->setNoiseWidth(b[1]);
  }
  suPcmTone* tone = engineTone(gen, {new suEnvPoint(0.0, 1.0, 0.0), new suEnvPoint(drum.seconds, 0.0, -0.5)});
  tone->fixedPitch = 1;
  return tone;
}

// One instrument: a content with one key map of main key nodes.
class engineInstrument {
public:
  engineInstrument(int kind, qoRandom& random) : recipe(kind) {
    map = content.newKeyMap();
    map->releaseCurve.resetWithBase(recipe == kOrgan || recipe == kStrings ? 0.4 : 0.2);
    suWaveItem* wave = nullptr;
    if (recipe == kPlucked) wave = content.waves.append(enginePluckWave(random));
    if (recipe == kDrums) wave = content.waves.append(engineNoiseWave(random));
    if (recipe == kDrums) {
      for (const engineDrum& drum : kEngineKit) addNode(drum.spot, engineDrumTone(wave, drum));
    } else {
      static const int kOctaves[kRecipes][2] = {{3, 8}, {3, 8}, {3, 8}, {2, 5}, {4, 8}, {0, 0}};
      static const int kSpots[4] = {0, 4, 7, 9};
      for (int octave = kOctaves[recipe][0]; octave < kOctaves[recipe][1]; ++octave)
        for (int s : kSpots) {
          const int key = 12 * octave + s;
          addNode(key, toneFor(key, wave));
        }
    }
    map->setFillMode(keyFillCEGA);
  }

  // The key of a node that baked nothing but silence, else -1; the frames
  // of every baked node are added to *frames.
  int silentNode(int64_t* frames) const {
    int silent = -1;
    for (int key = 0; key < 128; ++key) {
      const suMainKeyNode* node = static_cast<const suMainKeyNode*>(map->notes.at(key));
      if (!node) continue;
      double peak = 0.0;
      for (int i = 0; i < node->baked.count(); ++i) {
        const suSampleKeyNode* baked = static_cast<const suSampleKeyNode*>(node->baked.at(i)->node);
        for (int32_t j = 0; j < baked->samples.count; ++j) peak = std::max(peak, std::fabs(baked->samples.data[j]));
        *frames += baked->samples.count;
      }
      if (!(peak > 0.0) && silent < 0) silent = key;
    }
    return silent;
  }

  // Every drum key the piece plays sounds the node of its spot.
  bool kitMapped() const {
    for (const engineDrum& drum : kEngineKit)
      if (map->nodeAtKey(drum.key) != map->notes.at(drum.spot)) return false;
    return true;
  }

  suPcmTone* toneFor(int key, suWaveItem* wave) const {
    const double hz = engineKeyHz(key);
    switch (recipe) {
      case kPlucked: return enginePluckTone(wave, hz);
      case kOrgan: return engineOrganTone(hz);
      case kStrings: return engineStringsTone(hz);
      case kBass:
        return engineBasicTone(suBasicWaveGen::kSaw, 0,
                               {new suEnvPoint(0.0, 0.0, 0.0), new suEnvPoint(0.005, 1.0, 0.0),
                                new suEnvPoint(0.4, 0.6, -0.3)});
      default:
        return engineBasicTone(suBasicWaveGen::kSquare, 20,
                               {new suEnvPoint(0.0, 0.0, 0.0), new suEnvPoint(0.01, 1.0, 0.0),
                                new suEnvPoint(0.3, 0.7, 0.0)});
    }
  }

  void addNode(int key, suPcmTone* tone) {
    suMainKeyNode* node = new suMainKeyNode();
    node->tones.append(tone);
    node->setPitch(engineKeyHz(key));
    node->finish();
    map->notes.setAt(key, node);
    ++nodes;
  }

  int recipe;
  int nodes = 0;
  suInstContent content;
  suKeyMap* map;
};

// ---- The render

// A sounding note: its tone voice, whether its key is still down, and when
// it started (a note-off releases the oldest held note of its key).
struct engineVoice {
  std::unique_ptr<suToneVoice> voice;
  int key;
  bool held;
  int64_t serial;
};

struct engineChannel {
  engineInstrument* instrument = nullptr;
  std::vector<engineVoice> voices;
  suFilterStage filter;
  double volume = 1.0;
  double pan = 0.5;
  double reverb = 0.0;
  double chorus = 0.0;
};

struct engineResult {
  double wall = 0.0;
  double heldTime = 0.0;       // rendering the voices whose keys are down
  double releaseTime = 0.0;    // rendering the voices after their note-off
  double stageTime = 0.0;      // note starts, the channels' filter stages, pans and sends
  double effectTime = 0.0;     // chorus, reverb and limiter
  int peakVoices = 0;
  double meanVoices = 0.0;
  double meanReleasing = 0.0;  // of them after their note-off
  double peak = 0.0;           // the output's largest magnitude
  double mixPeak = 0.0;        // the mix's before the limiter
  double clip = 0.0;           // the limiter's clip level
  int64_t notes = 0;
  int64_t silentNotes = 0;
  const char* fault = nullptr;
};

// A unit prepared for stereo blocks of the benchmark's length.
static void enginePrepareUnit(suFx& unit) {
  unit.setChannels(2);
  unit.setFormat(kEngineRate, kEngineBlock);
}

class engineRender {
public:
  engineRender(std::vector<std::unique_ptr<engineInstrument>>& instruments, const std::vector<engineEvent>& events)
      : events(events) {
    for (int c = 0; c < kEngineChannels; ++c) {
      const int recipe = c == kEngineDrums ? kDrums : engineRecipeOf(kEnginePrograms[c]);
      for (std::unique_ptr<engineInstrument>& inst : instruments)
        if (inst->recipe == recipe) channels[c].instrument = inst.get();
      // A low cut on every channel and a high cut by the instrument.
      static const double kHighCut[kRecipes] = {9000.0, 7000.0, 6000.0, 2500.0, 8000.0, 16000.0};
      suFilterStage& f = channels[c].filter;
      f.highPassOn = true;
      f.lowPassOn = true;
      f.setHighPassCutoff(recipe == kBass ? 30.0 : 60.0);
      f.setLowPassCutoff(kHighCut[recipe]);
      f.setSampleRate(kEngineRate);
      f.updateGains();
    }
    chorus.resetToDefaults();
    chorus.setWetOnly(true);
    chorus.dryWet = 100.0;
    chorus.delay = 15.0;
    chorus.speed = 0.8;
    chorus.depth = 40.0;
    enginePrepareUnit(chorus);
    reverb.resetToDefaults();
    reverb.setWetOnly(true);
    reverb.dryWet = 100.0;
    enginePrepareUnit(reverb);
    limiter.resetToDefaults();
    limiter.thresholdDb = -3.0;
    limiter.ratio = 0;
    limiter.attackMs = 1.0;
    limiter.releaseMs = 200.0;
    limiter.clipDb = -0.5;
    enginePrepareUnit(limiter);
  }

  // The whole piece; the wall time covers event handling and rendering.
  engineResult run(int seconds) {
    engineResult result;
    std::vector<double> mono(kEngineBlock);
    const int64_t frames = (int64_t)seconds * kEngineRate;
    const int64_t blocks = frames / kEngineBlock;
    size_t next = 0;
    int64_t voiceBlocks = 0;
    int64_t releasingBlocks = 0;
    // Flush-to-zero and denormals-are-zero, as the render thread runs.
    suFloatGuard flush;
    const double start = engineNow();
    for (int64_t b = 0; b < blocks; ++b) {
      const int64_t end = (b + 1) * kEngineBlock;
      double t0 = engineNow();
      while (next < events.size() && events[next].frame < end) handle(events[next++], result);
      double* mix[2] = {limiter.inputs[0], limiter.inputs[1]};
      double* chorusIn[2] = {chorus.inputs[0], chorus.inputs[1]};
      double* reverbIn[2] = {reverb.inputs[0], reverb.inputs[1]};
      for (int c = 0; c < 2; ++c) {
        std::fill(mix[c], mix[c] + kEngineBlock, 0.0);
        std::fill(chorusIn[c], chorusIn[c] + kEngineBlock, 0.0);
        std::fill(reverbIn[c], reverbIn[c] + kEngineBlock, 0.0);
      }
      int sounding = 0;
      for (engineChannel& ch : channels) {
        if (ch.voices.empty()) continue;
        const double t1 = engineNow();
        result.stageTime += t1 - t0;
        std::fill(mono.begin(), mono.end(), 0.0);
        for (engineVoice& ev : ch.voices)
          if (ev.held) ev.voice->renderA(mono.data(), kEngineBlock);
        const double t2 = engineNow();
        result.heldTime += t2 - t1;
        for (engineVoice& ev : ch.voices)
          if (!ev.held) {
            ev.voice->renderB(mono.data(), kEngineBlock);
            ++releasingBlocks;
          }
        t0 = engineNow();
        result.releaseTime += t0 - t2;
        // What sounded in this block; then the finished voices go.
        sounding += (int)ch.voices.size();
        ch.voices.erase(std::remove_if(ch.voices.begin(), ch.voices.end(),
                                       [](const engineVoice& ev) { return !ev.voice->isActive(); }),
                        ch.voices.end());
        ch.filter.processMono(mono.data(), kEngineBlock);
        // Constant-power pan, then the channel's level and sends.
        const double g[2] = {ch.volume * std::cos(0.5 * kEnginePi * ch.pan),
                             ch.volume * std::sin(0.5 * kEnginePi * ch.pan)};
        for (int c = 0; c < 2; ++c)
          for (int i = 0; i < kEngineBlock; ++i) {
            const double x = g[c] * mono[i];
            mix[c][i] += x;
            chorusIn[c][i] += ch.chorus * x;
            reverbIn[c][i] += ch.reverb * x;
          }
      }
      result.peakVoices = std::max(result.peakVoices, sounding);
      voiceBlocks += sounding;
      const double t3 = engineNow();
      result.stageTime += t3 - t0;
      chorus.process();
      reverb.process();
      for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kEngineBlock; ++i) {
          mix[c][i] += chorus.outputs[c][i] + reverb.outputs[c][i];
          result.mixPeak = std::max(result.mixPeak, std::fabs(mix[c][i]));
        }
      limiter.process();
      for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kEngineBlock; ++i) {
          const double y = limiter.outputs[c][i];
          if (std::isnan(y)) result.fault = "a sample is no number";
          if (std::fabs(y) > limiter.core.clipLin) result.fault = "a sample is beyond the clip level";
          result.peak = std::max(result.peak, std::fabs(y));
        }
      result.effectTime += engineNow() - t3;
      if (result.fault) break;
    }
    result.wall = engineNow() - start;
    result.clip = limiter.core.clipLin;
    result.meanVoices = blocks ? (double)voiceBlocks / blocks : 0.0;
    result.meanReleasing = blocks ? (double)releasingBlocks / blocks : 0.0;
    if (!result.fault && result.peak == 0.0) result.fault = "the output is silent";
    if (!result.fault && result.silentNotes) result.fault = "a note found no node";
    return result;
  }

private:
  void handle(const engineEvent& e, engineResult& result) {
    engineChannel& ch = channels[e.status & 15];
    switch (e.status & 0xF0) {
      case 0x90:
      case 0x80:
        // A note-on at velocity 0 is a note-off; drums play their hits out.
        if ((e.status & 0xF0) == 0x90 && e.data2) {
          noteOn(ch, e.data1, e.data2, result);
        } else if (&ch != &channels[kEngineDrums]) {
          engineVoice* oldest = nullptr;
          for (engineVoice& v : ch.voices)
            if (v.held && v.key == e.data1 && (!oldest || v.serial < oldest->serial)) oldest = &v;
          if (oldest) {
            oldest->voice->restart();
            oldest->held = false;
          }
        }
        break;
      case 0xB0: {
        const double x = e.data2 / 127.0;
        if (e.data1 == 7) ch.volume = 0.2 * x * x;
        if (e.data1 == 10) ch.pan = x;
        if (e.data1 == 91) ch.reverb = x;
        if (e.data1 == 93) ch.chorus = x;
        break;
      }
      default: break;  // the program was chosen when the channels were made
    }
  }

  void noteOn(engineChannel& ch, int key, int velocity, engineResult& result) {
    ++result.notes;
    std::unique_ptr<suToneVoice> voice(new suToneVoice());
    voice->sampleRate = kEngineRate;
    voice->rootKey = key;
    voice->referencePitch = engineKeyHz(key);
    voice->gain1 = velocity / 127.0;
    if (!ch.instrument || !ch.instrument->content.layers.offerNote(voice.get())) {
      ++result.silentNotes;
      return;
    }
    voice->prepare();
    ch.voices.push_back(engineVoice{std::move(voice), key, true, result.notes});
  }

  const std::vector<engineEvent>& events;
  engineChannel channels[kEngineChannels];
  suFxChorus chorus;
  suFxReverb reverb;
  suFxLimiter limiter;
};

// The reference: 60 held tone voices on looping sample nodes of a sine
// (a second each, the last half looping), rendered in blocks for seconds
// as the piece's voices are; answers the wall seconds.
static double engineReference(int seconds) {
  std::vector<std::unique_ptr<suSampleKeyNode>> nodes;
  std::vector<std::unique_ptr<suToneVoice>> voices;
  for (int v = 0; v < 60; ++v) {
    std::unique_ptr<suSampleKeyNode> node(new suSampleKeyNode());
    const double hz = 441.0 * (1 + v % 5);
    node->samples.allocate(kEngineRate);
    for (int i = 0; i < kEngineRate; ++i) node->samples.data[i] = 0.25 * std::sin(2.0 * kEnginePi * hz * i / kEngineRate);
    node->setPitch(hz);
    node->loopLength = kEngineRate / 2;
    node->finish();
    std::unique_ptr<suToneVoice> voice(new suToneVoice());
    voice->sampleRate = kEngineRate;
    voice->referencePitch = 220.0 * std::pow(2.0, (v % 24) / 12.0);
    node->prepare(voice.get(), nullptr);
    voice->layers.build();
    voice->prepare();
    nodes.push_back(std::move(node));
    voices.push_back(std::move(voice));
  }
  std::vector<double> mono(kEngineBlock);
  const double start = engineNow();
  for (int64_t b = 0; b < (int64_t)seconds * kEngineRate / kEngineBlock; ++b) {
    std::fill(mono.begin(), mono.end(), 0.0);
    for (std::unique_ptr<suToneVoice>& voice : voices) voice->renderA(mono.data(), kEngineBlock);
  }
  return engineNow() - start;
}

// Composes, bakes and renders; answers the exit code. Everything it makes
// is gone when it returns.
static int engineBench(int seconds, const char* smfPath) {
  std::vector<engineEvent> events;
  engineComposer(events).write(seconds);
  if (smfPath) {
    if (!engineWriteSmf(events, (int64_t)seconds * kEngineRate, smfPath)) {
      std::printf("FAILED: the piece could not be written to %s\n", smfPath);
      return 1;
    }
    std::printf("piece written as a Standard MIDI File: %s\n", smfPath);
  }
  int64_t noteOns = 0;
  for (const engineEvent& e : events) noteOns += (e.status & 0xF0) == 0x90 ? 1 : 0;

  // The instruments the channels' programs need, one per recipe, baked
  // (random phases from the shared generator, seeded).
  qoRandom random(kEngineSeed);
  qoRandom::shared().seed(kEngineSeed);
  std::vector<std::unique_ptr<engineInstrument>> instruments;
  bool used[kRecipes] = {};
  for (int c = 0; c < kEngineChannels; ++c) used[c == kEngineDrums ? kDrums : engineRecipeOf(kEnginePrograms[c])] = true;
  int nodes = 0;
  for (int r = 0; r < kRecipes; ++r)
    if (used[r]) {
      instruments.emplace_back(new engineInstrument(r, random));
      nodes += instruments.back()->nodes;
    }
  for (std::unique_ptr<engineInstrument>& inst : instruments) {
    if (inst->recipe == kDrums && !inst->kitMapped()) {
      std::printf("FAILED: a drum key does not sound its spot's node\n");
      return 1;
    }
  }
  const double bakeStart = engineNow();
  for (std::unique_ptr<engineInstrument>& inst : instruments) {
    if (!inst->content.bakeAll(nullptr)) {
      std::printf("FAILED: the %s instrument did not bake\n", kEngineRecipeNames[inst->recipe]);
      return 1;
    }
  }
  const double bake = engineNow() - bakeStart;
  int64_t bakedFrames = 0;
  for (std::unique_ptr<engineInstrument>& inst : instruments) {
    const int key = inst->silentNode(&bakedFrames);
    if (key >= 0) {
      std::printf("FAILED: the %s node at key %d baked silence\n", kEngineRecipeNames[inst->recipe], key);
      return 1;
    }
  }
  const int32_t blocks = suSampleBlock::liveCount();

  engineResult best;
  double reference = -1.0;
  const int referenceSeconds = std::min(seconds, 20);
  for (int r = 0; r < kEngineRuns; ++r) {
    const double t = engineReference(referenceSeconds);
    if (reference < 0.0 || t < reference) reference = t;
    engineRender render(instruments, events);
    const engineResult result = render.run(seconds);
    if (result.fault) {
      std::printf("FAILED: %s\n", result.fault);
      return 1;
    }
    if (r == 0 || result.wall < best.wall) best = result;
  }
  std::printf("Generated piece: %d s, 16 channels, %lld notes; %d main key nodes in %d instruments\n", seconds,
              (long long)noteOns, nodes, (int)instruments.size());
  std::printf("bake %.3f s into %d sample blocks of %.1f MB\n", bake, (int)blocks, bakedFrames * 8.0 / 1e6);
  std::printf("audio %d s, wall %.3f s (best of %d): %.1f x real time, %.4f of real time"
              " (goal: at least 20 x on one core)\n",
              seconds, best.wall, kEngineRuns, seconds / best.wall, best.wall / seconds);
  std::printf("of which held voices %.3f s, releasing voices %.3f s, note starts, channel stages and sends %.3f s,"
              " chorus, reverb and limiter %.3f s\n",
              best.heldTime, best.releaseTime, best.stageTime, best.effectTime);
  const int64_t frames = (int64_t)seconds * kEngineRate / kEngineBlock * kEngineBlock;
  const int64_t referenceFrames = (int64_t)referenceSeconds * kEngineRate / kEngineBlock * kEngineBlock;
  const double held = best.meanVoices - best.meanReleasing;
  const double perHeld = held > 0.0 ? 1e9 * best.heldTime / (held * frames) : 0.0;
  const double perReleasing = best.meanReleasing > 0.0 ? 1e9 * best.releaseTime / (best.meanReleasing * frames) : 0.0;
  const double perReference = 1e9 * reference / (60.0 * referenceFrames);
  std::printf("per voice and frame: held %.1f ns, releasing %.1f ns; reference (60 held voices on looping sine"
              " nodes, %d s) %.1f ns\n",
              perHeld, perReleasing, referenceSeconds, perReference);
  std::printf("voices: peak %d, mean %.1f (%.1f of them releasing); mix peak %.2f, output peak %.3f (clip %.3f)\n", best.peakVoices,
              best.meanVoices, best.meanReleasing, best.mixPeak, best.peak, best.clip);
  return 0;
}

int main(int argc, char** argv) {
  int seconds = kEngineSeconds;
  if (argc > 1) seconds = std::max(1, std::min(kEngineSeconds, std::atoi(argv[1])));
  const int code = engineBench(seconds, argc > 2 ? argv[2] : nullptr);
  // Every baked block goes with its node and its last voice.
  const int32_t alive = suSampleBlock::liveCount();
  if (alive != 0) {
    std::printf("FAILED: %d sample blocks outlived their nodes and voices\n", (int)alive);
    return 1;
  }
  return code;
}
