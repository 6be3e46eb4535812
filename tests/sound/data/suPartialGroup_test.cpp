#include "suPartialGroup.h"

#include <gtest/gtest.h>

#include <memory>

#include "suBandItem.h"
#include "suCountedTestUtil.h"
#include "suGroupTestUtil.h"
#include "suModTestUtil.h"
#include "suPartial.h"
#include "suTestText.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"

namespace {

void groupTestItems(suPartialGroup& g, double from, double to) {
  for (double hz : {from, to}) suTestAddBandItem(g, hz, 0.5);
}

// A group with something in every field, partials that refer to tone
// settings, band items and generated partials.
void groupTestFill(suPartialGroup& g, suToneTremolo* trem, suToneVibrato* vib) {
  g.enabled = 0;
  g.aux1 = 7;
  g.aux2 = 9;
  g.name = "lead";
  suTestAddPartial(g, 220.0)->setAmpModRef(trem);
  suTestAddPartial(g, 330.0)->setPitchModRef(vib);
  groupTestItems(g, 300.0, 1000.0);
  g.bands.stretchBase = 1.5;
  g.bands.master().setAmpModRef(trem);
  g.generate(100.0);
}

class suPartialGroupTest : public ::testing::Test {
protected:
  void SetUp() override {
    suCountedTremolo::live() = 0;
    suCountedVibrato::live() = 0;
    trem.reset(new suCountedTremolo());
    vib.reset(new suCountedVibrato());
  }
  void TearDown() override {
    trem.reset();
    vib.reset();
    // Every clone a copy made is gone with its group.
    EXPECT_EQ(0, suCountedTremolo::live());
    EXPECT_EQ(0, suCountedVibrato::live());
  }
  std::unique_ptr<suToneTremolo> trem;
  std::unique_ptr<suToneVibrato> vib;
};

}  // namespace

TEST_F(suPartialGroupTest, ResetGivesAFreshGroup) {
  suPartialGroup g;
  groupTestFill(g, trem.get(), vib.get());
  ASSERT_GT(g.bands.partialCount(), 0);
  EXPECT_TRUE(g.reset());
  EXPECT_EQ(1, g.enabled);
  EXPECT_EQ(0, g.aux1);
  EXPECT_EQ(0, g.aux2);
  EXPECT_EQ("", str(g.name));
  EXPECT_EQ(0, g.partials.count());
  EXPECT_EQ(0, g.bands.count());
  EXPECT_EQ(0, g.bands.partialCount());
}

TEST_F(suPartialGroupTest, CopyAndCloneAreDeep) {
  suPartialGroup g;
  groupTestFill(g, trem.get(), vib.get());
  const int generated = g.bands.partialCount();
  ASSERT_GT(generated, 0);
  const int liveBefore = suCountedTremolo::live();

  std::unique_ptr<suPartialGroup> c(g.clone());
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(0, c->enabled);
  EXPECT_EQ(7, c->aux1);
  EXPECT_EQ(9, c->aux2);
  EXPECT_EQ("lead", str(c->name));
  ASSERT_EQ(2, c->partials.count());
  EXPECT_NE(g.partials.at(0), c->partials.at(0));
  EXPECT_EQ(330.0, c->partials.at(1)->frequency());
  // The copies refer to clones of the settings, never to the originals.
  ASSERT_NE(nullptr, c->partials.at(0)->ampModRef());
  EXPECT_NE(trem.get(), c->partials.at(0)->ampModRef());
  EXPECT_NE(vib.get(), c->partials.at(1)->pitchModRef());
  EXPECT_NE(trem.get(), c->bands.master().ampModRef());
  EXPECT_EQ(1.5, c->bands.stretchBase);
  ASSERT_EQ(2, c->bands.count());
  EXPECT_NE(g.bands.at(0), c->bands.at(0));
  ASSERT_EQ(generated, c->bands.partialCount());
  EXPECT_NE(g.bands.partialAt(0), c->bands.partialAt(0));
  EXPECT_GT(suCountedTremolo::live(), liveBefore);

  // Edits on the copy stay there.
  c->partials.at(0)->setFrequency(1.0);
  c->bands.at(0)->frequency = 1.0;
  c->name = "other";
  EXPECT_EQ(220.0, g.partials.at(0)->frequency());
  EXPECT_EQ(300.0, g.bands.at(0)->frequency);
  EXPECT_EQ("lead", str(g.name));

  // copyFrom replaces what the target held.
  std::unique_ptr<suPartialGroup> target(new suPartialGroup());
  suTestAddPartial(*target, 50.0);
  groupTestItems(*target, 10.0, 20.0);
  EXPECT_TRUE(target->copyFrom(*c));
  EXPECT_EQ(2, target->partials.count());
  EXPECT_EQ(1.0, target->partials.at(0)->frequency());
  EXPECT_EQ(2, target->bands.count());
  EXPECT_EQ("other", str(target->name));
  // Copying a group onto itself keeps it.
  EXPECT_TRUE(target->copyFrom(*target));
  EXPECT_EQ(2, target->partials.count());
  EXPECT_EQ(2, target->bands.count());

  c.reset();
  target.reset();
  EXPECT_EQ(liveBefore, suCountedTremolo::live());
}

TEST_F(suPartialGroupTest, GenerateIsTheBandSets) {
  suPartialGroup g;
  EXPECT_FALSE(g.generate(100.0));  // no items
  groupTestItems(g, 300.0, 1000.0);
  EXPECT_TRUE(g.generate(100.0));
  ASSERT_EQ(8, g.bands.partialCount());
  EXPECT_EQ(300.0, g.bands.partialAt(0)->frequency());
  EXPECT_EQ(1000.0, g.bands.partialAt(7)->frequency());
  // A disabled group generates all the same when asked directly; the
  // list decides which groups to ask.
  g.enabled = 0;
  EXPECT_TRUE(g.generate(200.0));
  EXPECT_EQ(4, g.bands.partialCount());
}

// The top of the range: a partial at 20000 Hz exactly survives a group's
// expansion, while a randomiser copy at 20000 Hz is dropped.
TEST(suPartialGroupRange, TwentyKilohertzIsKeptForThePartialAndDroppedForACopy) {
  struct Case {
    double hz;
    bool randomise;
    int expected;  // partials the expansion gives
  };
  const Case cases[] = {
      {20000.0, false, 1},        // the partial itself, at the top: kept
      {20000.001, false, 0},      // above the top
      {20000.0, true, 1},         // three copies at 20000 dropped, itself kept
      {19999.9, true, 4},         // three copies and itself
      {0.5, true, 4},             // the bottom belongs to both ranges
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    suPartialGroup g;
    suPartial* p = suTestAddPartial(g, c.hz);
    // No spread: every copy lands on the partial's own frequency.
    p->randomiser.enabled = c.randomise ? 1 : 0;
    p->randomiser.setCopies(3);
    p->randomiser.setFreqSpread(0.0);
    p->randomiser.fillCopyTable(1);
    suPartialList out;
    out.expandPartials(g.partials);
    ASSERT_EQ(c.expected, out.count());
    for (int i = 0; i < out.count(); ++i) EXPECT_EQ(c.hz, out.at(i)->frequency());
  }
}
