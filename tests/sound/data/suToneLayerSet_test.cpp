#include "suToneLayerSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "suBandSet.h"
#include "suFormantListTestUtil.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

namespace {

// Every test starts with no counted setting alive and ends with none once
// the tone's own lists are emptied: a clone a formant kept would show.
class suToneLayerSetRefs : public suCountedModsTest {
protected:
  void SetUp() override {
    suCountedModsTest::SetUp();
    suFormantTestSet::live() = 0;
  }
  void TearDown() override {
    suCountedModsTest::TearDown();
    EXPECT_EQ(0, suFormantTestSet::live());
  }
};

}  // namespace

TEST(suToneLayerSet, StartsAsANewFormant) {
  suToneLayerSet f;
  EXPECT_EQ(1, f.enabled);
  EXPECT_EQ(440.0, f.baseFrequency);
  EXPECT_EQ(0, f.timeMs);
  EXPECT_EQ(3, f.node1.kind);
  EXPECT_EQ(1760.0, f.node1.frequency());
  EXPECT_EQ(1.0, f.node1.level());
  EXPECT_EQ(4, f.node2.kind);
  EXPECT_EQ(2640.0, f.node2.frequency());
  EXPECT_EQ(1.0, f.node2.level());
  EXPECT_EQ(0.0, f.value());
  EXPECT_EQ(0, f.selection1);
  EXPECT_EQ(0, f.selection2);
  EXPECT_EQ(0, f.layers().count());
  EXPECT_EQ(nullptr, f.layerAt(0));
  EXPECT_EQ(nullptr, f.ampModRef());
  EXPECT_EQ(nullptr, f.pitchModRef());
}

TEST(suToneLayerSet, SetTimeStoresWholeMilliseconds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double seconds;
    int32_t ms;
    double back;
  } cases[] = {
      {1.2345, 1234, 1.234},
      {-3.0, 0, 0.0},
      {0.0009, 0, 0.0},
      {2.0, 2000, 2.0},
      {nan, 0, 0.0},
      // Beyond the int32 range: the largest time, not an undefined one.
      {1e12, INT32_MAX, INT32_MAX / 1000.0},
  };
  for (const auto& c : cases) {
    suToneLayerSet f;
    f.timeMs = 77;
    EXPECT_TRUE(f.setTime(c.seconds));
    EXPECT_EQ(c.ms, f.timeMs) << c.seconds;
    EXPECT_DOUBLE_EQ(c.back, f.time()) << c.seconds;
  }
}

TEST(suToneLayerSet, CopyIsIndependentOfItsSource) {
  suToneLayerSet a;
  a.enabled = 0;
  a.setBase(220.0);
  a.setTime(1.5);
  a.setValue(0.25);
  a.selection1 = 3;
  a.selection2 = 4;
  a.node1.setFrequency(1000.0);
  a.node2.setLevel(0.5);
  a.ownStart = 1.0;
  a.scaledLength = 2.0;
  suFormantTestAddGroup(a, 500.0)->name = "01";

  suToneLayerSet* b = a.clone();
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(0, b->enabled);
  EXPECT_EQ(220.0, b->baseFrequency);
  EXPECT_EQ(1500, b->timeMs);
  EXPECT_EQ(0.25, b->value());
  EXPECT_EQ(3, b->selection1);
  EXPECT_EQ(4, b->selection2);
  EXPECT_EQ(1000.0, b->node1.frequency());
  EXPECT_EQ(4, b->node2.kind);
  EXPECT_EQ(0.5, b->node2.level());
  EXPECT_EQ(1.0, b->ownStart);
  EXPECT_EQ(2.0, b->scaledLength);
  ASSERT_EQ(1, b->layers().count());
  ASSERT_NE(a.layerAt(0), b->layerAt(0));
  EXPECT_EQ("01", std::string(b->layerAt(0)->name.text()));
  ASSERT_EQ(1, b->layerAt(0)->partials.count());

  // Changing the copy leaves the source as it was.
  b->node1.setFrequency(50.0);
  b->layerAt(0)->partials.at(0)->setFrequency(60.0);
  b->layerAt(0)->bands.at(0)->frequency = 70.0;
  b->clearLayers();
  EXPECT_EQ(1000.0, a.node1.frequency());
  ASSERT_EQ(1, a.layers().count());
  EXPECT_EQ(500.0, a.layerAt(0)->partials.at(0)->frequency());
  EXPECT_EQ(300.0, a.layerAt(0)->bands.at(0)->frequency);

  // A second copy replaces the groups instead of adding to them.
  suFormantTestAddGroup(*b);
  suFormantTestAddGroup(*b);
  EXPECT_TRUE(b->copyFrom(a));
  EXPECT_EQ(1, b->layers().count());
  // Copying a set onto itself keeps it.
  EXPECT_TRUE(b->copyFrom(*b));
  EXPECT_EQ(1, b->layers().count());
  delete b;
}

TEST(suToneLayerSet, SetFrequencyRegeneratesEveryGroupsBands) {
  suToneLayerSet f;
  suPartialGroup* g1 = suFormantTestAddGroup(f, 500.0, 300.0, 1000.0);
  suPartialGroup* g2 = suFormantTestAddGroup(f, 500.0, 450.0, 900.0);
  g2->enabled = 0;

  EXPECT_TRUE(f.setFrequency(100.0));
  EXPECT_EQ(100.0, f.baseFrequency);
  // Harmonics of 100 Hz from the first item to the last.
  ASSERT_EQ(8, g1->bands.partialCount());
  for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(300.0 + 100.0 * i, g1->bands.partialAt(i)->frequency());
  EXPECT_EQ(100.0, g1->bands.master().frequency());
  // A disabled group regenerates too: it keeps up with the formant.
  ASSERT_EQ(5, g2->bands.partialCount());
  EXPECT_DOUBLE_EQ(500.0, g2->bands.partialAt(0)->frequency());
  // The explicit partials keep their frequency.
  EXPECT_EQ(500.0, g1->partials.at(0)->frequency());

  // A fundamental of 0 ends promptly with nothing generated.
  EXPECT_TRUE(f.setFrequency(0.0));
  EXPECT_EQ(0, g1->bands.partialCount());
  EXPECT_EQ(0, g2->bands.partialCount());
}

TEST(suToneLayerSet, RefreshGeneratesTheEnabledGroupsForTheFrequency) {
  suToneLayerSet f;
  suPartialGroup* on = suFormantTestAddGroup(f);
  suPartialGroup* off = suFormantTestAddGroup(f);
  off->enabled = 0;
  f.setBase(250.0);
  EXPECT_TRUE(f.refresh());
  // 500, 750 and 1000 Hz lie between the items.
  ASSERT_EQ(3, on->bands.partialCount());
  EXPECT_DOUBLE_EQ(500.0, on->bands.partialAt(0)->frequency());
  EXPECT_EQ(0, off->bands.partialCount());
}

TEST(suToneLayerSet, ScalePitchMovesFilterPartialsAndGroupsButNotTheFrequency) {
  suToneLayerSet f;
  suPartialGroup* g = suFormantTestAddGroup(f, 500.0, 300.0, 1000.0);
  EXPECT_TRUE(f.scalePitch(2.0));
  EXPECT_EQ(3520.0, f.node1.frequency());
  EXPECT_EQ(5280.0, f.node2.frequency());
  EXPECT_EQ(1000.0, g->partials.at(0)->frequency());
  EXPECT_EQ(600.0, g->bands.at(0)->frequency);
  EXPECT_EQ(2000.0, g->bands.at(1)->frequency);
  EXPECT_EQ(440.0, f.baseFrequency);
}

TEST_F(suToneLayerSetRefs, UsesAndDropFindEveryPlaceAReferenceCanBe) {
  suToneTremolo* t = tremolos.append(new suCountedTremolo("Tr01"));
  suToneTremolo* other = tremolos.append(new suCountedTremolo("Tr02"));
  suToneVibrato* v = vibratos.append(new suCountedVibrato("Tr01"));
  suToneVibrato* otherV = vibratos.append(new suCountedVibrato("Tr02"));
  // Where the setting is referred to; each case holds one reference.
  enum Where { kOwn, kNode1, kNode2, kGroupPartial, kBandMaster };
  for (Where w : {kOwn, kNode1, kNode2, kGroupPartial, kBandMaster}) {
    suToneLayerSet f;
    suPartialGroup* g = suFormantTestAddGroup(f);
    f.setAmpModRef(other);
    f.setPitchModRef(otherV);
    suPartial* p = nullptr;
    switch (w) {
      case kOwn:
        f.setAmpModRef(t);
        f.setPitchModRef(v);
        break;
      case kNode1: p = &f.node1; break;
      case kNode2: p = &f.node2; break;
      case kGroupPartial: p = g->partials.at(0); break;
      case kBandMaster: p = &g->bands.master(); break;
    }
    if (p) {
      p->setAmpModRef(t);
      p->setPitchModRef(v);
    }
    EXPECT_TRUE(f.usesAmpMod(t)) << w;
    EXPECT_TRUE(f.usesPitchMod(v)) << w;
    EXPECT_FALSE(f.usesAmpMod(nullptr)) << w;
    EXPECT_FALSE(f.usesPitchMod(nullptr)) << w;

    EXPECT_TRUE(f.dropAmpMod(t));
    EXPECT_FALSE(f.usesAmpMod(t)) << w;
    EXPECT_TRUE(f.usesPitchMod(v)) << w;
    EXPECT_TRUE(f.dropPitchMod(v));
    EXPECT_FALSE(f.usesPitchMod(v)) << w;
    if (p) {
      EXPECT_EQ(nullptr, p->ampModRef()) << w;
      EXPECT_EQ(nullptr, p->pitchModRef()) << w;
    }
    if (w == kOwn) {
      EXPECT_EQ(nullptr, f.ampModRef());
      EXPECT_EQ(nullptr, f.pitchModRef());
    } else {
      // Another setting stays referred to.
      EXPECT_EQ(other, f.ampModRef()) << w;
      EXPECT_EQ(otherV, f.pitchModRef()) << w;
    }
  }
}

TEST_F(suToneLayerSetRefs, CopyOwnsClonesOfItsReferencesUntilRemapped) {
  suToneTremolo* t = tremolos.append(new suCountedTremolo("Tr01"));
  suToneVibrato* v = vibratos.append(new suCountedVibrato("Tr01"));
  suToneLayerSet a;
  a.setAmpModRef(t);
  a.setPitchModRef(v);

  suToneLayerSet* b = a.clone();
  ASSERT_NE(nullptr, b);
  // A clone of each, not the source tone's settings.
  ASSERT_NE(nullptr, b->ampModRef());
  EXPECT_NE(t, b->ampModRef());
  EXPECT_EQ("Tr01", std::string(b->ampModRef()->name.text()));
  EXPECT_NE(v, b->pitchModRef());
  EXPECT_EQ(2, suCountedTremolo::live());
  EXPECT_EQ(2, suCountedVibrato::live());

  // Remapped into the same tone: the clones go.
  EXPECT_TRUE(b->remapReferences(a, &tremolos, &tremolos, &vibratos, &vibratos));
  EXPECT_EQ(t, b->ampModRef());
  EXPECT_EQ(v, b->pitchModRef());
  EXPECT_EQ(1, suCountedTremolo::live());
  EXPECT_EQ(1, suCountedVibrato::live());

  // Copying again clones again; deleting the copy deletes the clones and
  // never the tone's settings.
  EXPECT_TRUE(b->copyFrom(a));
  EXPECT_EQ(2, suCountedTremolo::live());
  delete b;
  EXPECT_EQ(1, suCountedTremolo::live());
  EXPECT_EQ(1, suCountedVibrato::live());
}

TEST_F(suToneLayerSetRefs, RemapWithoutAMatchingEntryClearsTheReference) {
  suToneTremolo* t = tremolos.append(new suCountedTremolo("Tr01"));
  suToneVibrato* v = vibratos.append(new suCountedVibrato("Tr01"));
  suCountedTremolo stray("x");
  suToneLayerSet a;
  a.setAmpModRef(&stray);
  a.setPitchModRef(v);
  suToneLayerSet b;
  b.setAmpModRef(t);
  b.setPitchModRef(v);
  // The source's tremolo is not in the source list; no vibrato lists given.
  EXPECT_TRUE(b.remapReferences(a, &tremolos, &tremolos, nullptr, nullptr));
  EXPECT_EQ(nullptr, b.ampModRef());
  EXPECT_EQ(nullptr, b.pitchModRef());
}
