// Baking a main key node: which tones go into which sampled node, how long
// each node is and where it loops, the gain each tone renders with, and
// that voices started from a baked node keep its samples when the node
// bakes again.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "suBakeProgress.h"
#include "suEnvelope.h"
#include "suMainKeyNode.h"
#include "suPcmTone.h"
#include "suSampleBlock.h"
#include "suSampleKeyNode.h"
#include "suToneGroup.h"
#include "suToneVoice.h"
#include "suWaveGen.h"
#include "suWaveformVoice.h"

namespace {

const double kBakePi = 3.14159265358979323846;

// A tone whose queries answer what the test sets and whose render adds a
// constant level (or a sine at sineHz) times the gain it is given, so the
// node's arithmetic shows in the baked samples.
class ScriptTone : public suPcmTone {
public:
  bool sustained = false;
  bool oneShot = false;
  bool formantsOn = false;
  bool setsCollect = false;
  double dur = 0.0, u = 0.0, v = 0.0, loopStart = 0.0, loopLen = 0.0;
  int32_t framesOfLoop = 0;
  int units = 1;
  double level = 0.0;
  double sineHz = 0.0;
  // What the node handed over.
  int renders = 0;
  int frames = -1;
  double gainGiven = 0.0, rateGiven = 0.0, pitchGiven = 0.0, durationGiven = 0.0, scaleGiven = 0.0;
  double preparedPitch = 0.0, preparedRate = 0.0;
  int activated = -1;
  int notices = 0;

  bool isSustained() const override { return sustained; }
  bool isOneShot() const override { return oneShot; }
  bool hasEnabledFormants() const override { return formantsOn; }
  double duration() const override { return dur; }
  double spanU() const override { return u; }
  double spanV() const override { return v; }
  double loopStartTime() const override { return loopStart; }
  double loopLength() const override { return loopLen; }
  int workUnits() const override { return units; }
  bool setDuration(double x) override {
    scaleGiven = x;
    return true;
  }
  bool activate(bool flag) override {
    activated = flag ? 1 : 0;
    return true;
  }
  bool prepareRender(suBakeProgress*, double p, double rate) override {
    preparedPitch = p;
    preparedRate = rate;
    loopFrames = framesOfLoop;
    return true;
  }
  bool renderAdd(suBakeProgress*, double* samples, int n, double rate, double p, double d, double gain) override {
    ++renders;
    frames = n;
    gainGiven = gain;
    rateGiven = rate;
    pitchGiven = p;
    durationGiven = d;
    for (int i = 0; i < n; ++i) {
      const double x = sineHz > 0.0 ? std::sin(2.0 * kBakePi * sineHz * i / rate) : level;
      samples[i] += gain * x;
    }
    collect = setsCollect ? 1 : 0;
    return true;
  }
  bool waveChanged(const suWaveItem*) override { return ++notices > 0; }
  bool dropWave(const suWaveItem*) override { return ++notices > 0; }
  bool validateWaves(const suWaveList*) override { return ++notices > 0; }
  bool dropRegion(const waveSample*) override { return ++notices > 0; }
};

ScriptTone* addTone(suMainKeyNode& node, double level, suToneGroup* group = nullptr) {
  ScriptTone* tone = new ScriptTone();
  tone->level = level;
  tone->dur = 0.5;
  tone->toneGroup = group;
  node.tones.append(tone);
  return tone;
}

suToneGroup* addGroup(suMainKeyNode& node, const char* name) {
  suToneGroup* group = new suToneGroup();
  group->name = name;
  return node.toneGroups.append(group);
}

suSampleKeyNode* bakedAt(const suMainKeyNode& node, int i) {
  const suKeyNodePair* pair = node.baked.at(i);
  return pair ? dynamic_cast<suSampleKeyNode*>(pair->node) : nullptr;
}

// A node at 440 Hz sampled at 1000 Hz: a second is 1000 frames.
void slowNode(suMainKeyNode& node) {
  node.sampleRate = 1000.0;
  node.setPitch(440.0);
}

class MainBakeTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(0, suSampleBlock::liveCount()); }
  void TearDown() override { EXPECT_EQ(0, suSampleBlock::liveCount()); }
};

}  // namespace

// The length and loop of one baked node from its tones' queries: one-shot
// tones end at the smaller of span and duration, others at the larger;
// only sustaining tones loop, over their longest loop, and a tone whose
// release is extended by formants moves the loop 2.0 s later.
TEST_F(MainBakeTest, lengthAndLoopFollowTheTonesQueries) {
  const struct Case {
    const char* name;
    bool oneShot, sustained, formants;
    double dur, u, v, loopStart, loopLen;
    int32_t frames, loopStartFrame, loopLength;
  } cases[] = {
      {"one-shot, span beyond duration", true, false, false, 0.5, 0.0, 0.8, 0.0, 0.0, 500, 500, 0},
      {"one-shot, span within duration", true, false, false, 0.5, 0.0, 0.3, 0.0, 0.0, 300, 300, 0},
      {"neither, duration longer", false, false, false, 0.5, 0.0, 0.3, 0.0, 0.0, 500, 500, 0},
      {"neither, span longer", false, false, false, 0.5, 0.0, 0.7, 0.0, 0.0, 700, 700, 0},
      {"span counts the loop start past U", true, false, false, 1.0, 0.1, 0.2, 0.4, 0.0, 500, 500, 0},
      {"loop start before U adds nothing", true, false, false, 1.0, 0.3, 0.2, 0.1, 0.0, 200, 200, 0},
      {"sustained loops over T3 after the longer", false, true, false, 0.5, 0.0, 0.3, 0.0, 0.25, 750, 500, 250},
      {"sustained with extended release", false, true, true, 0.5, 0.0, 0.3, 0.0, 0.25, 2750, 2500, 250},
      {"formants without sustain extend nothing", false, false, true, 0.5, 0.0, 0.3, 0.0, 0.25, 500, 500, 0},
      {"one-shot and sustained: span, no loop", true, true, false, 0.5, 0.0, 0.8, 0.0, 0.25, 800, 800, 0},
      {"nothing to play", false, false, false, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    suMainKeyNode node;
    slowNode(node);
    ScriptTone* tone = addTone(node, 0.25);
    tone->oneShot = c.oneShot;
    tone->sustained = c.sustained;
    tone->formantsOn = c.formants;
    tone->dur = c.dur;
    tone->u = c.u;
    tone->v = c.v;
    tone->loopStart = c.loopStart;
    tone->loopLen = c.loopLen;
    EXPECT_TRUE(node.bake(nullptr)) << c.name;
    ASSERT_EQ(1, node.baked.count()) << c.name;
    suSampleKeyNode* baked = bakedAt(node, 0);
    ASSERT_TRUE(baked) << c.name;
    EXPECT_EQ(c.frames, baked->samples.count) << c.name;
    EXPECT_EQ(c.loopStartFrame, baked->loopStart) << c.name;
    EXPECT_EQ(c.loopLength, baked->loopLength) << c.name;
    EXPECT_EQ(c.frames, node.length()) << c.name;
    EXPECT_EQ(c.frames, tone->frames) << c.name;
    EXPECT_EQ(1.0, tone->scaleGiven) << c.name;
    EXPECT_EQ(1.0, tone->durationGiven) << c.name;
    EXPECT_EQ(440.0, tone->pitchGiven) << c.name;
    EXPECT_EQ(1000.0, tone->rateGiven) << c.name;
    EXPECT_EQ(440.0, baked->pitch) << c.name;
    EXPECT_EQ(1000.0, baked->sampleRate) << c.name;
    EXPECT_TRUE(baked->ownPitchRule) << c.name;
    for (int32_t i = 0; i < baked->samples.count; ++i) ASSERT_EQ(0.25, baked->samples.data[i]) << c.name << i;
  }
}

// Every tone goes to the node of its group, pitch rule and sustain: plain,
// fixed and sustained tones of one group bake apart; no group first, then
// the groups in list order, each node keyed by its group's shape curve.
TEST_F(MainBakeTest, tonesBakeIntoOneNodePerGroupRuleAndSustain) {
  suMainKeyNode node;
  slowNode(node);
  suToneGroup* x = addGroup(node, "X");
  suToneGroup* y = addGroup(node, "Y");
  addTone(node, 0.5, y);
  addTone(node, 0.25, x);
  addTone(node, 0.125, nullptr);
  addTone(node, 0.0625, nullptr)->fixedPitch = 1;
  ScriptTone* held = addTone(node, 0.03125, nullptr);
  held->sustained = true;
  held->fixedPitch = 1;
  addTone(node, 0.015625, nullptr);  // a second plain tone joins the first

  EXPECT_TRUE(node.bake(nullptr));
  const struct {
    const waveCurve* key;
    double value;
    bool fixed;
  } expected[] = {
      {nullptr, 0.125 + 0.015625, false}, {nullptr, 0.0625, true}, {nullptr, 0.03125, true},
      {&x->curve, 0.25 / 1.0, false},     {&y->curve, 0.5, false},
  };
  ASSERT_EQ(5, node.baked.count());
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(expected[i].key, node.baked.at(i)->layerRef) << i;
    suSampleKeyNode* baked = bakedAt(node, i);
    ASSERT_TRUE(baked && baked->samples.count > 0) << i;
    EXPECT_DOUBLE_EQ(expected[i].value, baked->samples.data[0]) << i;
    EXPECT_EQ(expected[i].fixed, baked->fixedPitch) << i;
    EXPECT_TRUE(baked->ownPitchRule) << i;
  }
  EXPECT_EQ(0, node.toneGroups.indexOfKey(node.baked.at(3)->layerRef));
}

// The cases of one tone without group and one in group X, and of a tone
// that is disabled or whose group is disabled: those bake nothing, count
// no work, and are told they are not active.
TEST_F(MainBakeTest, disabledTonesAndGroupsBakeNothingAndCountNoWork) {
  const struct Case {
    const char* name;
    bool toneInX, toneEnabled, groupEnabled, otherTone;
    int bakedCount;
    int32_t size;
  } cases[] = {
      {"one tone, disabled", false, false, true, false, 0, 0},
      {"grouped and ungrouped tone", true, true, true, true, 2, 3 + 5},
      {"group disabled", true, true, false, true, 1, 5},
      {"group disabled, its tone alone", true, true, false, false, 0, 0},
      {"tone in group disabled", true, false, true, true, 1, 5},
  };
  for (const Case& c : cases) {
    suMainKeyNode node;
    slowNode(node);
    suToneGroup* x = addGroup(node, "X");
    x->enabled = c.groupEnabled ? 1 : 0;
    ScriptTone* tone = addTone(node, 0.5, c.toneInX ? x : nullptr);
    tone->enabled = c.toneEnabled ? 1 : 0;
    tone->units = 3;
    ScriptTone* other = nullptr;
    if (c.otherTone) {
      other = addTone(node, 0.25, nullptr);
      other->units = 5;
    }
    EXPECT_EQ(c.size, node.size()) << c.name;
    suBakeProgress progress;
    EXPECT_TRUE(node.bakeIfNeeded(&progress)) << c.name;
    EXPECT_EQ(c.size, progress.total) << c.name;
    EXPECT_EQ(c.bakedCount, node.baked.count()) << c.name;
    const bool toneBaked = c.toneEnabled && c.groupEnabled;
    EXPECT_EQ(toneBaked ? 1 : 0, tone->renders) << c.name;
    // bakeIfNeeded activates every tone, the bake sends disabled ones false.
    EXPECT_EQ(c.toneEnabled ? 1 : 0, tone->activated) << c.name;
    if (other) {
      EXPECT_EQ(1, other->renders) << c.name;
    }
    if (c.bakedCount == 0) {
      EXPECT_EQ(0, node.length()) << c.name;
      suToneVoice request;
      EXPECT_TRUE(node.prepare(&request, nullptr)) << c.name;
      EXPECT_TRUE(request.layers.all.empty()) << c.name;
    }
    if (toneBaked && c.toneInX) {
      EXPECT_EQ(&x->curve, node.baked.at(c.otherTone ? 1 : 0)->layerRef) << c.name;
    }
  }
}

// A group's gain is shared out between its tones; each tone renders with
// its own gain factor times that share.
TEST_F(MainBakeTest, groupGainIsSharedBetweenItsTones) {
  const struct Case {
    double groupGain;
    int members;
    double toneGain;
    double scale;
  } cases[] = {
      {0.0, 3, 0.0, 1.0 / 3.0},
      {0.5, 2, 0.0, std::sqrt(20.0) / 2.0},
      {-1.0, 1, 0.5, 1.0 / 20.0},
      {0.0, 1, -0.5, 1.0},
  };
  for (const Case& c : cases) {
    suMainKeyNode node;
    slowNode(node);
    suToneGroup* group = addGroup(node, "G");
    group->gain = c.groupGain;
    std::vector<ScriptTone*> members;
    for (int i = 0; i < c.members; ++i) {
      members.push_back(addTone(node, 1.0, group));
      members.back()->setGain(c.toneGain);
    }
    addTone(node, 1.0, nullptr)->setGain(c.toneGain);
    EXPECT_NEAR(c.scale, node.groupGainScale(group), 1e-15) << c.groupGain;
    EXPECT_EQ(1.0, node.groupGainScale(nullptr));
    ASSERT_TRUE(node.bake(nullptr));
    const double factor = std::pow(20.0, c.toneGain);
    for (ScriptTone* tone : members) EXPECT_NEAR(factor * c.scale, tone->gainGiven, 1e-15) << c.groupGain;
    EXPECT_NEAR(factor, static_cast<ScriptTone*>(node.tones.at(c.members))->gainGiven, 1e-15);
    // Together the members sound at the group's own gain factor.
    suSampleKeyNode* baked = bakedAt(node, 1);
    ASSERT_TRUE(baked);
    EXPECT_NEAR(factor * std::pow(20.0, c.groupGain), baked->samples.data[0], 1e-12) << c.groupGain;
  }
  // A group without tones keeps its factor undivided.
  suMainKeyNode empty;
  suToneGroup* lone = addGroup(empty, "lone");
  lone->gain = 0.5;
  EXPECT_DOUBLE_EQ(std::sqrt(20.0), empty.groupGainScale(lone));
}

// Sustaining tones bake one node per loop length, longest loop first; a
// run of equal loops takes the pitch rule of its last tone.
TEST_F(MainBakeTest, sustainedTonesBakeOneNodePerLoopLength) {
  suMainKeyNode node;
  slowNode(node);
  const struct {
    int32_t loopFrames;
    uint8_t fixed;
    double level;
  } tones[] = {{100, 1, 0.5}, {300, 0, 0.25}, {100, 0, 0.125}, {200, 1, 0.0625}};
  for (const auto& t : tones) {
    ScriptTone* tone = addTone(node, t.level);
    tone->sustained = true;
    tone->framesOfLoop = t.loopFrames;
    tone->loopLen = t.loopFrames / 1000.0;
    tone->fixedPitch = t.fixed;
  }
  EXPECT_TRUE(node.bake(nullptr));
  const struct {
    int32_t loopLength;
    double value;
    bool fixed;
  } expected[] = {{300, 0.25, false}, {200, 0.0625, true}, {100, 0.5 + 0.125, false}};
  ASSERT_EQ(3, node.baked.count());
  for (int i = 0; i < 3; ++i) {
    suSampleKeyNode* baked = bakedAt(node, i);
    ASSERT_TRUE(baked);
    EXPECT_EQ(expected[i].loopLength, baked->loopLength) << i;
    EXPECT_EQ(500 + expected[i].loopLength, baked->samples.count) << i;
    EXPECT_EQ(500, baked->loopStart) << i;
    EXPECT_DOUBLE_EQ(expected[i].value, baked->samples.data[0]) << i;
    EXPECT_EQ(expected[i].fixed, baked->fixedPitch) << i;
  }
}

// The node's collect flag says whether some rendered tone clipped; each
// bake starts it afresh. Every enabled tone is prepared at the node's
// pitch and rate first.
TEST_F(MainBakeTest, collectFlagFollowsTheLastBake) {
  suMainKeyNode node;
  slowNode(node);
  ScriptTone* loud = addTone(node, 2.0);
  loud->setsCollect = true;
  ScriptTone* off = addTone(node, 0.5);
  off->enabled = 0;
  EXPECT_TRUE(node.bake(nullptr));
  EXPECT_TRUE(node.collectFlag);
  EXPECT_EQ(440.0, loud->preparedPitch);
  EXPECT_EQ(1000.0, loud->preparedRate);
  EXPECT_EQ(0.0, off->preparedRate);
  EXPECT_EQ(0, off->activated);
  loud->setsCollect = false;
  EXPECT_TRUE(node.bake(nullptr));
  EXPECT_FALSE(node.collectFlag);
  EXPECT_EQ(1, node.baked.count());
}

// A progress receiver that already has a total keeps it.
TEST_F(MainBakeTest, progressTotalIsSetOnlyOnce) {
  suMainKeyNode node;
  addTone(node, 0.5)->units = 4;
  suBakeProgress progress;
  progress.total = 9;
  EXPECT_TRUE(node.bake(&progress));
  EXPECT_EQ(9, progress.total);
  progress.total = 0;
  EXPECT_TRUE(node.bake(&progress));
  EXPECT_EQ(4, progress.total);
}

// Durations that would need more frames than anyone designs (a damaged
// file) are refused, not wrapped into a negative count.
TEST_F(MainBakeTest, absurdLengthsAreRefused) {
  const double durations[] = {1e9, std::numeric_limits<double>::infinity()};
  for (double d : durations) {
    suMainKeyNode node;
    ScriptTone* tone = addTone(node, 0.5);
    tone->dur = d;
    EXPECT_FALSE(node.bake(nullptr)) << d;
    EXPECT_EQ(0, node.baked.count()) << d;
    EXPECT_EQ(0, tone->renders) << d;
  }
  // A NaN length is none at all.
  suMainKeyNode node;
  addTone(node, 0.5)->dur = std::nan("");
  EXPECT_TRUE(node.bake(nullptr));
  ASSERT_EQ(1, node.baked.count());
  EXPECT_EQ(0, node.length());
}

// ---- Real tones: the baked block is what the tones render ----

namespace {

const double kRealRate = 44100.0;

// A generator whose 100-frame source holds value, looped whole; rendered.
suWaveGen* constGen(double value, int32_t ms) {
  suWaveGen* gen = new suWaveGen();
  gen->source.allocate(100);
  for (int i = 0; i < 100; ++i) gen->source.data[i] = value * (1.0 + 0.01 * i);
  gen->source.sampleRate = kRealRate;
  gen->source.loopMode = 1;
  gen->source.loopStart = 0;
  gen->source.loopLength = 100;
  gen->timeMs = ms;
  gen->dirty = 0;
  return gen;
}

// Two generators, a start delay and an envelope that falls to silence at
// endSeconds: a tone that does not sustain.
suPcmTone* realTone(double value, double delay, double endSeconds, double gain) {
  suPcmTone* tone = new suPcmTone();
  tone->generators.append(constGen(value, 0));
  tone->generators.append(constGen(-value * 0.5, 50));
  tone->setStartDelay(delay);
  tone->setGain(gain);
  tone->envelope.clear();
  tone->envelope.append(new suEnvPoint(0.0, 1.0, 0.0));
  tone->envelope.append(new suEnvPoint(endSeconds, 0.0, 0.3));
  return tone;
}

}  // namespace

TEST_F(MainBakeTest, bakedSamplesAreTheSumOfTheTonesRenders) {
  suMainKeyNode node;
  node.sampleRate = kRealRate;
  node.setPitch(440.0);
  suToneGroup* group = addGroup(node, "G");
  group->gain = 0.25;
  node.tones.append(realTone(0.3, 0.01, 0.2, 0.0))->toneGroup = group;
  node.tones.append(realTone(0.2, 0.0, 0.3, -0.3))->toneGroup = group;
  ASSERT_TRUE(node.bakeIfNeeded(nullptr));
  ASSERT_EQ(1, node.baked.count());
  suSampleKeyNode* baked = bakedAt(node, 0);
  ASSERT_TRUE(baked);
  const int32_t frames = baked->samples.count;
  EXPECT_EQ(static_cast<int32_t>(0.3 * kRealRate + 0.5), frames);
  EXPECT_EQ(0, baked->loopLength);

  // Each tone alone, rendered at the node's pitch and rate with its gain
  // factor times the group's share.
  std::vector<double> sum(static_cast<size_t>(frames), 0.0);
  const double share = node.groupGainScale(group);
  for (int i = 0; i < node.tones.count(); ++i) {
    suPcmTone* tone = node.tones.at(i);
    tone->setDuration(1.0);
    ASSERT_TRUE(tone->prepareRender(nullptr, 440.0, kRealRate));
    ASSERT_TRUE(tone->renderAdd(nullptr, sum.data(), frames, kRealRate, 440.0, 1.0, tone->gainFactor() * share));
  }
  double peak = 0.0;
  for (int32_t i = 0; i < frames; ++i) {
    ASSERT_NEAR(sum[static_cast<size_t>(i)], baked->samples.data[i], 1e-12) << i;
    peak = std::max(peak, std::fabs(sum[static_cast<size_t>(i)]));
  }
  EXPECT_GT(peak, 0.1);
}

// ---- Voices of the baked node ----

namespace {

// A node at 441 Hz, 44.1 kHz, one second of a 441 Hz sine from a tone.
void sineNode(suMainKeyNode& node, bool fixed) {
  node.sampleRate = 44100.0;
  node.setPitch(441.0);
  ScriptTone* tone = addTone(node, 0.0);
  tone->sineHz = 441.0;
  tone->dur = 1.0;
  tone->fixedPitch = fixed ? 1 : 0;
}

int crossingsOf(suToneVoice& request, int samples) {
  std::vector<double> out(static_cast<size_t>(samples), 0.0);
  for (int at = 0; at < samples; at += 441) request.renderA(out.data() + at, 441);
  int n = 0;
  for (size_t i = 1; i < out.size(); ++i) {
    if ((out[i - 1] < 0.0) != (out[i] < 0.0)) ++n;
  }
  return n;
}

}  // namespace

TEST_F(MainBakeTest, voicesSoundAtTheRequestedPitch) {
  const struct Case {
    double requested;
    bool fixed;
    int crossings;  // in half a second
  } cases[] = {{882.0, false, 882}, {441.0, false, 441}, {220.5, false, 220}, {882.0, true, 441}};
  for (const Case& c : cases) {
    suMainKeyNode node;
    sineNode(node, c.fixed);
    ASSERT_TRUE(node.bake(nullptr));
    suToneVoice request;
    request.sampleRate = 44100.0;
    request.referencePitch = c.requested;
    ASSERT_TRUE(node.prepare(&request, nullptr));
    ASSERT_EQ(1u, request.layers.all.size());
    suWaveformVoice* voice = dynamic_cast<suWaveformVoice*>(request.layers.all[0]);
    ASSERT_TRUE(voice);
    EXPECT_NEAR(c.fixed ? 1.0 : c.requested / 441.0, voice->ratio, 1e-12) << c.requested;
    request.layers.build();
    request.prepare();
    EXPECT_NEAR(c.crossings, crossingsOf(request, 22050), 2) << c.requested << c.fixed;
  }
}

// Baking again while a note sounds (the tone editor does): the note plays
// on to the end of the samples it started with; the old block goes with
// the note's voice and the node's new block with the node.
TEST_F(MainBakeTest, rebakingWhileAVoiceSoundsLetsItFinishOnTheOldBlock) {
  std::unique_ptr<suMainKeyNode> node(new suMainKeyNode());
  node->sampleRate = 44100.0;
  node->setPitch(441.0);
  ScriptTone* tone = addTone(*node, 0.25);
  tone->dur = 0.1;  // 4410 frames, no loop
  ASSERT_TRUE(node->bake(nullptr));
  EXPECT_EQ(1, suSampleBlock::liveCount());

  std::unique_ptr<suToneVoice> request(new suToneVoice());
  request->sampleRate = 44100.0;
  request->referencePitch = 441.0;
  ASSERT_TRUE(node->prepare(request.get(), nullptr));
  request->layers.build();
  request->prepare();
  std::vector<double> head(441, 0.0);
  ASSERT_TRUE(request->renderA(head.data(), 441));
  EXPECT_DOUBLE_EQ(0.25, head[100]);

  // The tone changes and the node bakes again under the sounding note.
  tone->level = 0.5;
  tone->dur = 0.2;
  ASSERT_TRUE(node->bake(nullptr));
  EXPECT_EQ(2, suSampleBlock::liveCount());
  EXPECT_DOUBLE_EQ(0.5, bakedAt(*node, 0)->samples.data[0]);

  // The rest of the note: still the old samples, ending where they end.
  std::vector<double> rest(8820, 0.0);
  for (int at = 0; at < 8820; at += 441) request->renderA(rest.data() + at, 441);
  for (int i = 0; i < 3900; ++i) ASSERT_DOUBLE_EQ(0.25, rest[static_cast<size_t>(i)]) << i;
  for (size_t i = 4410; i < rest.size(); ++i) ASSERT_EQ(0.0, rest[i]) << i;

  // A new note from the node reads the new block.
  suToneVoice second;
  second.sampleRate = 44100.0;
  second.referencePitch = 441.0;
  ASSERT_TRUE(node->prepare(&second, nullptr));
  second.layers.build();
  second.prepare();
  std::vector<double> fresh(441, 0.0);
  second.renderA(fresh.data(), 441);
  EXPECT_DOUBLE_EQ(0.5, fresh[100]);

  request.reset();
  EXPECT_EQ(1, suSampleBlock::liveCount());
  second.layers.clear();
  node.reset();
  EXPECT_EQ(0, suSampleBlock::liveCount());
}

// The node going away altogether while its note sounds leaves the note
// its samples too.
TEST_F(MainBakeTest, deletingTheNodeLeavesTheSoundingNoteItsSamples) {
  std::unique_ptr<suMainKeyNode> node(new suMainKeyNode());
  node->sampleRate = 44100.0;
  node->setPitch(441.0);
  addTone(*node, 0.125)->dur = 0.05;
  ASSERT_TRUE(node->bake(nullptr));
  suToneVoice request;
  request.sampleRate = 44100.0;
  request.referencePitch = 441.0;
  ASSERT_TRUE(node->prepare(&request, nullptr));
  request.layers.build();
  request.prepare();
  node.reset();
  EXPECT_EQ(1, suSampleBlock::liveCount());
  std::vector<double> out(441, 0.0);
  ASSERT_TRUE(request.renderA(out.data(), 441));
  for (double x : out) ASSERT_DOUBLE_EQ(0.125, x);
  request.layers.clear();
  EXPECT_EQ(0, suSampleBlock::liveCount());
}

// The wave and region notices reach every tone, enabled or not.
TEST_F(MainBakeTest, waveNoticesReachEveryTone) {
  suMainKeyNode node;
  ScriptTone* a = addTone(node, 0.0);
  ScriptTone* b = addTone(node, 0.0);
  b->enabled = 0;
  EXPECT_TRUE(node.waveChanged(nullptr));
  EXPECT_TRUE(node.dropWave(nullptr));
  EXPECT_TRUE(node.validateWaves(nullptr));
  EXPECT_TRUE(node.dropRegion(nullptr));
  EXPECT_EQ(4, a->notices);
  EXPECT_EQ(4, b->notices);
}

// Deleting a tone group: its tones go without a group and the baked node
// keyed by its curve loses the key but keeps its samples, so no note
// started before the next bake reads the freed curve; other groups' nodes
// keep theirs. A position without a group deletes nothing.
TEST_F(MainBakeTest, deletingAGroupClearsItsTonesAndBakedKeysFirst) {
  const struct Case {
    int index;
    bool deleted;
    std::vector<const char*> groupsAfter;
    // Keys after, by the baked node's group name before; "" for none.
    std::vector<const char*> keysAfter;
  } cases[] = {
      {0, true, {"Y", "Z"}, {"", "", "Y"}},
      {1, true, {"X", "Z"}, {"", "X", ""}},
      {2, true, {"X", "Y"}, {"", "X", "Y"}},  // disabled: it had no node
      {3, false, {"X", "Y", "Z"}, {"", "X", "Y"}},
      {-1, false, {"X", "Y", "Z"}, {"", "X", "Y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    suMainKeyNode node;
    slowNode(node);
    suToneGroup* groups[] = {addGroup(node, "X"), addGroup(node, "Y"), addGroup(node, "Z")};
    groups[2]->enabled = 0;
    ScriptTone* members[] = {addTone(node, 0.5, groups[0]), addTone(node, 0.25, groups[1]),
                             addTone(node, 0.125, groups[2])};
    addTone(node, 0.0625, nullptr);
    ASSERT_TRUE(node.bake(nullptr));
    ASSERT_EQ(3, node.baked.count());
    const waveCurve* doomed = c.deleted ? &groups[c.index]->curve : nullptr;

    EXPECT_EQ(c.deleted, node.deleteGroupAt(c.index));
    std::vector<std::string> names;
    for (int i = 0; i < node.toneGroups.count(); ++i) names.push_back(node.toneGroups.at(i)->name.text());
    EXPECT_EQ(std::vector<std::string>(c.groupsAfter.begin(), c.groupsAfter.end()), names);
    for (int t = 0; t < 3; ++t) {
      const bool lost = c.deleted && t == c.index;
      if (lost) {
        EXPECT_EQ(nullptr, members[t]->toneGroup) << t;
      } else {
        EXPECT_EQ(groups[t], members[t]->toneGroup) << t;
      }
    }
    const double firstSamples[] = {0.0625, 0.5, 0.25};
    for (int i = 0; i < 3; ++i) {
      const waveCurve* key = node.baked.at(i)->layerRef;
      const int at = node.toneGroups.indexOfKey(key);
      EXPECT_EQ(std::string(c.keysAfter[static_cast<size_t>(i)]), at >= 0 ? node.toneGroups.at(at)->name.text() : "")
          << i;
      if (key) { EXPECT_GE(at, 0) << "baked node " << i << " keyed by no group of the node"; }
      ASSERT_TRUE(bakedAt(node, i));
      EXPECT_DOUBLE_EQ(firstSamples[i], bakedAt(node, i)->samples.data[0]) << i;
    }
    suToneVoice note;
    note.sampleRate = 1000.0;
    note.referencePitch = 440.0;
    ASSERT_TRUE(node.prepare(&note, nullptr));
    ASSERT_EQ(3u, note.layers.all.size());
    for (suBlockVoice* voice : note.layers.all) {
      if (doomed) { EXPECT_NE(doomed, voice->layerRef); }
    }
    note.layers.clear();
  }
}
