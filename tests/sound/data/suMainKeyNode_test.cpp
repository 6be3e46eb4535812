#include "suMainKeyNode.h"

#include <gtest/gtest.h>

#include <memory>

#include "suEnvelope.h"
#include "suKeyNodeTestUtil.h"
#include "suNoiseGen.h"
#include "suPartialGroupList.h"
#include "suPcmTone.h"
#include "suSampleBlock.h"
#include "suSoundUiUtil.h"
#include "suPartialGen.h"
#include "suToneGroup.h"
#include "suToneLayerSet.h"
#include "suToneVoice.h"
#include "suWaveformVoice.h"
#include "suWsServices.h"
#include "waveBuffer.h"
#include "waveOpContext.h"

namespace {

suSampleKeyNode* silentSampleNode(int32_t frames) {
  suSampleKeyNode* n = new suSampleKeyNode();
  n->samples.allocate(frames);
  n->samples.zero();
  return n;
}

}  // namespace

// Before baking there is nothing to sound: no length and no layer.
TEST(suMainKeyNode, newNodeIsSilent) {
  suMainKeyNode n;
  EXPECT_EQ(2, n.kind);
  EXPECT_EQ(0, n.baked.count());
  EXPECT_EQ(0, n.length());
  EXPECT_EQ(1.0, n.tuneRatio());
  EXPECT_EQ(0, n.size());
  suToneVoice request;
  EXPECT_TRUE(n.prepare(&request, nullptr));
  EXPECT_TRUE(request.layers.all.empty());
}

// Through a real tone voice: every baked node starts a layer that answers
// to the node's own key; the argument's reference is not used.
TEST(suMainKeyNode, bakedNodesSoundWithTheirOwnKeys) {
  suMainKeyNode n;
  waveCurve group, other;
  n.baked.add(silentSampleNode(300), nullptr);
  n.baked.add(silentSampleNode(500), &group);
  EXPECT_EQ(500, n.length());
  suToneVoice request;
  EXPECT_TRUE(n.prepare(&request, &other));
  ASSERT_EQ(2u, request.layers.all.size());
  suWaveformVoice* first = dynamic_cast<suWaveformVoice*>(request.layers.all[0]);
  suWaveformVoice* second = dynamic_cast<suWaveformVoice*>(request.layers.all[1]);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(nullptr, first->layerRef);
  EXPECT_EQ(&group, second->layerRef);
  EXPECT_EQ(300, first->end);
  EXPECT_EQ(500, second->end);
}

TEST(suMainKeyNode, pitchAndFinishReachTheBakedNodes) {
  suMainKeyNode n;
  n.baked.add(silentSampleNode(100), nullptr);
  n.baked.add(nullptr, nullptr);
  EXPECT_TRUE(n.setPitch(30000.0));
  EXPECT_EQ(20000.0, n.pitch);
  EXPECT_EQ(20000.0, n.baked.at(0)->node->pitch);
  n.setPitch(200.0);
  EXPECT_TRUE(n.scalePitch(150.0));
  EXPECT_EQ(30000.0, n.pitch);
  EXPECT_EQ(30000.0, n.baked.at(0)->node->pitch);
  suSampleKeyNode* s = static_cast<suSampleKeyNode*>(n.baked.at(0)->node);
  s->loopLength = 40;
  EXPECT_TRUE(n.finish());
  EXPECT_EQ(60, s->loopStart);
}

// A copy owns its own baked nodes under the same keys.
TEST_F(KeyNodeTest, mainCopyClonesBakedNodes) {
  suMainKeyNode n;
  n.setPitch(330.0);
  n.collectFlag = true;
  CountedKeyNode* baked = CountedKeyNode::withFrames(100);
  baked->loopLength = 25;
  n.baked.add(baked, &layerA);
  std::unique_ptr<suKeyNode> copy(n.clone());
  suMainKeyNode* c = dynamic_cast<suMainKeyNode*>(copy.get());
  ASSERT_TRUE(c);
  EXPECT_EQ(2, c->kind);
  EXPECT_EQ(330.0, c->pitch);
  EXPECT_TRUE(c->collectFlag);
  ASSERT_EQ(1, c->baked.count());
  EXPECT_NE(baked, c->baked.at(0)->node);
  EXPECT_EQ(&layerA, c->baked.at(0)->layerRef);
  EXPECT_EQ(75, static_cast<suSampleKeyNode*>(c->baked.at(0)->node)->loopStart);
  EXPECT_EQ(2, CountedKeyNode::live());

  // Copying over a filled node replaces what it had baked.
  suMainKeyNode other;
  other.baked.add(CountedKeyNode::withFrames(5), nullptr);
  other.baked.add(CountedKeyNode::withFrames(5), nullptr);
  EXPECT_EQ(4, CountedKeyNode::live());
  EXPECT_TRUE(other.copyFrom(n));
  EXPECT_EQ(1, other.baked.count());
  EXPECT_EQ(3, CountedKeyNode::live());
  // From another kind only the base fields come.
  suSampleKeyNode sampled;
  EXPECT_TRUE(other.copyFrom(sampled));
  EXPECT_EQ(0, other.baked.count());
  EXPECT_EQ(2, other.kind);
  EXPECT_EQ(2, CountedKeyNode::live());
}

// Baking starts from nothing: the earlier baked nodes and the collect flag
// go (there are no tones to render into new ones).
TEST_F(KeyNodeTest, bakeDropsEarlierBakedNodes) {
  suMainKeyNode n;
  n.collectFlag = true;
  n.baked.add(CountedKeyNode::withFrames(10), &layerA);
  EXPECT_TRUE(n.bakeIfNeeded(nullptr));
  EXPECT_EQ(0, n.baked.count());
  EXPECT_FALSE(n.collectFlag);
  EXPECT_EQ(0, CountedKeyNode::live());
  n.baked.add(CountedKeyNode::withFrames(10), nullptr);
  EXPECT_TRUE(n.clearAll());
  EXPECT_EQ(0, n.baked.count());
  EXPECT_EQ(0, CountedKeyNode::live());
}

// ---- Tones, groups and the voice set-up ----

namespace {

suPcmTone* groupedTone(suMainKeyNode& node, const char* name, suToneGroup* group) {
  suPcmTone* tone = new suPcmTone();
  tone->name = name;
  tone->toneGroup = group;
  return node.tones.append(tone);
}

suToneGroup* namedGroup(suMainKeyNode& node, const char* name, double gain) {
  suToneGroup* group = new suToneGroup();
  group->name = name;
  group->gain = gain;
  group->curve.controller = 2;
  return node.toneGroups.append(group);
}

// A sampled node of frames frames holding value.
suSampleKeyNode* filledNode(int32_t frames, double value) {
  suSampleKeyNode* n = new suSampleKeyNode();
  n->samples.allocate(frames);
  for (int32_t i = 0; i < frames; ++i) n->samples.data[i] = value;
  return n;
}

}  // namespace

// A copy is deep: its own groups, tones in the copied groups by position,
// its own baked nodes and blocks, keys moved to its own group curves; the
// voice set-up stays its own. Everything goes with the copy.
TEST(suMainKeyNodeCopy, copyIsDeepAndRelinked) {
  const int32_t blocksBefore = suSampleBlock::liveCount();
  {
    suMainKeyNode n;
    n.setPitch(220.0);
    suToneGroup* a = namedGroup(n, "A", 0.25);
    suToneGroup* b = namedGroup(n, "B", -0.5);
    groupedTone(n, "t0", nullptr);
    groupedTone(n, "t1", b);
    groupedTone(n, "t2", a);
    n.baked.add(filledNode(10, 0.5), nullptr);
    n.baked.add(filledNode(20, 0.25), &b->curve);
    waveCurve foreign;
    n.baked.add(filledNode(30, 0.125), &foreign);
    n.voiceSetup.modeCode = 9;
    EXPECT_EQ(blocksBefore + 3, suSampleBlock::liveCount());

    std::unique_ptr<suKeyNode> copy(n.clone());
    suMainKeyNode* c = dynamic_cast<suMainKeyNode*>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(220.0, c->pitch);
    ASSERT_EQ(2, c->toneGroups.count());
    for (int i = 0; i < 2; ++i) {
      EXPECT_NE(n.toneGroups.at(i), c->toneGroups.at(i));
      EXPECT_TRUE(c->toneGroups.at(i)->name == n.toneGroups.at(i)->name);
      EXPECT_EQ(n.toneGroups.at(i)->gain, c->toneGroups.at(i)->gain);
      EXPECT_EQ(2, c->toneGroups.at(i)->curve.controller);
    }
    ASSERT_EQ(3, c->tones.count());
    EXPECT_EQ(nullptr, c->tones.at(0)->toneGroup);
    EXPECT_EQ(c->toneGroups.at(1), c->tones.at(1)->toneGroup);
    EXPECT_EQ(c->toneGroups.at(0), c->tones.at(2)->toneGroup);
    EXPECT_NE(n.tones.at(1), c->tones.at(1));
    ASSERT_EQ(3, c->baked.count());
    EXPECT_EQ(nullptr, c->baked.at(0)->layerRef);
    EXPECT_EQ(c->toneGroups.keyAt(1), c->baked.at(1)->layerRef);
    EXPECT_EQ(&foreign, c->baked.at(2)->layerRef);
    for (int i = 0; i < 3; ++i) {
      suSampleKeyNode* mine = static_cast<suSampleKeyNode*>(n.baked.at(i)->node);
      suSampleKeyNode* theirs = static_cast<suSampleKeyNode*>(c->baked.at(i)->node);
      EXPECT_NE(mine->block, theirs->block);
      ASSERT_EQ(mine->samples.count, theirs->samples.count);
      EXPECT_EQ(mine->samples.data[0], theirs->samples.data[0]);
    }
    EXPECT_EQ(blocksBefore + 6, suSampleBlock::liveCount());
    EXPECT_EQ(6, c->voiceSetup.modeCode);

    // Copying over a node that had its own tones and groups replaces them.
    suMainKeyNode other;
    namedGroup(other, "old", 0.0);
    groupedTone(other, "old", nullptr);
    other.baked.add(filledNode(5, 1.0), nullptr);
    EXPECT_TRUE(other.copyFrom(*c));
    EXPECT_EQ(3, other.tones.count());
    EXPECT_EQ(other.toneGroups.at(0), other.tones.at(2)->toneGroup);
    EXPECT_EQ(blocksBefore + 9, suSampleBlock::liveCount());
    copy.reset();
    // The copy of the copy refers to nothing of the node that went.
    EXPECT_EQ(other.toneGroups.keyAt(1), other.baked.at(1)->layerRef);
    EXPECT_EQ(other.toneGroups.at(1), other.tones.at(1)->toneGroup);
  }
  EXPECT_EQ(blocksBefore, suSampleBlock::liveCount());
}

// The wave notices reach every tone; pitch reaches the tones and the
// baked nodes; revalidate and finish reach the tones.
TEST(suMainKeyNodeTones, pitchReachesTonesAndBakedNodes) {
  suMainKeyNode n;
  suPcmTone* t0 = groupedTone(n, "a", nullptr);
  suPcmTone* t1 = groupedTone(n, "b", nullptr);
  n.baked.add(filledNode(10, 0.0), nullptr);
  EXPECT_TRUE(n.setPitch(330.0));
  EXPECT_EQ(330.0, t0->referenceFrequency);
  EXPECT_EQ(330.0, t1->referenceFrequency);
  EXPECT_EQ(330.0, n.baked.at(0)->node->pitch);
  t0->baseFrequency = 100.0;
  EXPECT_TRUE(n.scalePitch(2.0));
  EXPECT_EQ(200.0, t0->baseFrequency);
  EXPECT_EQ(660.0, n.pitch);
  EXPECT_EQ(660.0, n.baked.at(0)->node->pitch);
  EXPECT_TRUE(n.revalidate());
  EXPECT_TRUE(n.finish());
}

// The collect walk numbers the tones in the record's tone field, copies
// the record for every tone that clipped, and leaves the field at -1.
TEST(suMainKeyNodeTones, collectNumbersTheClippedTones) {
  suMainKeyNode n;
  groupedTone(n, "a", nullptr);
  groupedTone(n, "b", nullptr)->collect = 1;
  groupedTone(n, "c", nullptr);
  groupedTone(n, "d", nullptr)->collect = 1;
  qoPtrList<void*> list;
  int32_t record[4] = {7, 8, 0, 9};
  EXPECT_TRUE(n.collect(list, record));
  ASSERT_EQ(2, list.count());
  const int32_t* first = static_cast<const int32_t*>(list.get(0));
  const int32_t* second = static_cast<const int32_t*>(list.get(1));
  EXPECT_EQ(1, first[2]);
  EXPECT_EQ(3, second[2]);
  EXPECT_EQ(7, first[0]);
  EXPECT_EQ(8, second[1]);
  EXPECT_EQ(-1, record[2]);
  deleteListItems(list);
}

TEST(suMainKeyNodeTones, clearAllEmptiesTonesGroupsAndBakedNodes) {
  suMainKeyNode n;
  namedGroup(n, "g", 0.0);
  groupedTone(n, "t", n.toneGroups.at(0));
  n.baked.add(filledNode(3, 0.0), nullptr);
  EXPECT_TRUE(n.clearAll());
  EXPECT_EQ(0, n.tones.count());
  EXPECT_EQ(0, n.toneGroups.count());
  EXPECT_EQ(0, n.baked.count());
}

// The two default builders: a tone "main" at the node's pitch with one
// generator; the noise preset's envelope reads as milliseconds and percent.
TEST(suMainKeyNodeInit, noisePresetBuildsAFilteredNoiseTone) {
  suMainKeyNode n;
  n.setPitch(300.0);
  namedGroup(n, "gone", 0.0);
  EXPECT_TRUE(n.initNoisePreset());
  EXPECT_EQ(0, n.toneGroups.count());
  ASSERT_EQ(1, n.tones.count());
  suPcmTone* tone = n.tones.at(0);
  EXPECT_STREQ("main", tone->name.text());
  EXPECT_EQ(300.0, tone->referenceFrequency);
  EXPECT_EQ(300.0, tone->baseFrequency);
  const double points[3][3] = {{0.005, 1.0, -0.2}, {0.1, 0.2, -0.4}, {0.5, 0.0, -0.4}};
  ASSERT_EQ(3, tone->envelope.count());
  for (int i = 0; i < 3; ++i) {
    const suEnvPoint* p = tone->envelope.pointAt(i);
    EXPECT_DOUBLE_EQ(points[i][0], p->time()) << i;
    EXPECT_DOUBLE_EQ(points[i][1], p->level()) << i;
    EXPECT_DOUBLE_EQ(points[i][2], p->curve()) << i;
  }
  EXPECT_FALSE(tone->isSustained());
  ASSERT_EQ(1, tone->generators.count());
  suNoiseGen* gen = dynamic_cast<suNoiseGen*>(tone->generators.at(0));
  ASSERT_TRUE(gen);
  EXPECT_EQ(1, gen->groups.count());
  EXPECT_EQ(300.0, gen->baseFrequency);
  EXPECT_TRUE(gen->filterNode1.enabled);
  EXPECT_TRUE(gen->filterNode2.enabled);
  EXPECT_NEAR(600.0, gen->filterNode1.frequency(), 1e-9);
  EXPECT_NEAR(900.0, gen->filterNode2.frequency(), 1e-9);
  // Baked at once: one node for the one plain tone.
  EXPECT_EQ(1, n.baked.count());
}

TEST(suMainKeyNodeInit, defaultBuildsOneSpectrumTone) {
  suMainKeyNode n;
  n.setPitch(261.5);
  groupedTone(n, "gone", nullptr);
  EXPECT_TRUE(n.initDefault());
  ASSERT_EQ(1, n.tones.count());
  suPcmTone* tone = n.tones.at(0);
  EXPECT_STREQ("main", tone->name.text());
  EXPECT_EQ(261.5, tone->referenceFrequency);
  ASSERT_EQ(1, tone->generators.count());
  suPartialGen* gen = dynamic_cast<suPartialGen*>(tone->generators.at(0));
  ASSERT_TRUE(gen);
  EXPECT_EQ(261.5, gen->baseFrequency);
  ASSERT_TRUE(gen->groupList());
  EXPECT_EQ(1, gen->groupList()->count());
}

// Without a workstation there is no player: the buffer takes the node's
// length in silence, keeping a format it has.
TEST(suMainKeyNodeRender, withoutAWorkstationTheBufferIsSilentAtTheNodesLength) {
  ASSERT_EQ(nullptr, suWsServices::installed());
  suMainKeyNode n;
  n.baked.add(filledNode(300, 0.5), nullptr);
  n.baked.add(filledNode(700, 0.25), nullptr);
  const struct {
    int32_t code;
    int32_t frames;
    int32_t expectCode;
  } cases[] = {{0, 0, 5}, {2, 10, 2}, {5, 2000, 5}, {7, 5, 7}};
  for (const auto& c : cases) {
    waveBuffer buffer;
    if (c.code != 0) {
      ASSERT_TRUE(buffer.setFormat(22050.0, c.code));
      waveOpContext ctx;
      ASSERT_TRUE(buffer.resize(ctx, c.frames, false, true));
      for (int32_t i = 0; i < c.frames; ++i) buffer.writeSample(i, 0.75);
    }
    EXPECT_TRUE(n.renderInto(buffer, 1, 2)) << c.code;
    EXPECT_EQ(700, buffer.frameCount) << c.code;
    EXPECT_EQ(c.expectCode, buffer.typeCode) << c.code;
    for (int32_t i = 0; i < buffer.frameCount; ++i) ASSERT_EQ(0.0, buffer.readSample(i)) << c.code << " " << i;
  }
  // Before baking the buffer is emptied.
  suMainKeyNode unbaked;
  waveBuffer buffer(10, 44100.0, 5);
  EXPECT_TRUE(unbaked.renderInto(buffer, 0, 0));
  EXPECT_EQ(0, buffer.frameCount);
}

// The tone editor's current frame and filter frame belong to the node's
// tones: every operation that deletes the tones lets go of them, so the
// edit state never answers a freed frame (nor reads its kind).
TEST(suMainKeyNodeInit, replacingTheTonesForgetsTheEditStatesFrames) {
  struct Case {
    const char* name;
    bool (*run)(suMainKeyNode&);
  };
  const Case cases[] = {
      {"clearAll", [](suMainKeyNode& n) { return n.clearAll(); }},
      {"initDefault", [](suMainKeyNode& n) { return n.initDefault(); }},
      {"initNoisePreset", [](suMainKeyNode& n) { return n.initNoisePreset(); }},
      {"copyFrom",
       [](suMainKeyNode& n) {
         suMainKeyNode other;
         return n.copyFrom(other);
       }},
  };
  for (const Case& c : cases) {
    suMainKeyNode n;
    ASSERT_TRUE(n.initDefault()) << c.name;
    suPcmTone* tone = n.tones.at(0);
    ASSERT_TRUE(tone && tone->generators.count() == 1) << c.name;
    suToneLayerSet* filter = tone->formants.append(new suToneLayerSet());
    ASSERT_TRUE(filter) << c.name;
    n.voiceSetup.setCurrentFrame(tone->generators.at(0));
    n.voiceSetup.setCurrentFilterFrame(filter);
    ASSERT_NE(0, n.voiceSetup.currentFrameKind()) << c.name;
    EXPECT_TRUE(c.run(n)) << c.name;
    EXPECT_EQ(nullptr, n.voiceSetup.currentFrame()) << c.name;
    EXPECT_EQ(0, n.voiceSetup.currentFrameKind()) << c.name;
    EXPECT_EQ(nullptr, n.voiceSetup.currentFilterFrame()) << c.name;
  }
}
