/*
 * Checks the bar width and bar line margins that a qocPagePartRef takes from the global score.
 * barIndex picks the bar; its own lines and the next bar's left line decide the margins, scaled by
 * the font's unit.
 */
#include "qocPagePartRef.h"

#include <gtest/gtest.h>

#include "qocBar.h"
#include "qocDrawFontBase.h"
#include "qocScore.h"

namespace {

class UnitFont : public qocDrawFontBase {
 public:
  int unitWidth() override { return 4; }
};

class qocPagePartRefBars : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    for (int i = 0; i < 3; ++i) qocScore::instance()->bars.append(new qocBar());
    ref.font = &font;
    ref.barIndex = 1;
  }
  void TearDown() override { qocScore::destroyGlobal(); }
  qocBar* bar(int i) { return qocScore::instance()->bars.get(i); }
  UnitFont font;
  qocPagePartRef ref;
};

TEST_F(qocPagePartRefBars, BarLineMarginsInSpacingUnits) {
  struct Case {
    int left, right, nextLeft;
    int marginLeft, marginRight;
  } cases[] = {
      {3, 0, 0, 12, 0}, {5, 0, 0, 8, 0}, {1, 0, 0, 0, 0}, {0, 4, 1, 0, 12}, {0, 0, 1, 0, 4},
      {0, 2, 0, 0, 8},  {0, 6, 1, 0, 8}, {0, 1, 0, 0, 4}, {0, 3, 1, 0, 4},  {0, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    bar(1)->leftBarLine = c.left;
    bar(1)->rightBarLine = c.right;
    bar(2)->leftBarLine = c.nextLeft;
    int left = -1, right = -1;
    EXPECT_TRUE(ref.barLineMargins(left, right));
    EXPECT_EQ(left, c.marginLeft) << c.left << " " << c.right << " " << c.nextLeft;
    EXPECT_EQ(right, c.marginRight) << c.left << " " << c.right << " " << c.nextLeft;
  }
}

TEST_F(qocPagePartRefBars, BarOutsideTheListHasNoWidthAndNoMargins) {
  bar(1)->layoutWidth = 120;
  ref.refreshBarWidth();
  EXPECT_EQ(ref.barWidth, 120);
  ref.barIndex = 7;
  ref.refreshBarWidth();
  EXPECT_EQ(ref.barWidth, 0);
  // Starting from -1 shows that both margins are written as 0 even when the call fails.
  int left = -1, right = -1;
  EXPECT_FALSE(ref.barLineMargins(left, right));
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
}

}  // namespace
