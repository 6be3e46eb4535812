// The formant's broadcasts over its groups and the modulator operations on
// every group's partials, the generated ones included.
#include "suToneLayerSet.h"

#include <gtest/gtest.h>

#include <limits>

#include "suBandItem.h"
#include "suBandSet.h"
#include "suFormantListTestUtil.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"

namespace {

// A formant with two groups (explicit partial 500 Hz, band items 300 and
// 1000 Hz; the second group 700 / 200 / 2000) whose band sets generated
// partials for 100 Hz.
void layerOpsTestFormant(suToneLayerSet& f) {
  suFormantTestAddGroup(f, 500.0, 300.0, 1000.0);
  suFormantTestAddGroup(f, 700.0, 200.0, 2000.0);
  f.setFrequency(100.0);
  ASSERT_GT(f.layerAt(0)->bands.partialCount(), 0);
  ASSERT_GT(f.layerAt(1)->bands.partialCount(), 0);
}

}  // namespace

TEST(suToneLayerSetOps, NewFormantHasBothFilterPartialsOff) {
  suToneLayerSet f;
  EXPECT_EQ(0, f.node1.enabled);
  EXPECT_EQ(0, f.node2.enabled);
  // A copy carries the flags the user set.
  f.node1.enabled = 1;
  suToneLayerSet* copy = f.clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(1, copy->node1.enabled);
  EXPECT_EQ(0, copy->node2.enabled);
  delete copy;
}

TEST(suToneLayerSetOps, LayerBroadcastsReachPartialsAndBandItemsOnly) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    int op;  // 1 scale, 2 shift
    double x;
    bool ok;
    double partial0, item0, partial1, item1;  // group 0, group 1 afterwards
  } cases[] = {
      {1, 2.0, true, 1000.0, 600.0, 1400.0, 400.0},
      {1, 0.5, true, 250.0, 150.0, 350.0, 100.0},
      {2, 50.0, true, 550.0, 350.0, 750.0, 250.0},
      {2, -100.0, true, 400.0, 200.0, 600.0, 100.0},
      // Not a number: every frequency would be lost; nothing changes.
      {1, nan, false, 500.0, 300.0, 700.0, 200.0},
      {1, inf, false, 500.0, 300.0, 700.0, 200.0},
      {2, nan, false, 500.0, 300.0, 700.0, 200.0},
      {2, -inf, false, 500.0, 300.0, 700.0, 200.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " x " << c.x);
    suToneLayerSet f;
    layerOpsTestFormant(f);
    const bool ok = c.op == 1 ? f.layerOp1(c.x) : f.layerOp2(c.x);
    EXPECT_EQ(c.ok, ok);
    EXPECT_EQ(c.partial0, f.layerAt(0)->partials.at(0)->frequency());
    EXPECT_EQ(c.item0, f.layerAt(0)->bands.at(0)->frequency);
    EXPECT_EQ(c.partial1, f.layerAt(1)->partials.at(0)->frequency());
    EXPECT_EQ(c.item1, f.layerAt(1)->bands.at(0)->frequency);
    // The filter partials and the base belong to the formant, not its layers.
    EXPECT_EQ(1760.0, f.node1.frequency());
    EXPECT_EQ(2640.0, f.node2.frequency());
    EXPECT_EQ(100.0, f.baseFrequency);
  }
}

TEST(suToneLayerSetOps, LayerBroadcastsWithoutGroupsAnswerTrue) {
  suToneLayerSet f;
  EXPECT_TRUE(f.layerOp1(2.0));
  EXPECT_TRUE(f.layerOp2(10.0));
}

TEST(suToneLayerSetOps, ModulatorOpsReachExplicitAndGeneratedPartials) {
  suToneTremolo tremolo;
  suToneVibrato vibrato;
  suToneLayerSet f;
  suFormantTestAddGroup(f, 500.0, 300.0, 1000.0);
  suFormantTestAddGroup(f, 700.0, 200.0, 2000.0);
  for (int g = 0; g < 2; ++g) {
    suPartialGroup* group = f.layerAt(g);
    group->partials.at(0)->setAmpModRef(&tremolo);
    group->partials.at(0)->setPitchModRef(&vibrato);
    // The generated partials are clones of the master and share its settings.
    group->bands.master().setAmpModRef(&tremolo);
    group->bands.master().setPitchModRef(&vibrato);
  }
  f.setFrequency(100.0);

  // Every partial the formant's layers hold: explicit ones and generated ones.
  auto each = [&](auto check) {
    int seen = 0;
    for (int g = 0; g < f.layers().count(); ++g) {
      suPartialGroup* group = f.layerAt(g);
      for (int k = 0; k < group->partials.count(); ++k, ++seen) check(*group->partials.at(k));
      for (int k = 0; k < group->bands.partialCount(); ++k, ++seen)
        check(*group->bands.partialAt(k));
    }
    return seen;
  };
  ASSERT_GT(each([](suPartial& p) { EXPECT_EQ(nullptr, p.ampModulator()); }), 2);

  EXPECT_TRUE(f.nodesOp2(44100.0, 1.0));
  each([](suPartial& p) { EXPECT_NE(nullptr, p.ampModulator()); });
  each([](suPartial& p) { EXPECT_EQ(nullptr, p.pitchModulator()); });

  EXPECT_TRUE(f.nodesOp4(44100.0, 440.0, 1.0));
  each([](suPartial& p) { EXPECT_NE(nullptr, p.pitchModulator()); });

  EXPECT_TRUE(f.nodesOp1());
  each([](suPartial& p) { EXPECT_EQ(nullptr, p.ampModulator()); });
  each([](suPartial& p) { EXPECT_NE(nullptr, p.pitchModulator()); });

  EXPECT_TRUE(f.nodesOp3());
  each([](suPartial& p) { EXPECT_EQ(nullptr, p.pitchModulator()); });

  // The filter partials are not among the layers' partials.
  f.node1.setAmpModRef(&tremolo);
  EXPECT_TRUE(f.nodesOp2(44100.0, 1.0));
  EXPECT_EQ(nullptr, f.node1.ampModulator());
  f.node1.setAmpModRef(nullptr);
}

TEST(suToneLayerSetOps, ModulatorOpsLeavePartialsWithoutASettingWithout) {
  suToneLayerSet f;
  layerOpsTestFormant(f);
  EXPECT_TRUE(f.nodesOp2(44100.0, 1.0));
  EXPECT_TRUE(f.nodesOp4(44100.0, 440.0, 1.0));
  EXPECT_EQ(nullptr, f.layerAt(0)->partials.at(0)->ampModulator());
  EXPECT_EQ(nullptr, f.layerAt(0)->bands.partialAt(0)->pitchModulator());
}
