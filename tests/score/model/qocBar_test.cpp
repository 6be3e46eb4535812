/*
 * Checks the bar record on its own: the values a new bar starts with, which fields a copy carries
 * over, how its counted length depends on its kind, and how a horizontal position is worked out.
 * The helper fill gives each field a value other than its default, so that a field left out of a
 * copy shows up as a difference.
 */
#include <gtest/gtest.h>

#include "qocBar.h"

namespace {

TEST(qocBar, NewRecordIsACountedBarOfFifty) {
  qocBar bar;
  EXPECT_EQ(bar.kind, 0);
  EXPECT_EQ(bar.length, 50);
  EXPECT_EQ(bar.start, 0);
  EXPECT_EQ(bar.end, 0);
  EXPECT_EQ(bar.leftBarLine, 0);
  EXPECT_EQ(bar.rightBarLine, 0);
  for (int v : bar.conductorValues) EXPECT_EQ(v, 0);
  EXPECT_EQ(bar.displayNumber, 0);
  EXPECT_EQ(bar.rehearsalFlag, 0);
  EXPECT_EQ(bar.rehearsalLetterCount, 0);
  EXPECT_EQ(bar.rehearsalSubNumber, 0);
  EXPECT_EQ(bar.layoutWidth, 0);
  EXPECT_EQ(bar.layoutXStart, 0);
  EXPECT_EQ(bar.viewXEnd, 0);
}

// A record with every field set apart from the defaults.
void fill(qocBar& bar) {
  bar.kind = 2;
  bar.length = 1;
  bar.start = 200;
  bar.end = 201;
  bar.leftBarLine = 3;
  bar.rightBarLine = 4;
  for (int i = 0; i < qocBar::kConductorValueCount; ++i) bar.conductorValues[i] = 10 + i;
  bar.displayNumber = 7;
  bar.rehearsalFlag = 1;
  bar.rehearsalLetterCount = 2;
  bar.rehearsalSubNumber = 3;
  bar.layoutWidth = 40;
  bar.layoutXStart = 120;
  bar.layoutXEnd = 159;
  bar.viewXStart = 20;
  bar.viewXEnd = 59;
}

// The target gets 9 and 5 beforehand so that the test can tell "left alone" from "reset to 0":
// copyFrom must leave both standing, while the bar's own fields are overwritten.
TEST(qocBar, CopyTakesTheBarButNotItsRehearsalOrLayout) {
  qocBar source;
  fill(source);
  qocBar target;
  target.rehearsalLetterCount = 9;
  target.layoutXStart = 5;
  EXPECT_TRUE(target.copyFrom(source));
  EXPECT_EQ(target.kind, 2);
  EXPECT_EQ(target.length, 1);
  EXPECT_EQ(target.start, 200);
  EXPECT_EQ(target.end, 201);
  EXPECT_EQ(target.leftBarLine, 3);
  EXPECT_EQ(target.rightBarLine, 4);
  for (int i = 0; i < qocBar::kConductorValueCount; ++i) EXPECT_EQ(target.conductorValues[i], 10 + i);
  EXPECT_EQ(target.displayNumber, 7);
  EXPECT_EQ(target.rehearsalFlag, 0);
  EXPECT_EQ(target.rehearsalLetterCount, 9);
  EXPECT_EQ(target.rehearsalSubNumber, 0);
  EXPECT_EQ(target.layoutWidth, 0);
  EXPECT_EQ(target.layoutXStart, 5);
  EXPECT_EQ(target.layoutXEnd, 0);
  EXPECT_EQ(target.viewXStart, 0);

  // clone follows the same selection as copyFrom: the source's rehearsalFlag of 1 and layoutWidth
  // of 40 arrive as 0. The caller owns the clone and deletes it.
  qocBar* copy = source.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->rightBarLine, 4);
  EXPECT_EQ(copy->conductorValues[10], 20);
  EXPECT_EQ(copy->rehearsalFlag, 0);
  EXPECT_EQ(copy->layoutWidth, 0);
  delete copy;
}

TEST(qocBar, OnlyCountedBarsHaveACountedLength) {
  // Each row is kind, length and expected result. Kind 0 gives its length back, as in 50 to 50;
  // the other kinds tried, -1 among them, give 0 whatever length they hold.
  const int cases[][3] = {{0, 50, 50}, {0, 8, 8}, {1, 8, 0}, {2, 1, 0}, {3, 20, 0}, {-1, 20, 0}};
  for (const auto& c : cases) {
    qocBar bar;
    bar.kind = c[0];
    bar.length = c[1];
    EXPECT_EQ(bar.countedLength(), c[2]) << "kind " << c[0];
  }
}

TEST(qocBar, XAtIsAnOffsetFromTheLaidOutStart) {
  qocBar bar;
  bar.layoutXStart = 300;
  bar.layoutWidth = 75;
  int x = -1, width = -1;
  EXPECT_TRUE(bar.xAt(&x, &width, 12));
  EXPECT_EQ(x, 312);
  EXPECT_EQ(width, 75);
  // A negative offset is accepted as well: 300 - 300 gives 0.
  EXPECT_TRUE(bar.xAt(&x, &width, -300));
  EXPECT_EQ(x, 0);
}

}  // namespace
