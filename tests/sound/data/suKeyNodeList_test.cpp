/*
 * Exercises a list of pairs, each joining a key node that the pair owns with a layer reference
 * that it merely points to. The fixture's live count of nodes serves as the ownership check: it
 * must match after adding, clearing and copying, and be zero at teardown. Calls made on the whole
 * list are then checked on the individual nodes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "suKeyNodeList.h"
#include "suKeyNodeTestUtil.h"


TEST_F(KeyNodeTest, pairsOwnTheirNodes) {
  {
    suKeyNodeList list;
    suKeyNodePair* a = list.add(CountedKeyNode::withFrames(100), &layerA);
    ASSERT_TRUE(a);
    EXPECT_EQ(&layerA, a->layerRef);
    EXPECT_EQ(1, a->nodeKind());
    suKeyNodePair* empty = list.add(nullptr, &layerB);
    ASSERT_TRUE(empty);
    EXPECT_EQ(0, empty->nodeKind());
    EXPECT_EQ(2, list.count());
    EXPECT_EQ(a, list.at(0));
    EXPECT_EQ(nullptr, list.at(2));
    EXPECT_EQ(nullptr, list.at(-1));
    EXPECT_EQ(1, CountedKeyNode::live());
    EXPECT_TRUE(a->clear());
    EXPECT_EQ(0, CountedKeyNode::live());
    EXPECT_EQ(nullptr, a->layerRef);
    // The first pair's node is already gone and the second never had one, so a fresh node is
    // needed for clear to have something to delete.
    list.add(CountedKeyNode::withFrames(10), nullptr);
    EXPECT_TRUE(list.clear());
    EXPECT_EQ(0, list.count());
    EXPECT_EQ(0, CountedKeyNode::live());
    list.add(CountedKeyNode::withFrames(10), nullptr);
  }  // the list's destructor deletes the rest
}

TEST_F(KeyNodeTest, copyClonesNodesAndKeepsReferences) {
  suKeyNodeList list;
  list.add(CountedKeyNode::withFrames(100), &layerA);
  list.add(nullptr, &layerB);
  list.add(CountedKeyNode::withFrames(300), nullptr);
  std::unique_ptr<suKeyNodeList> copy(list.clone());
  ASSERT_TRUE(copy);
  ASSERT_EQ(3, copy->count());
  // Two nodes in the source plus two clones; the pair without a node adds none.
  EXPECT_EQ(4, CountedKeyNode::live());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list.at(i)->layerRef, copy->at(i)->layerRef);
    EXPECT_EQ(list.at(i)->nodeKind(), copy->at(i)->nodeKind());
    if (list.at(i)->node) {
      EXPECT_NE(list.at(i)->node, copy->at(i)->node);
    }
  }
  EXPECT_EQ(nullptr, copy->at(1)->node);
  EXPECT_EQ(300, copy->maxLength());
  // Copying over a filled list replaces its pairs.
  suKeyNodeList other;
  other.add(CountedKeyNode::withFrames(5), nullptr);
  EXPECT_TRUE(other.copyFrom(list));
  EXPECT_EQ(3, other.count());
  // Two nodes in each of the three lists; a seventh would mean the replaced 5-frame node had
  // leaked.
  EXPECT_EQ(6, CountedKeyNode::live());
}

TEST_F(KeyNodeTest, broadcastsReachEveryNode) {
  suKeyNodeList list;
  EXPECT_EQ(0, list.maxLength());
  list.add(CountedKeyNode::withFrames(1000), &layerA);
  list.add(nullptr, nullptr);
  list.add(CountedKeyNode::withFrames(400), &layerB);
  EXPECT_EQ(1000, list.maxLength());
  EXPECT_TRUE(list.setPitchAll(30000.0));
  EXPECT_EQ(20000.0, list.at(0)->node->pitch);
  EXPECT_EQ(20000.0, list.at(2)->node->pitch);
  EXPECT_TRUE(list.setPitchAll(100.0));
  EXPECT_TRUE(list.scalePitchAll(3.0));
  EXPECT_EQ(300.0, list.at(0)->node->pitch);
  static_cast<suSampleKeyNode*>(list.at(2)->node)->loopLength = 100;
  EXPECT_TRUE(list.finishAll());
  // With 400 frames and a loop of 100, finishing puts the loop at the end: 400 - 100 = 300.
  EXPECT_EQ(300, static_cast<suSampleKeyNode*>(list.at(2)->node)->loopStart);
  // A null request will do here, because the counting node just records the layer reference.
  EXPECT_TRUE(list.prepareAll(nullptr));
  ASSERT_EQ(2u, CountedKeyNode::prepared().size());
  EXPECT_EQ(&layerA, CountedKeyNode::prepared()[0]);
  EXPECT_EQ(&layerB, CountedKeyNode::prepared()[1]);
}

