#include "suPartialGroupList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoChoiceList.h"
#include "suBandItem.h"
#include "suCountedTestUtil.h"
#include "suGroupTestUtil.h"
#include "suModTestUtil.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suTestText.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

namespace {

std::vector<std::string> groupListNames(const suPartialGroupList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(str(list.at(i)->name));
  return out;
}

// Each test starts with nothing alive and must end with nothing alive once
// the lists are emptied: a clone left behind is a leak.
class suPartialGroupListTest : public suCountedModsTest {
protected:
  void SetUp() override {
    suCountedModsTest::SetUp();
    suCountedGroup::live() = 0;
  }
  void TearDown() override {
    list.clear();
    suCountedModsTest::TearDown();
    EXPECT_EQ(0, suCountedGroup::live());
  }
  suCountedGroup* add(const char* name) {
    suCountedGroup* g = new suCountedGroup(name);
    list.append(g);
    return g;
  }
  suToneTremolo* addTremolo() { return tremolos.append(new suCountedTremolo()); }
  suToneVibrato* addVibrato() { return vibratos.append(new suCountedVibrato()); }

  suPartialGroupList list;
};

}  // namespace

TEST_F(suPartialGroupListTest, NewGroupTakesTheFirstFreeNumber) {
  struct Case {
    std::vector<const char*> names;
    const char* expected;
  };
  const Case cases[] = {
      {{}, "01"},
      {{"01", "02", "05"}, "03"},
      {{"02"}, "01"},
      {{"01", "1"}, "02"},  // the same number written twice
      {{"01", "bass", "x02"}, "02"},  // text before the digits is another prefix
      {{"10", "09", "08", "07", "06", "05", "04", "03", "02", "01"}, "11"},
  };
  for (const Case& c : cases) {
    list.clear();
    for (const char* n : c.names) add(n);
    suPartialGroup* g = list.newGroup();
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(c.expected, str(g->name));
    // Appended at the end, a fresh group otherwise.
    EXPECT_EQ(static_cast<int>(c.names.size()), list.indexOf(g));
    EXPECT_EQ(1, g->enabled);
    EXPECT_EQ(0, g->partials.count());
    EXPECT_EQ(0, g->bands.count());
  }
}

TEST_F(suPartialGroupListTest, ChoicesStartWithOff) {
  qoChoiceList sink;
  sink.add("stale", "9", 0);
  EXPECT_TRUE(list.fillChoices(sink));
  ASSERT_EQ(1, sink.count());
  EXPECT_EQ("0", str(sink.valueAt(0)));
  EXPECT_EQ("OFF", str(sink.labelAt(0)));
  add("01");
  add("bass");
  list.fillChoices(sink);
  ASSERT_EQ(3, sink.count());
  EXPECT_EQ("1", str(sink.valueAt(1)));
  EXPECT_EQ("01", str(sink.labelAt(1)));
  EXPECT_EQ("2", str(sink.valueAt(2)));
  EXPECT_EQ("bass", str(sink.labelAt(2)));
}

TEST_F(suPartialGroupListTest, InsertAndRemoveOwnTheirGroups) {
  suPartialGroup* a = add("a");
  suPartialGroup* c = add("c");
  suPartialGroup* b = list.insertAt(1, new suCountedGroup("b"));
  ASSERT_NE(nullptr, b);
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), groupListNames(list));
  // Outside 0 .. count the group is deleted, not leaked.
  EXPECT_EQ(nullptr, list.insertAt(4, new suCountedGroup("x")));
  EXPECT_EQ(nullptr, list.insertAt(-1, new suCountedGroup("y")));
  EXPECT_EQ(nullptr, list.append(nullptr));
  EXPECT_EQ(3, suCountedGroup::live());
  EXPECT_EQ(nullptr, list.at(3));
  EXPECT_EQ(nullptr, list.at(-1));
  EXPECT_EQ(2, list.indexOf(c));

  EXPECT_FALSE(list.removeAt(3));
  EXPECT_FALSE(list.removeAt(-1));
  EXPECT_TRUE(list.removeAt(0));
  EXPECT_EQ(2, suCountedGroup::live());
  EXPECT_EQ(-1, list.indexOf(a));
  suCountedGroup stranger;
  EXPECT_FALSE(list.remove(&stranger));
  EXPECT_TRUE(list.remove(b));
  EXPECT_EQ((std::vector<std::string>{"c"}), groupListNames(list));
}

TEST_F(suPartialGroupListTest, SortByNameComparesUnsignedBytesAndKeepsTies) {
  // "\x82\xa0" stands for a Shift-JIS name: its lead byte is above every
  // ASCII letter when read unsigned.
  suPartialGroup* firstA = add("a");
  add("\x82\xa0");
  add("B");
  suPartialGroup* secondA = add("a");
  add("A");
  add("");
  EXPECT_TRUE(list.sortByName());
  EXPECT_EQ((std::vector<std::string>{"", "A", "B", "a", "a", "\x82\xa0"}), groupListNames(list));
  EXPECT_EQ(3, list.indexOf(firstA));
  EXPECT_EQ(4, list.indexOf(secondA));
}

// A copied list owns clones of everything: its groups, their partials,
// band items and generated partials, and the settings the source's
// references point at; deleting both lists leaves nothing alive.
TEST_F(suPartialGroupListTest, CopyIsDeepAndReplacesWhatWasThere) {
  suToneTremolo* trem = addTremolo();
  suToneVibrato* vib = addVibrato();
  suPartialGroup* g = add("01");
  g->aux1 = 3;
  suTestAddPartial(*g, 220.0)->setAmpModRef(trem);
  suTestAddBandItem(*g, 300.0, 0.5);
  suTestAddBandItem(*g, 1000.0, 0.5);
  g->bands.master().setPitchModRef(vib);
  ASSERT_TRUE(g->generate(100.0));
  add("02")->enabled = 0;

  suPartialGroupList copy;
  copy.append(new suCountedGroup("old"));
  ASSERT_TRUE(copy.copyFrom(list));
  ASSERT_EQ(2, copy.count());
  EXPECT_EQ((std::vector<std::string>{"01", "02"}), groupListNames(copy));
  EXPECT_EQ(0, copy.at(1)->enabled);
  suPartialGroup* c = copy.at(0);
  EXPECT_NE(g, c);
  EXPECT_EQ(3, c->aux1);
  ASSERT_EQ(1, c->partials.count());
  EXPECT_NE(g->partials.at(0), c->partials.at(0));
  ASSERT_NE(nullptr, c->partials.at(0)->ampModRef());
  EXPECT_NE(trem, c->partials.at(0)->ampModRef());  // a clone, not the tone's
  EXPECT_NE(vib, c->bands.master().pitchModRef());
  ASSERT_EQ(2, c->bands.count());
  EXPECT_NE(g->bands.at(0), c->bands.at(0));
  EXPECT_EQ(8, c->bands.partialCount());

  // Edits on either side stay there.
  c->partials.at(0)->setFrequency(999.0);
  c->bands.at(0)->frequency = 100.0;
  EXPECT_EQ(220.0, g->partials.at(0)->frequency());
  EXPECT_EQ(300.0, g->bands.at(0)->frequency);

  // Four groups (two here, two copies; "old" is gone), the tone's settings
  // and the clones the copies' partials and generated partials own.
  EXPECT_EQ(4, suCountedGroup::live());
  EXPECT_GT(suCountedTremolo::live(), 1);
  copy.clear();
  EXPECT_EQ(2, suCountedGroup::live());
  EXPECT_TRUE(copy.copyFrom(copy));  // a copy of itself keeps it
}

// References are carried over by position: the copy's partials and band
// masters point at the destination tone's settings at the indexes the
// source's settings have in the source tone's lists.
TEST_F(suPartialGroupListTest, RemapAllCarriesReferencesByPosition) {
  addTremolo();
  suToneTremolo* srcT2 = addTremolo();
  suToneVibrato* srcV1 = addVibrato();
  suCountedTremolo foreign;  // in no list
  suPartialGroup* g0 = add("01");
  suTestAddPartial(*g0, 220.0)->setAmpModRef(srcT2);
  suTestAddPartial(*g0, 330.0)->setPitchModRef(srcV1);
  suTestAddPartial(*g0, 440.0)->setAmpModRef(&foreign);
  suPartialGroup* g1 = add("02");
  suTestAddBandItem(*g1, 300.0, 0.5);
  suTestAddBandItem(*g1, 1000.0, 0.5);
  g1->bands.master().setAmpModRef(srcT2);
  g1->bands.master().setPitchModRef(srcV1);
  ASSERT_TRUE(g1->generate(100.0));

  suTremoloList dstTremolos;
  suVibratoList dstVibratos;
  ASSERT_TRUE(dstTremolos.copyFrom(tremolos));
  ASSERT_TRUE(dstVibratos.copyFrom(vibratos));
  suPartialGroupList copy;
  ASSERT_TRUE(copy.copyFrom(list));
  EXPECT_TRUE(copy.remapAll(list, &dstTremolos, &tremolos, &dstVibratos, &vibratos));

  suPartialGroup* c0 = copy.at(0);
  EXPECT_EQ(dstTremolos.at(1), c0->partials.at(0)->ampModRef());
  EXPECT_EQ(nullptr, c0->partials.at(0)->pitchModRef());
  EXPECT_EQ(dstVibratos.at(0), c0->partials.at(1)->pitchModRef());
  EXPECT_EQ(nullptr, c0->partials.at(2)->ampModRef());  // not found: null
  suPartialGroup* c1 = copy.at(1);
  EXPECT_EQ(dstTremolos.at(1), c1->bands.master().ampModRef());
  EXPECT_EQ(dstVibratos.at(0), c1->bands.master().pitchModRef());
  // The band set generated again from the remapped master.
  EXPECT_EQ(8, c1->bands.partialCount());
  // The source is untouched.
  EXPECT_EQ(srcT2, g0->partials.at(0)->ampModRef());
  EXPECT_EQ(srcT2, g1->bands.master().ampModRef());

  copy.clear();
  dstTremolos.clear();
  dstVibratos.clear();
}

TEST_F(suPartialGroupListTest, RemapAllStopsAtTheShorterList) {
  suToneTremolo* t = addTremolo();
  suTestAddPartial(*add("01"), 220.0)->setAmpModRef(t);
  suPartialGroupList copy;
  ASSERT_TRUE(copy.copyFrom(list));
  copy.newGroup();
  suPartialGroupList empty;
  EXPECT_TRUE(copy.remapAll(empty, &tremolos, &tremolos, &vibratos, &vibratos));
  EXPECT_NE(nullptr, copy.at(0)->partials.at(0)->ampModRef());  // no source group: kept
  EXPECT_TRUE(copy.remapAll(list, &tremolos, &tremolos, &vibratos, &vibratos));
  EXPECT_EQ(t, copy.at(0)->partials.at(0)->ampModRef());
}

TEST_F(suPartialGroupListTest, AnyEnabledPartialLooksAtExplicitAndGeneratedPartials) {
  enum Source { kNone, kExplicit, kGenerated, kItemsOnly };
  struct Case {
    const char* name;
    uint8_t groupEnabled;
    Source source;
    uint8_t partialEnabled;
    bool expected;
  };
  const Case cases[] = {
      {"explicit enabled", 1, kExplicit, 1, true},
      {"explicit disabled", 1, kExplicit, 0, false},
      {"group disabled", 0, kExplicit, 1, false},
      {"generated enabled", 1, kGenerated, 1, true},
      {"generated from a disabled master", 1, kGenerated, 0, false},
      {"generated in a disabled group", 0, kGenerated, 1, false},
      {"items not generated yet", 1, kItemsOnly, 1, false},
      {"no partials", 1, kNone, 1, false},
  };
  EXPECT_FALSE(list.anyEnabledPartial());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.clear();
    // A disabled group with an enabled partial before it never counts.
    suPartialGroup* off = add("off");
    off->enabled = 0;
    suTestAddPartial(*off, 440.0);
    suPartialGroup* g = add("g");
    if (c.source == kExplicit) suTestAddPartial(*g, 440.0)->enabled = c.partialEnabled;
    if (c.source == kGenerated || c.source == kItemsOnly) {
      suTestAddBandItem(*g, 300.0, 0.5);
      suTestAddBandItem(*g, 1000.0, 0.5);
      g->bands.master().enabled = c.partialEnabled;
    }
    if (c.source == kGenerated) {
      ASSERT_TRUE(g->generate(100.0));
    }
    g->enabled = c.groupEnabled;
    EXPECT_EQ(c.expected, list.anyEnabledPartial());
  }
}

TEST_F(suPartialGroupListTest, ModulationSettingsAreFoundDroppedAndCollected) {
  suToneTremolo* t1 = addTremolo();
  suToneTremolo* t2 = addTremolo();
  suToneTremolo* t3 = addTremolo();
  suToneVibrato* v1 = addVibrato();
  suToneVibrato* v2 = addVibrato();
  suPartialGroup* g0 = add("01");
  suTestAddPartial(*g0, 220.0)->setAmpModRef(t2);
  suTestAddPartial(*g0, 330.0)->setAmpModRef(t2);
  suTestAddPartial(*g0, 440.0);  // no reference
  g0->bands.master().setPitchModRef(v1);
  g0->bands.master().setAmpModRef(t1);
  suPartialGroup* g1 = add("02");
  g1->enabled = 0;  // used, but not collected
  suTestAddPartial(*g1, 220.0)->setAmpModRef(t3);
  suTestAddPartial(*g1, 220.0)->setPitchModRef(v2);

  EXPECT_TRUE(list.usesAmpMod(t1));  // band master
  EXPECT_TRUE(list.usesAmpMod(t2));  // explicit partial
  EXPECT_TRUE(list.usesAmpMod(t3));  // disabled group still uses it
  EXPECT_TRUE(list.usesPitchMod(v1));
  EXPECT_TRUE(list.usesPitchMod(v2));
  // Partials without a reference are no users of "no setting".
  EXPECT_FALSE(list.usesAmpMod(nullptr));
  EXPECT_FALSE(list.usesPitchMod(nullptr));

  qoPtrList<suToneTremolo*> usedT;
  qoPtrList<suToneVibrato*> usedV;
  usedT.append(t1);  // already collected elsewhere: not added twice
  EXPECT_TRUE(list.collectAmpMods(usedT));
  EXPECT_TRUE(list.collectPitchMods(usedV));
  ASSERT_EQ(2, usedT.count());
  EXPECT_EQ(t1, usedT.get(0));
  EXPECT_EQ(t2, usedT.get(1));
  ASSERT_EQ(1, usedV.count());
  EXPECT_EQ(v1, usedV.get(0));

  EXPECT_TRUE(list.dropAmpMod(t2));
  EXPECT_TRUE(list.dropAmpMod(t1));
  EXPECT_TRUE(list.dropPitchMod(v2));
  EXPECT_FALSE(list.usesAmpMod(t1));
  EXPECT_FALSE(list.usesAmpMod(t2));
  EXPECT_TRUE(list.usesAmpMod(t3));
  EXPECT_FALSE(list.usesPitchMod(v2));
  EXPECT_EQ(nullptr, g0->partials.at(1)->ampModRef());
  EXPECT_EQ(nullptr, g0->bands.master().ampModRef());
  EXPECT_EQ(v1, g0->bands.master().pitchModRef());
}

TEST_F(suPartialGroupListTest, BandsGenerateOnlyForEnabledGroups) {
  suPartialGroup* on = add("on");
  suPartialGroup* off = add("off");
  suPartialGroup* bare = add("bare");  // no items: nothing to generate
  for (suPartialGroup* g : {on, off}) {
    suTestAddBandItem(*g, 300.0, 0.5);
    suTestAddBandItem(*g, 1000.0, 0.5);
  }
  off->enabled = 0;
  EXPECT_TRUE(list.generateBands(100.0));
  EXPECT_EQ(8, on->bands.partialCount());
  EXPECT_EQ(100.0, on->bands.fundamental());
  EXPECT_EQ(0, off->bands.partialCount());
  EXPECT_EQ(0, bare->bands.partialCount());

  // Evaluation follows edits of the items; the disabled group has nothing
  // generated and the bare one no items, yet one group answers true.
  on->bands.at(1)->level = 1.0;
  EXPECT_TRUE(list.evaluateBands());
  EXPECT_DOUBLE_EQ(1.0, on->bands.partialAt(7)->level());  // 1000 Hz
  EXPECT_DOUBLE_EQ(0.5, on->bands.partialAt(0)->level());  // 300 Hz
  on->enabled = 0;
  list.generateBands(200.0);
  EXPECT_EQ(100.0, on->bands.fundamental());  // left alone while disabled
  on->bands.generateOn = 0;
  on->generate(100.0);
  EXPECT_FALSE(list.evaluateBands());
}

TEST_F(suPartialGroupListTest, SortBandsSortsEveryGroupsItems) {
  for (const char* name : {"01", "02"}) {
    suPartialGroup* g = add(name);
    suTestAddBandItem(*g, 1000.0, 0.5);
    suTestAddBandItem(*g, 300.0, 0.5);
    suTestAddBandItem(*g, 600.0, 0.5);
  }
  list.at(1)->enabled = 0;  // sorted all the same
  EXPECT_TRUE(list.sortBands());
  for (int i = 0; i < 2; ++i) {
    const suBandSet& b = list.at(i)->bands;
    EXPECT_EQ(300.0, b.at(0)->frequency);
    EXPECT_EQ(600.0, b.at(1)->frequency);
    EXPECT_EQ(1000.0, b.at(2)->frequency);
  }
}

TEST_F(suPartialGroupListTest, FrequencyScalingReachesPartialsAndItems) {
  suPartialGroup* g = add("01");
  suTestAddPartial(*g, 300.0);
  suTestAddBandItem(*g, 600.0, 0.5);
  suPartialGroup* h = add("02");
  h->enabled = 0;  // scaled all the same
  suTestAddPartial(*h, 450.0);

  EXPECT_TRUE(list.scaleFrequencies(440.0, 220.0));  // frequency / 220 x 440
  EXPECT_DOUBLE_EQ(600.0, g->partials.at(0)->frequency());
  EXPECT_DOUBLE_EQ(1200.0, g->bands.at(0)->frequency);
  EXPECT_DOUBLE_EQ(900.0, h->partials.at(0)->frequency());
  EXPECT_TRUE(list.scalePitch(0.5));
  EXPECT_DOUBLE_EQ(300.0, g->partials.at(0)->frequency());
  EXPECT_DOUBLE_EQ(600.0, g->bands.at(0)->frequency);
  EXPECT_DOUBLE_EQ(450.0, h->partials.at(0)->frequency());

  // A divisor of zero would make every frequency infinite: refused whole.
  for (double b : {0.0, -1.0}) {
    EXPECT_FALSE(list.scaleFrequencies(440.0, b));
    EXPECT_DOUBLE_EQ(300.0, g->partials.at(0)->frequency());
    EXPECT_DOUBLE_EQ(600.0, g->bands.at(0)->frequency);
  }
}

TEST_F(suPartialGroupListTest, TablesRefillThroughTheGroupThatHoldsTheRandomiser) {
  suPartialGroup* g0 = add("01");
  suPartial* p = suTestAddPartial(*g0, 440.0);
  p->randomiser.setCopies(5);
  suPartialGroup* g1 = add("02");
  g1->enabled = 0;  // refilled all the same
  suTestAddBandItem(*g1, 300.0, 0.5);
  suTestAddBandItem(*g1, 1000.0, 0.5);
  ASSERT_TRUE(g1->generate(100.0));
  suPartialRandomiser& master = g1->bands.master().randomiser;
  master.setCopies(3);

  // An explicit partial's tables are for one note, the band master's for
  // every generated partial.
  EXPECT_TRUE(list.refillCopyTables(&p->randomiser));
  EXPECT_EQ(1 * 5 * 2, p->randomiser.copyTable.count());
  EXPECT_TRUE(list.refillNoteTables(&master));
  EXPECT_EQ(8 * 2, master.noteTable.count());
  EXPECT_TRUE(list.refillCopyTables(&master));
  EXPECT_EQ(8 * 3 * 2, master.copyTable.count());

  suPartialRandomiser stranger;
  EXPECT_FALSE(list.refillCopyTables(&stranger));
  EXPECT_FALSE(list.refillNoteTables(&stranger));
  EXPECT_FALSE(list.refillCopyTables(nullptr));
}
