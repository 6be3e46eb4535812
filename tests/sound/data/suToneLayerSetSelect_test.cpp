// The layer set's choices, its mapped copy, its node maker and the values
// the sound-data reader fills through its setters.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "suFormantListTestUtil.h"
#include "suIdMap.h"
#include "suIdSelection.h"
#include "suPartialDesc.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suToneLayerSet.h"

namespace {

// One selection's operations, so that both are checked by the same cases.
struct suLayerSetChoiceOps {
  const char* name;
  int32_t suToneLayerSet::*field;
  bool (suToneLayerSet::*isSelected)(int32_t) const;
  bool (suToneLayerSet::*unselect)(int32_t);
  bool (suToneLayerSet::*pick)(suIdSelection&, int32_t);
};

const suLayerSetChoiceOps kLayerSetChoices[] = {
    {"1", &suToneLayerSet::selection1, &suToneLayerSet::isSelected1, &suToneLayerSet::unselect1,
     &suToneLayerSet::pick1},
    {"2", &suToneLayerSet::selection2, &suToneLayerSet::isSelected2, &suToneLayerSet::unselect2,
     &suToneLayerSet::pick2},
};

}  // namespace

TEST(suToneLayerSetChoice, IsSelectedAndUnselectOnlyTouchTheirOwnChoice) {
  for (const auto& ops : kLayerSetChoices) {
    SCOPED_TRACE(ops.name);
    suToneLayerSet f;
    // Nothing chosen: not even 0, which means none.
    EXPECT_FALSE((f.*ops.isSelected)(0));
    f.*ops.field = 7;
    EXPECT_TRUE((f.*ops.isSelected)(7));
    EXPECT_FALSE((f.*ops.isSelected)(8));
    // Another id leaves the choice as it is.
    EXPECT_TRUE((f.*ops.unselect)(8));
    EXPECT_EQ(7, f.*ops.field);
    EXPECT_TRUE((f.*ops.unselect)(7));
    EXPECT_EQ(0, f.*ops.field);
    EXPECT_FALSE((f.*ops.isSelected)(7));
    // The other selection is left alone throughout.
    EXPECT_EQ(0, f.selection1 + f.selection2);
  }
}

TEST(suToneLayerSetChoice, PickGathersThePreviousChoicesOnce) {
  for (const auto& ops : kLayerSetChoices) {
    SCOPED_TRACE(ops.name);
    suToneLayerSet f;
    suIdSelection picked;
    // The first pick has no previous choice to keep.
    EXPECT_TRUE((f.*ops.pick)(picked, 5));
    EXPECT_EQ(0, picked.count());
    EXPECT_TRUE((f.*ops.isSelected)(5));
    EXPECT_TRUE((f.*ops.pick)(picked, 6));
    EXPECT_TRUE((f.*ops.pick)(picked, 5));
    EXPECT_TRUE((f.*ops.pick)(picked, 9));
    // 5 and 6 went in, 5 only once; 9 is the choice now.
    EXPECT_EQ(2, picked.count());
    EXPECT_TRUE(picked.contains(5));
    EXPECT_TRUE(picked.contains(6));
    EXPECT_FALSE(picked.contains(9));
    EXPECT_EQ(9, f.*ops.field);
  }
}

TEST(suToneLayerSetChoice, PickOnADisabledSetDoesNothing) {
  for (const auto& ops : kLayerSetChoices) {
    SCOPED_TRACE(ops.name);
    suToneLayerSet f;
    f.*ops.field = 4;
    f.enabled = 0;
    suIdSelection picked;
    EXPECT_FALSE((f.*ops.pick)(picked, 5));
    EXPECT_EQ(0, picked.count());
    EXPECT_EQ(4, f.*ops.field);
  }
}

TEST(suToneLayerSetCopy, CopyMappedTranslatesEachSelectionThroughItsTwoMaps) {
  suToneLayerSet a;
  suFormantTestAddGroup(a, 500.0)->name = "01";
  a.selection1 = 10;
  a.selection2 = 20;
  a.enabled = 0;
  a.setValue(0.5);
  // Selection 1: map2 then map1; selection 2: map4 then map3. Each map
  // also holds the other selection's id, so a swapped order shows.
  suIdMap m1, m2, m3, m4;
  m2.set(10, 11);
  m1.set(11, 12);
  m1.set(21, 99);
  m4.set(20, 21);
  m3.set(21, 22);
  m3.set(11, 98);

  suToneLayerSet b;
  suFormantTestAddGroup(b);
  suFormantTestAddGroup(b);
  EXPECT_TRUE(b.copyMapped(a, m1, m2, m3, m4));
  EXPECT_EQ(12, b.selection1);
  EXPECT_EQ(22, b.selection2);
  // The groups replace the old ones and are the copy's own.
  ASSERT_EQ(1, b.layers().count());
  EXPECT_NE(a.layerAt(0), b.layerAt(0));
  EXPECT_EQ("01", std::string(b.layerAt(0)->name.text()));
  b.layerAt(0)->partials.at(0)->setFrequency(60.0);
  EXPECT_EQ(500.0, a.layerAt(0)->partials.at(0)->frequency());
  // Only the groups and the selections are copied.
  EXPECT_EQ(1, b.enabled);
  EXPECT_EQ(0.0, b.value());

  // An id a map does not hold was not copied: nothing is chosen.
  suIdMap empty;
  EXPECT_TRUE(b.copyMapped(a, m1, empty, m3, m4));
  EXPECT_EQ(0, b.selection1);
  EXPECT_EQ(22, b.selection2);
  // Onto itself: the groups stay, the selections are translated.
  b.selection1 = 10;
  EXPECT_TRUE(b.copyMapped(b, m1, m2, empty, empty));
  EXPECT_EQ(1, b.layers().count());
  EXPECT_EQ(12, b.selection1);
  EXPECT_EQ(0, b.selection2);
}

TEST(suToneLayerSetValues, NonFiniteValuesFromAFileLeaveTheFieldAsItWas) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    bool stored;
  } cases[] = {{0.75, true}, {-2.0, true}, {nan, false}, {inf, false}, {-inf, false}};
  for (const auto& c : cases) {
    suToneLayerSet f;
    f.setBase(220.0);
    f.setValue(0.25);
    EXPECT_EQ(c.stored, f.setBase(c.x)) << c.x;
    EXPECT_EQ(c.stored, f.setValue(c.x)) << c.x;
    EXPECT_EQ(c.stored ? c.x : 220.0, f.baseFrequency) << c.x;
    EXPECT_EQ(c.stored ? c.x : 0.25, f.value()) << c.x;
  }
}

TEST(suToneLayerSetValues, SpanAndLevelValueDefaults) {
  suToneLayerSet f;
  EXPECT_EQ(2.0, f.defaultSpan());
  EXPECT_EQ(2.0, f.span);
  EXPECT_EQ(0.0, f.levelValue());
  f.levels[2] = 0.4;
  f.levels[1] = 0.9;
  EXPECT_EQ(0.4, f.levelValue());
}

TEST(suToneLayerSetNodes, AddNodeFillsAPartialOfThatGroupFromTheRecord) {
  suToneLayerSet f;
  suPartialGroup* g0 = suFormantTestAddGroup(f);
  suPartialGroup* g1 = f.layers().append(new suPartialGroup());
  suPartialDesc r;
  EXPECT_EQ(440.0, r.absoluteFrequency());
  r.enabled = 0;
  r.frequency = 440.0;
  r.factor = 2.0;
  r.level = 0.25;
  r.noiseWidth = 30.0;
  r.label = "ab";
  r.filterKind = 3;

  suPartial* p = f.addNode(1, r);
  ASSERT_NE(nullptr, p);
  ASSERT_EQ(1, g1->partials.count());
  EXPECT_EQ(p, g1->partials.at(0));
  EXPECT_EQ(1, g0->partials.count());
  EXPECT_EQ(0, p->enabled);
  EXPECT_EQ(880.0, p->frequency());
  // The kind does not reset the record's level.
  EXPECT_EQ(0.25, p->level());
  EXPECT_EQ(30.0, p->noiseWidth());
  EXPECT_EQ("ab", std::string(p->label.text()));
  EXPECT_EQ(3, p->kind);

  // The partial's own clamps hold for values read from a file.
  r.level = 5.0;
  r.noiseWidth = 0.0;
  suPartial* q = f.addNode(0, r);
  ASSERT_NE(nullptr, q);
  EXPECT_EQ(1.0, q->level());
  EXPECT_EQ(0.5, q->noiseWidth());

  // No such group: nothing is added anywhere.
  EXPECT_EQ(nullptr, f.addNode(2, r));
  EXPECT_EQ(nullptr, f.addNode(-1, r));
  EXPECT_EQ(2, g0->partials.count());
  EXPECT_EQ(1, g1->partials.count());
}

TEST(suToneLayerSetNodes, ApplyBaseGeneratesEveryGroupForTheBase) {
  suToneLayerSet f;
  suPartialGroup* on = suFormantTestAddGroup(f);
  suPartialGroup* off = suFormantTestAddGroup(f);
  off->enabled = 0;
  f.setBase(250.0);
  EXPECT_TRUE(f.applyBase());
  // 500, 750 and 1000 Hz lie between the items, in every group.
  for (suPartialGroup* g : {on, off}) {
    ASSERT_EQ(3, g->bands.partialCount());
    EXPECT_DOUBLE_EQ(500.0, g->bands.partialAt(0)->frequency());
    EXPECT_EQ(250.0, g->bands.master().frequency());
  }
}

TEST(suToneLayerSetNodes, SetFormatReachesBothFilterPartialsAndEveryGroup) {
  suToneLayerSet f;
  suFormantTestAddGroup(f);
  suFormantTestAddGroup(f);
  EXPECT_TRUE(f.setFormat(48000.0, 24, 1, 0.5));
  const suPartial* all[] = {&f.node1, &f.node2, f.layerAt(0)->partials.at(0),
                            f.layerAt(1)->partials.at(0)};
  for (const suPartial* p : all) {
    EXPECT_EQ(48000.0, p->rate);
    EXPECT_EQ(24, p->bits);
    EXPECT_EQ(1, p->channels);
    EXPECT_EQ(0.5, p->scale);
    EXPECT_GT(p->increment, 0.0);
  }
}
