/*
 * Checks a voice that mixes several sample layers, by building the layers by hand, rendering
 * blocks and comparing samples and state with values worked out separately. A test sets parameters
 * on the voice, calls prepare() where it needs a started note, adds layers through startLayer(),
 * and then calls layers.build(), which makes them playable. The layers borrow the LFO and ramps
 * from the voice, so these must be enabled before a layer is started. Live layers are counted
 * throughout, which lets the fixture confirm after each test that the layer set has deleted what
 * it was given.
 */
#include "suToneVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "suCountedTestUtil.h"
#include "suVariationParams.h"
#include "suWaveformVoice.h"
#include "waveCurve.h"

namespace {

const double kTonePi = 3.14159265358979323846;

// Counted, so every test can show the set deleted its layers.
class suCountedLayer : public suWaveformVoice, public suLiveCount<suCountedLayer> {};

// What a sample key node does for a note, by hand: set-up from the request,
// the request's sources, the node's block, release and gains.
suWaveformVoice* startLayer(suToneVoice& note, const std::vector<double>& block, int loop, double nodePitch,
                            const waveCurve* layerRef = nullptr, bool fixed = false) {
  // Ownership passes to note.layers at addLayer() below. The returned pointer is only borrowed and
  // stays usable until the set is cleared or its voice destroyed.
  suCountedLayer* v = new suCountedLayer;
  v->setup(note.referencePitch, nodePitch, note.sampleRate, 44100.0, 1.0, fixed, note.smoothing != 0);
  v->position = 0.0;
  v->finished = false;
  v->owner = &note;
  v->layerRef = layerRef;
  // A layer without a waveCurve counts as kind 0 and gets no kind ramp.
  v->layerKind = layerRef ? layerRef->controller : 0;
  // These pointers are fetched once, here. A ramp or LFO switched on after this call would not
  // reach the layer, because the active lookups return null for a ramp that is still disabled.
  v->lfo = note.activeLfo();
  v->mainRamp = note.activeMainRamp();
  v->kindRamp = layerRef ? note.rampForKind(layerRef->controller) : nullptr;
  v->setData(block.data(), static_cast<int32_t>(block.size()), loop);
  // The release is measured in source frames, so the ratio left by setup() has to be known first.
  // At ratio 2, a release of one second spans 88200 source frames.
  v->releaseLength = note.releaseTime * v->ratio * 44100.0;
  v->releaseCurvature = note.releaseSetting;
  v->gain = note.gain1 * note.gain2 * note.gain3;
  note.layers.addLayer(v);
  return v;
}

// Holds one voice together with the flat block and the kind descriptors that its layers point to.
// Tests may add layers freely, but must leave the voice in a state where clearing the set deletes
// them all.
class suToneVoiceTest : public ::testing::Test {
protected:
  // The count is shared by the whole class, so it is zeroed here to keep layers left by one test
  // from failing the next.
  void SetUp() override { suCountedLayer::live() = 0; }
  void TearDown() override {
    // The voice is a fixture member and outlives TearDown(), so without this clear its layers
    // would still be counted as live.
    note.layers.clear();
    EXPECT_EQ(suCountedLayer::live(), 0);
  }
  // Ten cycles of a 441 Hz sine in 1000 frames at 44100 Hz, all of it looping.
  std::vector<double> sineLoop() {
    std::vector<double> d(1000);
    // One cycle takes exactly 100 frames, so frame 1000 would equal frame 0 and the loop joins
    // without a jump.
    for (int i = 0; i < 1000; ++i) d[i] = std::sin(2.0 * kTonePi * 441.0 * i / 44100.0);
    return d;
  }
  // One flat layer of each kind 0 .. 4, grouped.
  void startFiveKinds() {
    for (int k = 0; k < 5; ++k) {
      // Each layer keeps a pointer to its descriptor, which is why the descriptors live in the
      // fixture and not in this loop.
      kinds[k].controller = k;
      layer[k] = startLayer(note, flat, 100, 440.0, &kinds[k]);
    }
    // Grouping happens once, after all five layers have been added. Until then the set has no
    // active groups to render.
    note.layers.build();
  }
  suToneVoice note;
  std::vector<double> flat = std::vector<double>(100, 1.0);
  waveCurve kinds[5];
  suWaveformVoice* layer[5] = {};
};

int zeroCrossings(const std::vector<double>& s) {
  int n = 0;
  // Zero counts as positive, so a run such as -1, 0, 1 gives one crossing and not two. Fewer than
  // two samples give none.
  for (size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0.0) != (s[i] < 0.0)) ++n;
  return n;
}

double largestStep(const std::vector<double>& s) {
  double m = 0.0;
  // Starts at the second sample, so an empty or single-sample buffer yields 0.
  for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
  return m;
}

TEST_F(suToneVoiceTest, LoopedSinePlaysAtTheRequestedPitchWithoutASeam) {
  std::vector<double> d = sineLoop();
  // Twice the node's 441 Hz gives a ratio of 2. One second of output then reads 88200 source
  // frames and passes the end of the 1000-frame loop 88 times, enough to expose a bad seam.
  note.referencePitch = 882.0;
  note.prepare();
  startLayer(note, d, 1000, 441.0);
  note.layers.build();
  ASSERT_TRUE(note.isActive());
  std::vector<double> out(44100, 0.0);
  // A hundred separate calls, so the position must also carry over correctly from one block to the
  // next.
  for (int at = 0; at < 44100; at += 441) ASSERT_TRUE(note.renderA(out.data() + at, 441));
  // A sine crosses zero twice per cycle, hence 1764 crossings in one second. The tolerance covers
  // the two ends of the buffer.
  EXPECT_NEAR(zeroCrossings(out), 2 * 882, 2);
  // A sine of 882 Hz moves at most 2 pi 882 / 44100 per sample; a seam would jump.
  EXPECT_LT(largestStep(out), 2.0 * kTonePi * 882.0 / 44100.0 + 1e-6);
}

TEST_F(suToneVoiceTest, FixedPitchPlaysAtTheNodesOwnSpeed) {
  std::vector<double> d = sineLoop();
  note.referencePitch = 882.0;
  note.prepare();
  // The last argument makes the layer ignore the requested 882 Hz. It plays at ratio 1, so the 441
  // Hz source gives half the crossings of the previous test.
  startLayer(note, d, 1000, 441.0, nullptr, true);
  note.layers.build();
  std::vector<double> out(44100, 0.0);
  note.renderA(out.data(), 44100);
  EXPECT_NEAR(zeroCrossings(out), 2 * 441, 2);
}

TEST_F(suToneVoiceTest, SeekFadesToSilenceOverItsMilliseconds) {
  std::vector<double> d(1000, 1.0);
  note.prepare();
  startLayer(note, d, 1000, 440.0);
  note.layers.build();
  std::vector<double> out(500, 0.0);
  note.renderA(out.data(), 500);
  // The argument is in milliseconds: 100 ms at 44100 Hz is 4410 frames, which is where the checks
  // below expect the fade to reach zero. The call also uses up the one pending start from
  // prepare().
  note.seek(100.0);
  EXPECT_EQ(note.pendingStarts, 0);
  std::vector<double> rel(5000, 0.0);
  // The fade spans nine of these ten blocks, so its progress has to survive between calls.
  for (int at = 0; at < 5000; at += 500) note.renderB(rel.data() + at, 500);
  EXPECT_NEAR(rel[0], 1.0, 1e-9);
  EXPECT_GT(rel[4400], 0.0);
  EXPECT_NEAR(rel[4410], 0.0, 1e-12);
  for (int i = 4411; i < 5000; ++i) ASSERT_EQ(rel[i], 0.0) << i;
  EXPECT_FALSE(note.isActive());
  // A finished voice answers false and leaves the block alone.
  std::vector<double> after(4, 7.0);
  EXPECT_FALSE(note.renderA(after.data(), 4));
  EXPECT_FALSE(note.renderB(after.data(), 4));
  for (double x : after) EXPECT_EQ(x, 7.0);
}

TEST_F(suToneVoiceTest, RestartReleasesEveryLayerFromWhereItIs) {
  std::vector<double> d(1000, 1.0);
  // Each prepare() adds one pending start, and each restart() takes one away.
  note.prepare();
  note.prepare();
  EXPECT_EQ(note.pendingStarts, 2);
  suWaveformVoice* a = startLayer(note, d, 1000, 440.0);
  note.layers.build();
  std::vector<double> out(300, 0.0);
  note.renderA(out.data(), 300);
  note.restart();
  EXPECT_EQ(note.pendingStarts, 1);
  // The release begins at the layer's current position, 300 frames in at ratio 1. It starts with
  // the first restart(), although one start is still pending.
  EXPECT_DOUBLE_EQ(a->releaseStart, 300.0);
  // One call more than there are starts left: the count stops at zero and does not go negative.
  note.restart();
  note.restart();
  EXPECT_EQ(note.pendingStarts, 0);
}

TEST_F(suToneVoiceTest, PitchOffsetsReachEveryLayerAsOneBend) {
  std::vector<double> d(100, 1.0);
  waveCurve kind1, kind4;
  kind1.controller = 1;
  kind4.controller = 4;
  suWaveformVoice* a = startLayer(note, d, 100, 440.0);
  suWaveformVoice* b = startLayer(note, d, 100, 440.0, &kind1);
  suWaveformVoice* c = startLayer(note, d, 100, 440.0, &kind4);
  note.layers.build();
  // Offsets are in semitones and add up: 2.0 + 0.5 = 2.5, a ratio of 2^(2.5/12), about 1.155. The
  // layer's kind makes no difference.
  note.setParam(3, 2.0);
  note.setParam(2, 0.5);
  for (suWaveformVoice* v : {a, b, c}) {
    EXPECT_DOUBLE_EQ(v->bend, 2.5);
    EXPECT_NEAR(v->ratio, std::pow(2.0, 2.5 / 12.0), 1e-12);
  }
  note.setParam(1, 1.0);
  note.setParam(4, -1.0);
  note.setParam(5, 0.25);
  // Ids 1 and 3 are collected in sumA (1.0 + 2.0), ids 2, 4 and 5 in sumB (0.5 - 1.0 + 0.25). The
  // bend is the total of both, 2.75.
  EXPECT_DOUBLE_EQ(note.layers.sumA, 3.0);
  EXPECT_DOUBLE_EQ(note.layers.sumB, -0.25);
  EXPECT_DOUBLE_EQ(c->bend, 2.75);
}

TEST_F(suToneVoiceTest, OffsetsSetBeforeTheNoteStartsReachItsLayers) {
  note.setParam(2, 1.0);
  note.setParam(3, 0.5);
  std::vector<double> d(100, 1.0);
  // startLayer() passes on no pitch offset itself, so the 1.5 semitones can only arrive through
  // the layer set.
  suWaveformVoice* a = startLayer(note, d, 100, 440.0);
  note.layers.build();
  EXPECT_DOUBLE_EQ(a->bend, 1.5);
  EXPECT_NEAR(a->ratio, std::pow(2.0, 1.5 / 12.0), 1e-12);
}

TEST_F(suToneVoiceTest, LevelIdsReachTheirKinds) {
  startFiveKinds();
  struct Case {
    int id;
    double expect[5];  // volumes of kinds 0 .. 4 afterwards
  } cases[] = {
      {37, {1.0, 1.0, 0.5, 1.0, 1.0}},
      {48, {1.0, 1.0, 1.0, 1.0, 0.5}},
      {59, {1.0, 1.0, 1.0, 0.5, 1.0}},
      {27, {0.5, 0.5, 0.5, 0.5, 0.5}},
      {26, {1.0, 1.0, 1.0, 1.0, 1.0}},
  };
  for (const Case& c : cases) {
    // Volumes persist between cases, so they are put back to 1.0 to show what this id alone
    // changes. Id 27 reaches all five kinds and id 26 none.
    for (suWaveformVoice* v : layer) v->volume = 1.0;
    note.setParam(c.id, 0.5);
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(layer[k]->volume, c.expect[k]) << c.id << " kind " << k;
  }
}

TEST_F(suToneVoiceTest, KindRampIdsAndTheRampALayerGets) {
  // Id order is not kind order: in these rows 28 to 36 belong to kind 1 and 38 to 47 to kind 2,
  // but 49 to 57 belong to kind 4 and 60 to 69 to kind 3.
  struct Case {
    int id;
    // Pointers to members let one loop check any field of any ramp, so a new id needs only a new
    // row.
    suParamRamp suToneVoice::*ramp;
    double suParamRamp::*field;
    double value;
  } cases[] = {
      {7, &suToneVoice::rampMain, &suParamRamp::delay, 0.7},
      {8, &suToneVoice::rampMain, &suParamRamp::rampTime, 0.8},
      {9, &suToneVoice::rampMain, &suParamRamp::rampCurve, 0.9},
      {28, &suToneVoice::rampKind1, &suParamRamp::end, 0.28},
      {30, &suToneVoice::rampKind1, &suParamRamp::delay, 0.30},
      {31, &suToneVoice::rampKind1, &suParamRamp::rampTime, 0.31},
      {32, &suToneVoice::rampKind1, &suParamRamp::rampCurve, 0.32},
      {34, &suToneVoice::rampKind1, &suParamRamp::releaseDelay, 0.34},
      {35, &suToneVoice::rampKind1, &suParamRamp::releaseTime, 0.35},
      {36, &suToneVoice::rampKind1, &suParamRamp::releaseCurve, 0.36},
      {38, &suToneVoice::rampKind2, &suParamRamp::start, -0.38},
      {39, &suToneVoice::rampKind2, &suParamRamp::end, 0.39},
      {41, &suToneVoice::rampKind2, &suParamRamp::delay, 0.41},
      {43, &suToneVoice::rampKind2, &suParamRamp::rampCurve, 0.43},
      {47, &suToneVoice::rampKind2, &suParamRamp::releaseCurve, 0.47},
      {49, &suToneVoice::rampKind4, &suParamRamp::start, -0.49},
      {50, &suToneVoice::rampKind4, &suParamRamp::end, 0.50},
      {53, &suToneVoice::rampKind4, &suParamRamp::rampTime, 0.53},
      {57, &suToneVoice::rampKind4, &suParamRamp::releaseTime, 0.57},
      {60, &suToneVoice::rampKind3, &suParamRamp::start, -0.60},
      {61, &suToneVoice::rampKind3, &suParamRamp::end, 0.61},
      {65, &suToneVoice::rampKind3, &suParamRamp::rampCurve, 0.65},
      {67, &suToneVoice::rampKind3, &suParamRamp::releaseDelay, 0.67},
      {69, &suToneVoice::rampKind3, &suParamRamp::releaseCurve, 0.69},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(note.setParam(c.id, c.value));
    // No two rows share a value, so a match shows that this id wrote this field. The negative
    // starts must be stored unclamped.
    EXPECT_DOUBLE_EQ((note.*c.ramp).*c.field, c.value) << c.id;
  }
  // Ids between the groups change no ramp.
  note.rampKind2.reset();
  note.setParam(40, 0.4);
  note.setParam(44, 0.4);
  EXPECT_DOUBLE_EQ(note.rampKind2.start, 0.0);
  EXPECT_DOUBLE_EQ(note.rampKind2.delay, 0.4);

  // Inactive ramps are handed to nobody; active ones by the layer's kind.
  EXPECT_EQ(note.rampForKind(2), nullptr);
  EXPECT_EQ(note.activeMainRamp(), nullptr);
  note.rampMain.setRampInEnabled(true);
  suParamRamp* byKind[] = {&note.rampKind1, &note.rampKind2, &note.rampKind3, &note.rampKind4};
  for (suParamRamp* r : byKind) r->setRampInEnabled(true);
  EXPECT_EQ(note.activeMainRamp(), &note.rampMain);
  // Kinds 0 and 5 have no ramp, so they get null even with every ramp enabled.
  EXPECT_EQ(note.rampForKind(0), nullptr);
  EXPECT_EQ(note.rampForKind(5), nullptr);
  std::vector<double> d(10, 1.0);
  waveCurve kinds[4];
  for (int k = 1; k <= 4; ++k) {
    kinds[k - 1].controller = k;
    suWaveformVoice* v = startLayer(note, d, 10, 440.0, &kinds[k - 1]);
    EXPECT_EQ(v->kindRamp, byKind[k - 1]) << k;
    EXPECT_EQ(v->mainRamp, &note.rampMain);
  }
}

TEST_F(suToneVoiceTest, KindRampGainsOnlyKindsOneAndTwo) {
  waveCurve kinds[5];
  for (int k = 0; k < 5; ++k) {
    kinds[k].controller = k;
    // A local layer that hides the fixture's array. It never joins the set, so gainFor() is tested
    // from the kind alone.
    suWaveformVoice layer;
    layer.layerRef = &kinds[k];
    layer.layerKind = kinds[k].controller;
    EXPECT_DOUBLE_EQ(note.gainFor(0.25, &layer), (k == 1 || k == 2) ? 0.25 : 1.0) << k;
  }
  EXPECT_DOUBLE_EQ(note.gainFor(0.25, nullptr), 1.0);
  // Through a layer: kind 1 follows its ramp's end once the ramp is done.
  kinds[1].controller = 1;
  // With delay (30) and ramp time (31) at zero, the ramp stands at its end value (28) straight
  // away, so a block of ones comes out as 0.25.
  note.setParam(28, 0.25);
  note.setParam(30, 0.0);
  note.setParam(31, 0.0);
  note.rampKind1.setRampInEnabled(true);
  note.prepare();
  std::vector<double> d(100, 1.0);
  startLayer(note, d, 100, 440.0, &kinds[1]);
  note.layers.build();
  std::vector<double> out(20, 0.0);
  note.renderA(out.data(), 20);
  EXPECT_NEAR(out[19], 0.25, 1e-9);
}

// Each kind's ramp set through its ids alone: at once at its end value, it
// scales the layers of kinds 1 and 2 and leaves those of kinds 3 and 4.
TEST_F(suToneVoiceTest, KindRampsSetByIdReachTheirLayersByKind) {
  struct Case {
    int kind;
    int endId, delayId, timeId;
    double end;
    double level;  // of the layer of that kind once the ramp is in
  } cases[] = {
      {1, 28, 30, 31, 0.25, 0.25},
      {2, 39, 41, 42, -0.5, -0.5},
      {4, 50, 52, 53, 0.25, 1.0},
      {3, 61, 63, 64, 0.25, 1.0},
  };
  for (const Case& c : cases) {
    // A fresh voice for each case, so no ramp enabled earlier can affect the result. Its
    // destructor deletes the layer at the end of the pass.
    suToneVoice voice;
    voice.setParam(c.endId, c.end);
    voice.setParam(c.delayId, 0.0);
    voice.setParam(c.timeId, 0.0);
    ASSERT_EQ(voice.rampForKind(c.kind), nullptr) << c.kind;  // not yet enabled
    suParamRamp* ramps[] = {nullptr, &voice.rampKind1, &voice.rampKind2, &voice.rampKind3, &voice.rampKind4};
    // The null entry at index 0 lets the kind serve directly as the index.
    ramps[c.kind]->setRampInEnabled(true);
    voice.prepare();
    waveCurve kind;
    kind.controller = c.kind;
    suWaveformVoice* v = startLayer(voice, flat, 100, 440.0, &kind);
    ASSERT_EQ(v->kindRamp, ramps[c.kind]) << c.kind;
    voice.layers.build();
    std::vector<double> out(8, 0.0);
    ASSERT_TRUE(voice.renderA(out.data(), 8));
    for (double x : out) EXPECT_NEAR(x, c.level, 1e-12) << c.kind;
  }
}

TEST_F(suToneVoiceTest, LfoTremoloAndVibratoFollowTheLfo) {
  // The LFO at full amount at once: ramp-in enabled without delay or time.
  note.setParam(11, 1.0);
  note.setParam(16, 0.0);
  note.setParam(17, 0.0);
  note.setParamInt(15, 1);
  note.setParam(23, 0.5);
  note.setParam(25, 1.0);
  note.setParamInt(24, 1);
  note.setParamInt(26, 1);
  note.prepare();
  ASSERT_EQ(note.activeLfo(), &note.lfo);
  // The same LFO on its own, as the reference.
  suToneLfo ref;
  ref.amount.setEnd(1.0);
  ref.amount.setDelay(0.0);
  ref.amount.setRampTime(0.0);
  ref.amount.setRampInEnabled(true);
  ref.setTremoloDepth(0.5);
  ref.setVibratoDepth(1.0);
  // The reference needs the same sample rate as the voice, or its phase would drift away from the
  // rendered output.
  ref.prepare(44100.0);
  std::vector<double> d(1000, 1.0);
  // Two layers share the LFO; each sees the same modulation.
  suWaveformVoice* a = startLayer(note, d, 1000, 440.0);
  // With two layers on one LFO, it must advance once per sample and not once per layer. Otherwise
  // the modulation would run at double speed and miss the reference.
  suWaveformVoice* b = startLayer(note, d, 1000, 440.0);
  note.layers.build();
  const int n = 3000;
  std::vector<double> out(n, 0.0);
  for (int at = 0; at < n; at += 300) note.renderA(out.data() + at, 300);
  double position = 0.0;
  double lowest = 2.0;
  // And the formulas themselves, shape 1 at amount 1: the phase starts at
  // pi and moves 2 pi x 6 Hz a second; tremolo 1 - (cos x / 2 + 1/2) x 0.5,
  // vibrato 2^(sin x x 1 / 12).
  double byFormula = 0.0;
  for (int i = 0; i < n; ++i) {
    // Ticking before reading lines up step i with output sample i. At i = 0 the phase is pi, the
    // tremolo factor is 1 and the two layers sum to 2.0. A cycle takes 7350 frames, so by the last
    // frame the sum has dropped to about 1.08.
    ref.tick();
    ASSERT_NEAR(out[i], 2.0 * ref.amplitudeFactor, 1e-9) << i;
    const double x = kTonePi + i * 2.0 * kTonePi * 6.0 / 44100.0;
    ASSERT_NEAR(out[i], 2.0 * (1.0 - (std::cos(x) * 0.5 + 0.5) * 0.5), 1e-9) << i;
    byFormula += std::pow(2.0, std::sin(x) / 12.0);
    lowest = std::min(lowest, out[i]);
    // A layer moves by the pitch ratio each sample, so its final position is the sum of all
    // ratios. Over these 3000 frames the sine stays at or below zero, which leaves the layers
    // roughly 120 frames behind unmodulated playback.
    position += ref.pitchRatio;
  }
  EXPECT_LT(lowest, 1.9);  // the tremolo did something
  EXPECT_NEAR(a->position, position, 1e-6);
  EXPECT_NEAR(b->position, position, 1e-6);
  EXPECT_NEAR(a->position, byFormula, 1e-6);
  EXPECT_GT(std::fabs(position - n), 1.0);  // and so did the vibrato
}

TEST_F(suToneVoiceTest, LayerSetGroupsByKindAndDropsFinishedLayers) {
  std::vector<double> longBlock(1000, 1.0);
  std::vector<double> shortBlock(10, 1.0);
  waveCurve odd, two;
  odd.controller = 7;
  two.controller = 2;
  EXPECT_FALSE(note.layers.addLayer(nullptr));
  startLayer(note, longBlock, 0, 440.0);
  startLayer(note, shortBlock, 0, 440.0);
  startLayer(note, shortBlock, 0, 440.0, &two);
  startLayer(note, longBlock, 0, 440.0, &odd);  // kept, but in no group
  EXPECT_EQ(note.layers.all.size(), 4u);
  // Adding layers does not start the set. It reports finished until build() has grouped them.
  EXPECT_TRUE(note.layers.finished);
  note.layers.build();
  ASSERT_EQ(note.layers.active.size(), 2u);
  EXPECT_EQ(note.layers.active[0], &note.layers.groups[0]);  // kind 0 first
  EXPECT_EQ(note.layers.active[1], &note.layers.groups[1]);  // then kind 2
  std::vector<double> out(100, 0.0);
  // Loop 0 plays a block once, so both 10-frame layers end inside this call. That empties the
  // group of kind 2, which leaves the active list, while kind 0 keeps its long layer.
  note.renderA(out.data(), 100);
  EXPECT_EQ(note.layers.active.size(), 1u);
  EXPECT_EQ(note.layers.groups[0].layers.size(), 1u);
  EXPECT_TRUE(note.isActive());
  // At frame 5 the long layer and both short ones sound. The layer of kind 7 would make it 4.0 if
  // it were rendered. By frame 50 only the long one is left.
  EXPECT_DOUBLE_EQ(out[5], 3.0);
  EXPECT_DOUBLE_EQ(out[50], 1.0);
  // Finished layers leave their groups but are not deleted until clear(), so pointers to them
  // remain valid while the note plays.
  EXPECT_EQ(suCountedLayer::live(), 4);
  note.layers.clear();
  EXPECT_EQ(suCountedLayer::live(), 0);
  EXPECT_FALSE(note.isActive());
  // A set without layers stays finished.
  note.layers.build();
  EXPECT_FALSE(note.isActive());
}

TEST_F(suToneVoiceTest, DestroyingTheVoiceDeletesItsLayers) {
  std::vector<double> d(10, 1.0);
  {
    suToneVoice other;
    // Neither build() nor clear() is called on this voice, so its destructor alone must free
    // layers that were never grouped.
    startLayer(other, d, 0, 440.0);
    startLayer(other, d, 0, 440.0);
    EXPECT_EQ(suCountedLayer::live(), 2);
  }
  EXPECT_EQ(suCountedLayer::live(), 0);
}

TEST_F(suToneVoiceTest, IntegerIdsSetLfoSwitchesAndShapes) {
  note.setParamInt(19, 1);
  EXPECT_TRUE(note.lfo.amount.rampOutEnabled);
  note.setParamInt(24, 3);
  note.setParamInt(26, 4);
  EXPECT_EQ(note.lfo.tremoloShape, 3);
  EXPECT_EQ(note.lfo.vibratoShape, 4);
  note.setParamInt(15, 1);
  note.setParamInt(15, 0);
  EXPECT_FALSE(note.lfo.amount.rampInEnabled);
  // An unknown id still returns true, so the result cannot be used to tell whether an id exists.
  EXPECT_TRUE(note.setParamInt(99, 1));
  note.setParam(12, 0.5);
  note.setParam(13, -0.5);
  EXPECT_DOUBLE_EQ(note.lfo.rateExponent, 0.5);
  EXPECT_DOUBLE_EQ(note.lfo.depthExponent, -0.5);
  // Kind 2 allows values down to -1 while kind 1 stops at 0, which is why only kind 2 is tested
  // with a negative end.
  EXPECT_DOUBLE_EQ(note.rampKind2.minimum, -1.0);
  EXPECT_DOUBLE_EQ(note.rampKind1.minimum, 0.0);
}

TEST_F(suToneVoiceTest, LoadFromTakesLevelsPitchAndLfoFromTheVariation) {
  startFiveKinds();
  suVariationParams variation;
  // Indexes here are the variation's own and differ from the voice's parameter ids. loadFrom()
  // translates between them, for example index 20 to id 48.
  variation.setDouble(17, 0.7);  // expression: 27
  variation.setDouble(18, 0.2);  // accent: 37
  variation.setDouble(19, 0.3);  // noise: 59
  variation.setDouble(20, 0.4);  // tone: 48
  variation.setDouble(35, 0.6);
  variation.setDouble(37, 2.0);
  variation.setIntParam(36, 2);
  variation.setIntParam(38, 3);
  variation.setDouble(13, 0.8);
  variation.setDouble(25, 0.25);
  variation.setDouble(26, -0.25);
  variation.setIntParam(27, 1);
  variation.setIntParam(31, 1);
  variation.setScaled(28, 1.5);
  variation.setScaled(29, 2.0);
  variation.setDouble(30, 0.5);
  variation.setScaled(32, 1.0);
  variation.setScaled(33, 3.0);
  variation.setDouble(34, -0.5);
  note.tone.setValue(3, 1.0);
  note.tone.setValue(1, 0.5);
  ASSERT_TRUE(note.loadFrom(variation));
  // The tone's values 3 and 1 give 1.0 + 0.5 semitones, and the variation's own offset is added on
  // top.
  const double pitch = 1.5 + variation.pitchOffset();
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(layer[k]->bend, pitch) << k;
  // 27 sets every layer first; then the kind levels in the order of loading.
  EXPECT_DOUBLE_EQ(layer[0]->volume, 0.7);
  EXPECT_DOUBLE_EQ(layer[1]->volume, 0.7);
  EXPECT_DOUBLE_EQ(layer[2]->volume, 0.7);
  // Id 27 writes every layer, so it has to be applied before 48 and 59. In the reverse order it
  // would overwrite 0.4 and 0.3 with 0.7.
  EXPECT_DOUBLE_EQ(layer[4]->volume, 0.4);
  EXPECT_DOUBLE_EQ(layer[3]->volume, 0.3);
  EXPECT_DOUBLE_EQ(note.lfo.tremoloDepth, variation.getDouble(35));
  EXPECT_DOUBLE_EQ(note.lfo.vibratoDepth, variation.getDouble(37));
  EXPECT_EQ(note.lfo.tremoloShape, 2);
  EXPECT_EQ(note.lfo.vibratoShape, 3);
  EXPECT_DOUBLE_EQ(note.lfo.amount.end, variation.getDouble(13));
  EXPECT_DOUBLE_EQ(note.lfo.rateExponent, variation.getDouble(25));
  EXPECT_DOUBLE_EQ(note.lfo.depthExponent, variation.getDouble(26));
  EXPECT_TRUE(note.lfo.amount.rampInEnabled);
  EXPECT_TRUE(note.lfo.amount.rampOutEnabled);
  // Expected values are read back through the variation's getters, so the check does not depend on
  // how it stores scaled numbers.
  EXPECT_DOUBLE_EQ(note.lfo.amount.delay, variation.getScaled(28));
  EXPECT_DOUBLE_EQ(note.lfo.amount.rampTime, variation.getScaled(29));
  EXPECT_DOUBLE_EQ(note.lfo.amount.rampCurve, variation.getDouble(30));
  EXPECT_DOUBLE_EQ(note.lfo.amount.releaseDelay, variation.getScaled(32));
  EXPECT_DOUBLE_EQ(note.lfo.amount.releaseTime, variation.getScaled(33));
  EXPECT_DOUBLE_EQ(note.lfo.amount.releaseCurve, variation.getDouble(34));
  EXPECT_DOUBLE_EQ(note.lfo.rate, 6.0);  // the variation has no rate of its own

  // With switch 10 the tone's own modulation settings win.
  note.tone.setSwitch(10, 1);
  note.tone.setValue(11, 0.3);
  note.tone.setValue(16, 1.0);
  note.tone.setValue(22, 0.75);
  note.tone.setValue(14, 3.0);
  note.tone.setSwitch(15, 0);
  note.tone.setSwitch(19, 0);
  // Loading again on the same voice must replace the earlier settings. Both ramp switches go off
  // here, although the variation still has them on.
  ASSERT_TRUE(note.loadFrom(variation));
  EXPECT_DOUBLE_EQ(note.lfo.amount.end, 0.3);
  EXPECT_DOUBLE_EQ(note.lfo.amount.delay, note.tone.value(16));
  EXPECT_DOUBLE_EQ(note.lfo.amount.releaseCurve, 0.75);
  EXPECT_FALSE(note.lfo.amount.rampInEnabled);
  EXPECT_FALSE(note.lfo.amount.rampOutEnabled);
  EXPECT_DOUBLE_EQ(note.lfo.rateExponent, variation.getDouble(25));  // not replaced
  EXPECT_DOUBLE_EQ(note.lfo.rate, 3.0);
  // The LFO runs at it, times 2^rate exponent.
  note.prepare();
  // The tone's rate of 3 Hz combines with the variation's exponent of 0.25: 2^0.25 x 3 is about
  // 3.57 Hz, or 0.000508 radians per sample.
  EXPECT_NEAR(note.lfo.phaseStep, std::pow(2.0, 0.25) * 3.0 * 2.0 * kTonePi / 44100.0, 1e-15);
}

}  // namespace
