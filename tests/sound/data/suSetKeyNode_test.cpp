/*
 * Checks a key node that holds other nodes and passes preparation, pitch and copying on to them.
 * Most tests use counting members, which record the layer reference they were prepared with and
 * how many are alive. The last one runs sampled members through a tone voice and inspects the
 * layers they start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "suKeyNodeTestUtil.h"
#include "suSetKeyNode.h"
#include "suToneVoice.h"
#include "suWaveformVoice.h"

// A set sounds every member with the member's own layer reference; its own
// argument is not used.
TEST_F(KeyNodeTest, setPreparesMembersWithTheirOwnReferences) {
  suSetKeyNode set;
  EXPECT_EQ(3, set.kind);
  set.members.add(CountedKeyNode::withFrames(10), &layerA);
  set.members.add(CountedKeyNode::withFrames(10), &layerB);
  // A third reference, so a set that passed on its own argument would be caught.
  waveCurve other;
  EXPECT_TRUE(set.prepare(nullptr, &other));
  ASSERT_EQ(2u, CountedKeyNode::prepared().size());
  EXPECT_EQ(&layerA, CountedKeyNode::prepared()[0]);
  EXPECT_EQ(&layerB, CountedKeyNode::prepared()[1]);
}

TEST_F(KeyNodeTest, setPitchReachesMembersEachLimited) {
  suSetKeyNode set;
  set.members.add(CountedKeyNode::withFrames(10), nullptr);
  // 0 is raised to the lower limit of 0.5, in the set and in its member.
  EXPECT_TRUE(set.setPitch(0.0));
  EXPECT_EQ(0.5, set.pitch);
  EXPECT_EQ(0.5, set.members.at(0)->node->pitch);
  set.setPitch(440.0);
  EXPECT_TRUE(set.scalePitch(100.0));
  EXPECT_EQ(44000.0, set.pitch);
  EXPECT_EQ(44000.0, set.members.at(0)->node->pitch);
}

TEST_F(KeyNodeTest, setCopyClonesMembersAndFinishes) {
  suSetKeyNode set;
  CountedKeyNode* member = CountedKeyNode::withFrames(100);
  member->loopLength = 30;
  set.members.add(member, &layerA);
  set.setPitch(123.0);
  std::unique_ptr<suKeyNode> copy(set.clone());
  suSetKeyNode* c = dynamic_cast<suSetKeyNode*>(copy.get());
  ASSERT_TRUE(c);
  EXPECT_EQ(123.0, c->pitch);
  ASSERT_EQ(1, c->members.count());
  EXPECT_NE(member, c->members.at(0)->node);
  EXPECT_EQ(&layerA, c->members.at(0)->layerRef);
  // The copy's loop start is worked out again: 100 frames less a loop of 30 gives 70.
  EXPECT_EQ(70, static_cast<suSampleKeyNode*>(c->members.at(0)->node)->loopStart);
  // One member belongs to the source and one to the copy; clearing the copy destroys only its own.
  EXPECT_EQ(2, CountedKeyNode::live());
  EXPECT_TRUE(c->clear());
  EXPECT_EQ(0, c->members.count());
  EXPECT_EQ(1, CountedKeyNode::live());
}

// Through a real tone voice: a set of two sampled members starts two
// layers, each carrying its own member's layer reference.
TEST(suSetKeyNodePrepare, twoMembersStartTwoLayers) {
  suSetKeyNode set;
  waveCurve a, b;
  for (const waveCurve* ref : {&a, &b}) {
    suSampleKeyNode* member = new suSampleKeyNode();
    ASSERT_TRUE(member->samples.allocate(100));
    member->samples.zero();
    set.members.add(member, ref);
  }
  // Declared after the set so that it is destroyed first: its layers point into the members'
  // samples.
  suToneVoice request;
  EXPECT_TRUE(set.prepare(&request, nullptr));
  ASSERT_EQ(2u, request.layers.all.size());
  suWaveformVoice* first = dynamic_cast<suWaveformVoice*>(request.layers.all[0]);
  suWaveformVoice* second = dynamic_cast<suWaveformVoice*>(request.layers.all[1]);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(&a, first->layerRef);
  EXPECT_EQ(&b, second->layerRef);
  // The same address means that the layer reads the member's block in place.
  EXPECT_EQ(static_cast<suSampleKeyNode*>(set.members.at(0)->node)->samples.data, first->data);
  EXPECT_EQ(static_cast<suSampleKeyNode*>(set.members.at(1)->node)->samples.data, second->data);
}
