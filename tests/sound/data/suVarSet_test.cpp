/*
 * Pins down what a new suVarSet holds, what its resets restore and what clone and copyFrom carry
 * over. makeDistinct moves a set away from its defaults before each reset or copy, so a value that
 * is not restored or not carried over shows up as a mismatch. The clone test then alters the copy
 * to prove that curves and name are held separately.
 */
#include <gtest/gtest.h>

#include <memory>

#include "suVarSet.h"

namespace {

// The depth compared on each curve is the one makeDistinct alters: highDepth on releaseCurve,
// lowDepth on gainCurve.
void expectDefaultCurves(const suVarSet& s) {
  EXPECT_EQ(69, s.releaseCurve.centreNote);
  EXPECT_EQ(0.05, s.releaseCurve.base);
  EXPECT_EQ(8.0, s.releaseCurve.spread);
  EXPECT_EQ(0.0, s.releaseCurve.highDepth);
  EXPECT_EQ(69, s.gainCurve.centreNote);
  EXPECT_EQ(0.0, s.gainCurve.base);
  EXPECT_EQ(1.0, s.gainCurve.spread);
  EXPECT_EQ(0.0, s.gainCurve.lowDepth);
}

// A set whose every field differs from a new one's.
void makeDistinct(suVarSet& s) {
  s.name = "strings";
  s.enabled = 0;
  s.code = 17;
  s.lowNote = 30;
  s.highNote = 90;
  s.releaseCurve.setBase(1.5);
  s.releaseCurve.setHighDepth(0.5);
  s.gainCurve.setSpread(3.0);
  s.gainCurve.setLowDepth(-0.5);
}

}  // namespace

TEST(suVarSet, newSetIsEnabledWithFullRangeAndDefaultCurves) {
  suVarSet s;
  EXPECT_STREQ("", s.name.text());
  EXPECT_EQ(1, s.enabled);
  EXPECT_EQ(0, s.code);
  EXPECT_EQ(0, s.lowNote);
  EXPECT_EQ(127, s.highNote);
  expectDefaultCurves(s);
}

// Renamed and disabled, reset keeps both and restores the rest.
TEST(suVarSet, resetKeepsNameAndEnabled) {
  suVarSet s;
  makeDistinct(s);
  EXPECT_TRUE(s.reset());
  EXPECT_STREQ("strings", s.name.text());
  EXPECT_EQ(0, s.enabled);
  EXPECT_EQ(0, s.code);
  EXPECT_EQ(0, s.lowNote);
  EXPECT_EQ(127, s.highNote);
  expectDefaultCurves(s);
  // reset has already put code back to 0, so the set is altered again; otherwise the check after
  // resetAll would pass even if it did nothing.
  makeDistinct(s);
  EXPECT_TRUE(s.resetAll());
  EXPECT_EQ(0, s.code);
  EXPECT_STREQ("strings", s.name.text());
}

TEST(suVarSet, cloneCopiesEverythingAndOwnsItsCurves) {
  suVarSet s;
  makeDistinct(s);
  std::unique_ptr<suVarSet> c(s.clone());
  ASSERT_TRUE(c);
  EXPECT_STREQ("strings", c->name.text());
  EXPECT_EQ(0, c->enabled);
  EXPECT_EQ(17, c->code);
  EXPECT_EQ(30, c->lowNote);
  EXPECT_EQ(90, c->highNote);
  EXPECT_EQ(1.5, c->releaseCurve.base);
  EXPECT_EQ(0.5, c->releaseCurve.highDepth);
  EXPECT_EQ(3.0, c->gainCurve.spread);
  EXPECT_EQ(-0.5, c->gainCurve.lowDepth);
  EXPECT_EQ(s.gainCurve.value(10), c->gainCurve.value(10));

  // Changing the clone's curves and name leaves the original alone.
  c->releaseCurve.setBase(9.0);
  c->releaseCurve.setHighDepth(-1.0);
  c->gainCurve.setSpread(50.0);
  c->gainCurve.init();
  c->name = "other";
  EXPECT_EQ(1.5, s.releaseCurve.base);
  EXPECT_EQ(0.5, s.releaseCurve.highDepth);
  EXPECT_EQ(3.0, s.gainCurve.spread);
  EXPECT_EQ(-0.5, s.gainCurve.lowDepth);
  EXPECT_STREQ("strings", s.name.text());
}

TEST(suVarSet, copyFromOverwritesAnExistingSet) {
  suVarSet from, to;
  makeDistinct(from);
  to.name = "normal";
  to.code = 3;
  to.gainCurve.setBase(4.0);
  EXPECT_TRUE(to.copyFrom(from));
  EXPECT_STREQ("strings", to.name.text());
  EXPECT_EQ(0, to.enabled);
  EXPECT_EQ(17, to.code);
  // makeDistinct leaves gainCurve.base alone, so this 0.0 is the source's default replacing the
  // 4.0 set on the target.
  EXPECT_EQ(0.0, to.gainCurve.base);
  EXPECT_EQ(3.0, to.gainCurve.spread);
  // Copying a set onto itself must keep the name, which a copy that clears its target first would
  // lose.
  EXPECT_TRUE(to.copyFrom(to));
  EXPECT_STREQ("strings", to.name.text());
}
