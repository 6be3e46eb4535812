#include "suMainKeyNode.h"

#include <gtest/gtest.h>

#include <memory>

#include "suKeyNodeTestUtil.h"
#include "suToneVoice.h"
#include "suWaveformVoice.h"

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
