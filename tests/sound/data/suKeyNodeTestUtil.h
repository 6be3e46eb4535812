#pragma once
// A sampled key node for the node tests that counts its live instances and
// records the layer reference of every prepare call, with the fixture that
// checks none outlives a test.

#include <gtest/gtest.h>

#include <vector>

#include "suCountedTestUtil.h"
#include "suSampleKeyNode.h"
#include "waveCurve.h"

class CountedKeyNode : public suSampleKeyNode, public suLiveCount<CountedKeyNode> {
public:
  static std::vector<const waveCurve*>& prepared() {
    static std::vector<const waveCurve*> refs;
    return refs;
  }
  suKeyNode* clone() const override {
    CountedKeyNode* copy = new CountedKeyNode();
    copy->copyFrom(*this);
    return copy;
  }
  bool prepare(suToneVoice*, const waveCurve* layerRef) override {
    prepared().push_back(layerRef);
    return true;
  }
  // Silence of the given length.
  static CountedKeyNode* withFrames(int32_t frames) {
    CountedKeyNode* n = new CountedKeyNode();
    n->samples.allocate(frames);
    n->samples.zero();
    return n;
  }
};

class KeyNodeTest : public ::testing::Test {
protected:
  void SetUp() override { CountedKeyNode::prepared().clear(); }
  void TearDown() override { EXPECT_EQ(0, CountedKeyNode::live()); }
  waveCurve layerA, layerB;
};
