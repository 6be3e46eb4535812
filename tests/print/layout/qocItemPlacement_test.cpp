/*
 * Checks the horizontal reaches and limits that a placement derives from font spacing, its layout
 * extents, three item flags and an optional chord. The fixture loads the font and layout extents
 * before each test, and the tests then attach an item or chord by pointer, so the same placement
 * is measured with and without them. The last test checks that a copy carries over the pointers
 * and the layout.
 */
#include "qocItemPlacement.h"

#include <gtest/gtest.h>

#include "qocDrawFontVect.h"
#include "qocItem.h"
#include "qocLayoutColumn.h"
#include "qocLayoutTestChord.h"

namespace {

// An item whose three placement flags the test sets.
class FlagItem : public qocItem {
public:
  bool flagA() const override { return a; }
  bool flagB() const override { return b; }
  bool flagC() const override { return c; }
  bool a = false, b = false, c = false;
};

class qocItemPlacementTest : public ::testing::Test {
protected:
  void SetUp() override {
    font.lyricSpacing = 100;
    // Distinct powers of two give every combination of offsets its own sum, so a wrong reach shows
    // which offset was added or missed.
    const int offsets[5] = {1, 2, 4, 8, 16};
    for (int i = 0; i < 5; ++i) font.lyricOffsets[i] = offsets[i];
    placement.layout.left = 30;    // P0
    placement.layout.right = 40;   // P1
  }
  qocDrawFontVect font;
  qocItemPlacement placement;
  FlagItem item;
};

TEST_F(qocItemPlacementTest, FiveReachesOverTextExtentsAndFlags) {
  struct Row {
    bool withItem;
    int p2;
    bool a, b, c;
    int extended, continued, follower, left, right;
  };
  // L = 100, O1..O5 = 1, 2, 4, 8, 16, P0 = 30, P1 = 40.
  const Row rows[] = {
      {false, 0, false, false, false, 0, 141, 0, 30, 40},
      {false, 50, true, true, true, 0, 141, 0, 30, 40},
      {true, 0, false, false, false, 141, 141, 103, 30, 40},
      {true, 50, false, false, false, 141 + 150 + 2, 141, 153, 30, 40},
      {true, 0, true, false, false, 145, 141, 105, 30, 44},
      {true, 50, true, false, false, 141 + 150 + 4, 141, 155, 30, 44},
      {true, 0, false, true, false, 141, 141, 103, 38, 40},
      {true, 0, false, false, true, 141, 141, 103, 30, 56},
      {true, 50, true, true, true, 295, 141, 155, 38, 60},
  };
  // With text width 50 and only flag a set, follower reach is 100 + 1 + 4 + 50 = 155; without a,
  // the 4 becomes 2, giving 153. Right reach adds 4 for a and 16 for c, so both give 40 + 20 = 60.
  for (const Row& r : rows) {
    SCOPED_TRACE(&r - rows);
    // Without an item, the flags and text width must have no effect, as the second row shows.
    placement.item = r.withItem ? &item : nullptr;
    placement.layout.subTextWidth = r.p2;
    item.a = r.a;
    item.b = r.b;
    item.c = r.c;
    EXPECT_EQ(placement.extendedRightReach(font), r.extended);
    EXPECT_EQ(placement.continuedReach(font), r.continued);
    EXPECT_EQ(placement.followerReach(font), r.follower);
    EXPECT_EQ(placement.leftReach(font), r.left);
    EXPECT_EQ(placement.rightReach(font), r.right);
  }
}

TEST_F(qocItemPlacementTest, LimitsComeFromTheChord) {
  EXPECT_EQ(placement.leftLimit(font), 0);
  EXPECT_EQ(placement.rightLimit(), 0);
  qocLayoutTestChord chord;
  chord.left = 12;
  chord.right = 9;
  placement.chord = &chord;
  font.size = qocScaledSize(10, 10);
  // The left limit adds a font-dependent 2 to the chord's 12, while the right limit is the chord's
  // 9 unchanged.
  EXPECT_EQ(placement.leftLimit(font), 2 + 12);
  EXPECT_EQ(placement.rightLimit(), 9);
}

TEST_F(qocItemPlacementTest, CopyTakesEveryMember) {
  qocLayoutColumn column;
  qocLayoutTestChord chord;
  placement.item = &item;
  placement.column = &column;
  placement.chord = &chord;
  placement.barIndex = 4;
  placement.point.set(5, 6);
  placement.extra = 7;
  placement.layout.text = "la";
  placement.layout.edges[3] = 11;
  qocItemPlacement copy;
  ASSERT_TRUE(copy.copyFrom(placement));
  // Equal addresses show that the copy shares the item, column and chord instead of cloning them.
  EXPECT_EQ(copy.item, &item);
  EXPECT_EQ(copy.column, &column);
  EXPECT_EQ(copy.chord, &chord);
  EXPECT_EQ(copy.barIndex, 4);
  EXPECT_EQ(copy.point.y, 6);
  EXPECT_EQ(copy.extra, 7);
  EXPECT_STREQ(copy.layout.text.text(), "la");
  EXPECT_EQ(copy.layout.right, 40);
  EXPECT_EQ(copy.layout.edges[3], 11);
}

}  // namespace
