#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "suSampleKeyNode.h"
#include "suToneVoice.h"
#include "suWaveformVoice.h"
#include "waveCurve.h"

namespace {

void fillNodeRamp(suSampleKeyNode& n, int32_t frames) {
  ASSERT_TRUE(n.samples.allocate(frames));
  for (int32_t i = 0; i < frames; ++i) n.samples.data[i] = (i % 7) * 0.1 - 0.3;
}

}  // namespace

TEST(suSampleKeyNode, defaultsAndKind) {
  suSampleKeyNode n;
  EXPECT_EQ(1, n.kind);
  EXPECT_EQ(0.0, n.tune);
  EXPECT_EQ(0, n.loopStart);
  EXPECT_EQ(0, n.loopLength);
  EXPECT_EQ(0, n.samples.count);
  EXPECT_EQ(0, n.length());
}

TEST(suSampleKeyNode, tuneIsLimitedToOneSemitone) {
  const struct {
    double in, stored;
  } cases[] = {{3.0, 1.0}, {-5.0, -1.0}, {0.5, 0.5}, {-1.0, -1.0},
               {std::numeric_limits<double>::quiet_NaN(), -1.0}};
  for (const auto& c : cases) {
    suSampleKeyNode n;
    EXPECT_TRUE(n.setTune(c.in));
    EXPECT_EQ(c.stored, n.tune) << c.in;
  }
  suSampleKeyNode n;
  n.setTune(3.0);
  EXPECT_DOUBLE_EQ(std::pow(2.0, 1.0 / 12.0), n.tuneRatio());
  n.setPitch(440.0);
  EXPECT_DOUBLE_EQ(440.0 * std::pow(2.0, 1.0 / 12.0), n.tunedPitch());
}

// Frame count / speed, rounded; a damaged speed gives no length rather than
// an undefined conversion.
TEST(suSampleKeyNode, lengthFollowsSpeed) {
  const struct {
    int32_t frames;
    double speed;
    int32_t length;
  } cases[] = {{1000, 2.0, 500},
               {999, 2.0, 500},
               {1000, 1.0, 1000},
               {1000, 0.5, 2000},
               {1000, 3.0, 333},
               {1000, 0.0, 0},
               {1000, -1.0, 0},
               {1000, std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    suSampleKeyNode n;
    fillNodeRamp(n, c.frames);
    n.speed = c.speed;
    EXPECT_EQ(c.length, n.length()) << c.frames << " / " << c.speed;
  }
}

TEST(suSampleKeyNode, finishPutsTheLoopAtTheEnd) {
  suSampleKeyNode n;
  fillNodeRamp(n, 1000);
  n.loopLength = 200;
  EXPECT_TRUE(n.finish());
  EXPECT_EQ(800, n.loopStart);
  n.loopLength = 0;
  n.finish();
  EXPECT_EQ(1000, n.loopStart);
}

// A copy owns its own samples: changing or deleting the original leaves it
// intact.
TEST(suSampleKeyNode, cloneCopiesSamplesLoopTuneAndBase) {
  std::unique_ptr<suSampleKeyNode> n(new suSampleKeyNode());
  fillNodeRamp(*n, 1000);
  n->loopLength = 200;
  n->setTune(0.25);
  n->setPitch(220.0);
  n->speed = 2.0;
  n->ownRelease = true;
  n->releaseTime = 1.5;
  n->finish();
  std::unique_ptr<suKeyNode> copy(n->clone());
  ASSERT_TRUE(copy);
  suSampleKeyNode* c = dynamic_cast<suSampleKeyNode*>(copy.get());
  ASSERT_TRUE(c);
  n->samples.data[5] = 9.0;
  n.reset();
  EXPECT_EQ(1, c->kind);
  ASSERT_EQ(1000, c->samples.count);
  EXPECT_EQ((5 % 7) * 0.1 - 0.3, c->samples.data[5]);
  EXPECT_EQ(200, c->loopLength);
  EXPECT_EQ(800, c->loopStart);
  EXPECT_EQ(0.25, c->tune);
  EXPECT_EQ(220.0, c->pitch);
  EXPECT_EQ(2.0, c->speed);
  EXPECT_TRUE(c->ownRelease);
  EXPECT_EQ(1.5, c->releaseTime);
}

// Copying from a node of another kind keeps only the base fields: the old
// samples and loop go.
TEST(suSampleKeyNode, copyFromAnotherKindClearsOwnData) {
  suSampleKeyNode n;
  fillNodeRamp(n, 100);
  n.loopLength = 10;
  n.finish();
  suKeyNode base;
  base.setPitch(330.0);
  EXPECT_TRUE(n.copyFrom(base));
  EXPECT_EQ(0, n.samples.count);
  EXPECT_EQ(0, n.loopLength);
  EXPECT_EQ(0, n.loopStart);
  EXPECT_EQ(330.0, n.pitch);
  // Copying onto itself keeps everything.
  fillNodeRamp(n, 50);
  EXPECT_TRUE(n.copyFrom(n));
  EXPECT_EQ(50, n.samples.count);
}

TEST(suSampleKeyNode, clearAndNormalize) {
  suSampleKeyNode n;
  fillNodeRamp(n, 100);
  EXPECT_TRUE(n.normalize(0.5));
  EXPECT_DOUBLE_EQ(0.5, n.samples.peak());
  n.loopLength = 40;
  EXPECT_TRUE(n.clear());
  EXPECT_EQ(0, n.samples.count);
  EXPECT_EQ(0, n.loopLength);
  EXPECT_EQ(0, n.loopStart);
  EXPECT_TRUE(n.normalize(0.5));  // nothing to scale
  ASSERT_TRUE(n.samples.allocate(10));
  n.samples.zero();
  n.normalize(1.0);
  EXPECT_EQ(0.0, n.samples.peak());
}

// ---- Starting a note: what the node hands to the layer it starts ----

namespace {

const double kNodeTestPi = 3.14159265358979323846;

// A node of 1000 frames at 44100 Hz holding ten cycles of a 441 Hz sine,
// the whole block looping, pitched at 441 Hz.
void makeNodeSine(suSampleKeyNode& n) {
  ASSERT_TRUE(n.samples.allocate(1000));
  for (int32_t i = 0; i < 1000; ++i) n.samples.data[i] = std::sin(2.0 * kNodeTestPi * 441.0 * i / 44100.0);
  n.sampleRate = 44100.0;
  n.setPitch(441.0);
  n.loopLength = 1000;
  n.finish();
}

suWaveformVoice* nodeOnlyLayer(suToneVoice& request) {
  if (request.layers.all.size() != 1) return nullptr;
  return dynamic_cast<suWaveformVoice*>(request.layers.all[0]);
}

// One second of output through the tone voice, as the workstation renders
// it: blocks of 441 samples.
std::vector<double> nodeRenderSecond(suToneVoice& request) {
  std::vector<double> out(44100, 0.0);
  for (int at = 0; at < 44100; at += 441) request.renderA(out.data() + at, 441);
  return out;
}

int nodeZeroCrossings(const std::vector<double>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    if ((s[i - 1] < 0.0) != (s[i] < 0.0)) ++n;
  }
  return n;
}

double nodeLargestStep(const std::vector<double>& s) {
  double most = 0.0;
  for (size_t i = 1; i < s.size(); ++i) most = std::max(most, std::fabs(s[i] - s[i - 1]));
  return most;
}

double nodePeakOf(const std::vector<double>& s, size_t from, size_t to) {
  double most = 0.0;
  for (size_t i = from; i < to && i < s.size(); ++i) most = std::max(most, std::fabs(s[i]));
  return most;
}

}  // namespace

TEST(suSampleKeyNodePrepare, layerTakesTheRequestsSettings) {
  suSampleKeyNode node;
  ASSERT_TRUE(node.samples.allocate(1000));
  node.samples.zero();
  node.loopLength = 200;
  node.setPitch(440.0);
  node.finish();
  waveCurve layer;
  suToneVoice request;
  request.sampleRate = 44100.0;
  request.referencePitch = 880.0;
  request.gain1 = 0.5;
  request.gain2 = 0.8;
  request.gain3 = 0.25;
  request.releaseTime = 0.1;
  request.releaseSetting = 0.3;
  EXPECT_TRUE(node.prepare(&request, &layer));
  suWaveformVoice* v = nodeOnlyLayer(request);
  ASSERT_TRUE(v);
  EXPECT_EQ(&request, v->owner);
  EXPECT_EQ(&layer, v->layerRef);
  EXPECT_EQ(node.samples.data, v->data);  // read in place, not copied
  EXPECT_EQ(1000, v->end);
  EXPECT_EQ(800, v->loopStart);
  EXPECT_EQ(200, v->loopLength);
  EXPECT_EQ(0.0, v->position);
  EXPECT_FALSE(v->finished);
  EXPECT_DOUBLE_EQ(2.0, v->ratio);
  EXPECT_DOUBLE_EQ(0.1 * 2.0 * 44100.0, v->releaseLength);
  EXPECT_EQ(0.3, v->releaseCurvature);
  EXPECT_EQ(0.5, v->velocityScale);
  EXPECT_DOUBLE_EQ(0.1, v->gain);
  EXPECT_DOUBLE_EQ(0.1, v->gainScale);
}

// ownRelease and ownPitchRule put the node's values in place of the
// request's; without them the request's hold.
TEST(suSampleKeyNodePrepare, ownReleaseAndPitchRuleReplaceTheRequests) {
  const struct {
    bool ownRelease, ownPitchRule, nodeFixed, requestFixed;
    double ratio, releaseLength;
  } cases[] = {
      // request 882 Hz on a 441 Hz node: ratio 2 unless fixed
      {false, false, true, false, 2.0, 0.05 * 2.0 * 44100.0},
      {true, false, false, false, 2.0, 0.4 * 2.0 * 44100.0},
      {false, true, true, false, 1.0, 0.05 * 1.0 * 44100.0},
      {false, true, false, true, 2.0, 0.05 * 2.0 * 44100.0},
      {false, false, false, true, 1.0, 0.05 * 1.0 * 44100.0},
      {true, true, true, true, 1.0, 0.4 * 1.0 * 44100.0},
  };
  for (const auto& c : cases) {
    suSampleKeyNode node;
    makeNodeSine(node);
    node.releaseTime = 0.4;
    node.ownRelease = c.ownRelease;
    node.ownPitchRule = c.ownPitchRule;
    node.fixedPitch = c.nodeFixed;
    suToneVoice request;
    request.referencePitch = 882.0;
    request.releaseTime = 0.05;
    request.fixedPitch = c.requestFixed ? 1 : 0;
    node.prepare(&request, nullptr);
    suWaveformVoice* v = nodeOnlyLayer(request);
    ASSERT_TRUE(v);
    SCOPED_TRACE(::testing::Message() << c.ownRelease << c.ownPitchRule << c.nodeFixed << c.requestFixed);
    EXPECT_DOUBLE_EQ(c.ratio, v->ratio);
    EXPECT_DOUBLE_EQ(c.releaseLength, v->releaseLength);
  }
}

// A rate or pitch of 0 (a damaged file) would give a step of 0 or infinity:
// the layer starts finished and the note sounds nothing.
TEST(suSampleKeyNodePrepare, damagedRateOrPitchFinishesTheLayer) {
  const struct {
    const char* what;
    double nodeRate, requestRate, nodePitch, speed;
  } cases[] = {{"node rate 0", 0.0, 44100.0, 441.0, 1.0},
               {"request rate 0", 44100.0, 0.0, 441.0, 1.0},
               {"node pitch 0", 44100.0, 44100.0, 0.0, 1.0},
               {"speed 0", 44100.0, 44100.0, 441.0, 0.0},
               {"speed NaN", 44100.0, 44100.0, 441.0, std::nan("")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    suSampleKeyNode node;
    makeNodeSine(node);
    node.sampleRate = c.nodeRate;
    node.pitch = c.nodePitch;
    node.speed = c.speed;
    suToneVoice request;
    request.sampleRate = c.requestRate;
    request.referencePitch = 441.0;
    EXPECT_TRUE(node.prepare(&request, nullptr));
    suWaveformVoice* v = nodeOnlyLayer(request);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->finished);
    request.layers.build();
    request.prepare();
    // The first block drops the layer without a sound; the note has ended.
    std::vector<double> out(441, 0.0);
    request.renderA(out.data(), 441);
    EXPECT_EQ(0.0, nodePeakOf(out, 0, out.size()));
    EXPECT_FALSE(request.isActive());
    EXPECT_FALSE(request.renderA(out.data(), 441));
  }
}

// An empty node starts a layer of 0 frames, which sounds nothing.
TEST(suSampleKeyNodePrepare, emptyNodeGivesAnEmptyLayer) {
  suSampleKeyNode node;
  suToneVoice request;
  EXPECT_TRUE(node.prepare(&request, nullptr));
  suWaveformVoice* v = nodeOnlyLayer(request);
  ASSERT_TRUE(v);
  EXPECT_EQ(0, v->end);
}

// Through the real tone voice: the 441 Hz loop requested at 882 Hz sounds
// at 882 Hz, with no step where the loop wraps.
TEST(suSampleKeyNodePrepare, loopPlaysAtTheRequestedPitchWithoutASeam) {
  suSampleKeyNode node;
  makeNodeSine(node);
  suToneVoice request;
  request.sampleRate = 44100.0;
  request.referencePitch = 882.0;
  ASSERT_TRUE(node.prepare(&request, nullptr));
  request.layers.build();
  request.prepare();
  std::vector<double> out = nodeRenderSecond(request);
  const int crossings = nodeZeroCrossings(out);
  EXPECT_NEAR(2 * 882, crossings, 3);
  const double peak = nodePeakOf(out, 0, out.size());
  ASSERT_GT(peak, 0.5);
  // The steepest step of an 882 Hz sine: 2 pi 882 / 44100 of its peak.
  EXPECT_LT(nodeLargestStep(out), peak * 2.0 * kNodeTestPi * 882.0 / 44100.0 * 1.02);
}

TEST(suSampleKeyNodePrepare, fixedPitchPlaysAtTheNodesOwnSpeed) {
  suSampleKeyNode node;
  makeNodeSine(node);
  node.fixedPitch = true;
  node.ownPitchRule = true;
  suToneVoice request;
  request.referencePitch = 882.0;
  ASSERT_TRUE(node.prepare(&request, nullptr));
  request.layers.build();
  request.prepare();
  EXPECT_NEAR(2 * 441, nodeZeroCrossings(nodeRenderSecond(request)), 3);
}

// A note ended over 100 ms fades to silence within 4410 samples.
TEST(suSampleKeyNodePrepare, seekFadesToSilenceIn4410Samples) {
  suSampleKeyNode node;
  makeNodeSine(node);
  suToneVoice request;
  request.referencePitch = 882.0;
  ASSERT_TRUE(node.prepare(&request, nullptr));
  request.layers.build();
  request.prepare();
  std::vector<double> head(4410, 0.0);
  request.renderA(head.data(), 4410);
  ASSERT_GT(nodePeakOf(head, 0, head.size()), 0.5);
  EXPECT_TRUE(request.seek(100.0));
  std::vector<double> tail(8820, 0.0);
  for (int at = 0; at < 8820; at += 441) request.renderB(tail.data() + at, 441);
  EXPECT_GT(nodePeakOf(tail, 0, 441), 0.3);
  EXPECT_EQ(0.0, nodePeakOf(tail, 4412, tail.size()));
  EXPECT_FALSE(request.renderB(tail.data(), 441));
}

// The layer takes the request's LFO and main ramp while they are active,
// and the ramp of its layer descriptor's kind; none of them when inactive.
TEST(suSampleKeyNodePrepare, layerTakesActiveSourcesByKind) {
  for (int active = 0; active < 2; ++active) {
    for (int kind = -1; kind <= 4; ++kind) {  // -1: no layer descriptor
      SCOPED_TRACE(::testing::Message() << "active " << active << " kind " << kind);
      suSampleKeyNode node;
      makeNodeSine(node);
      suToneVoice request;
      for (suParamRamp* r : {&request.lfo.amount, &request.rampMain, &request.rampKind1, &request.rampKind2,
                             &request.rampKind3, &request.rampKind4}) {
        r->setRampInEnabled(active != 0);
        r->setRampOutEnabled(active != 0);
      }
      waveCurve layer;
      layer.controller = kind < 0 ? 0 : kind;
      node.prepare(&request, kind < 0 ? nullptr : &layer);
      suWaveformVoice* v = nodeOnlyLayer(request);
      ASSERT_TRUE(v);
      suParamRamp* byKind[] = {nullptr, &request.rampKind1, &request.rampKind2, &request.rampKind3,
                               &request.rampKind4};
      EXPECT_EQ(active ? &request.lfo : nullptr, v->lfo);
      EXPECT_EQ(active ? &request.rampMain : nullptr, v->mainRamp);
      EXPECT_EQ(active && kind > 0 ? byKind[kind] : nullptr, v->kindRamp);
    }
  }
}

// A loop longer than the block (or negative) from a damaged file never
// puts the loop start outside the samples.
TEST(suSampleKeyNode, finishKeepsTheLoopStartInsideTheBlock) {
  const struct {
    int32_t frames, loopLength, loopStart;
  } cases[] = {{1000, 200, 800}, {1000, 1000, 0}, {1000, 1500, 0},
               {1000, -5, 1000}, {0, 200, 0},     {1000, 0, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frames << " / " << c.loopLength);
    suSampleKeyNode n;
    if (c.frames > 0) fillNodeRamp(n, c.frames);
    n.loopLength = c.loopLength;
    EXPECT_TRUE(n.finish());
    EXPECT_EQ(c.loopStart, n.loopStart);
    EXPECT_EQ(c.loopLength, n.loopLength);
  }
}
