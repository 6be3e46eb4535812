/*
 * Tests boxes that pair a horizontal level with a vertical range, and the list that files, sorts
 * and searches them. A box takes its key and x from an anchor and its vertical origin from a
 * staff, so the same box can be read relative to its anchor or on the page. The searches pick left
 * or right boxes whose range meets a band, and the gap test combines two lists by matching left
 * boxes in one against right boxes in the other.
 */
#include "qocLayoutBoxList.h"

#include <gtest/gtest.h>

#include "qocLayoutBox.h"
#include "qocLayoutBoxAnchor.h"

namespace {

// Id and key are separate so that two anchors can share a sort key and still be different anchors.
class Anchor : public qocLayoutBoxAnchor {
public:
  Anchor(int id, int key, int x) : id(id), key(key), x(x) {}
  int anchorId() const override { return id; }
  int anchorKey() const override { return key; }
  int anchorX() const override { return x; }
  int id, key, x;
};

class Staff : public qocLayoutStaffOrigin {
public:
  explicit Staff(int y) : y(y) {}
  int originY() const override { return y; }
  int y;
};

TEST(qocLayoutBox, AnchorValuesAndPageBox) {
  qocLayoutBox box;
  EXPECT_EQ(box.anchorId(), 0);
  EXPECT_EQ(box.anchorKey(), 0);
  EXPECT_EQ(box.absoluteX(), 0);
  box.level = -7;
  box.setRange(20, -10);
  EXPECT_EQ(box.low, -10);
  EXPECT_EQ(box.high, 20);
  EXPECT_EQ(box.absoluteX(), -7);
  // Before the staff is set: the staff-relative range at x 0.
  int x = 99, top = 0, bottom = 0;
  // The result stays false until both staff and anchor are set, but the outputs are written
  // anyway, replacing the 99 in x.
  EXPECT_FALSE(box.pageBox(x, top, bottom, 1000));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(top, -10);
  EXPECT_EQ(bottom, 20);
  Staff staff(500);
  box.staff = &staff;
  EXPECT_FALSE(box.pageBox(x, top, bottom, 1000));
  // Page x is the passed 1000 plus level -7, and the range moves by the staff's 500. The anchor
  // later adds its 40, giving 1033.
  EXPECT_EQ(x, 993);
  EXPECT_EQ(top, 490);
  EXPECT_EQ(bottom, 520);
  Anchor anchor(3, 4, 40);
  box.anchor = &anchor;
  EXPECT_TRUE(box.pageBox(x, top, bottom, 1000));
  EXPECT_EQ(x, 1033);
  EXPECT_EQ(box.absoluteX(), 33);
  // The caller owns the clone and must delete it; its staff pointer still refers to the same
  // staff.
  qocLayoutBox* copy = box.clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(copy->anchorId(), 3);
  EXPECT_EQ(copy->staff, &staff);
  EXPECT_EQ(copy->high, 20);
  delete copy;
}

TEST(qocLayoutBoxList, AddedBoxesKeepLowBelowHigh) {
  qocLayoutBoxList list;
  Anchor anchor(1, 1, 0);
  qocLayoutBox* left = list.addLeftBox(&anchor, 2, -5, 30, -30);
  ASSERT_NE(nullptr, left);
  EXPECT_EQ(left->side, qocLayoutBox::kLeft);
  EXPECT_EQ(left->low, -30);
  EXPECT_EQ(left->high, 30);
  // The pair spreads around the point (100, 10): levels 100 - 8 and 100 + 12, range 10 - 4 to 10 +
  // 6.
  ASSERT_TRUE(list.addBoxPair(&anchor, 2, 100, 10, 8, 12, 4, 6));
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.box(1)->side, qocLayoutBox::kLeft);
  EXPECT_EQ(list.box(1)->level, 92);
  EXPECT_EQ(list.box(2)->side, qocLayoutBox::kRight);
  EXPECT_EQ(list.box(2)->level, 112);
  EXPECT_EQ(list.box(2)->low, 6);
  EXPECT_EQ(list.box(2)->high, 16);
  qocLayoutBoxList shifted;
  ASSERT_TRUE(shifted.mergeShifted(3, -2, list));
  ASSERT_EQ(shifted.count(), 3);
  // Merging adds new boxes, so shifting the level by 3 and the range by -2 leaves the source list
  // unchanged.
  EXPECT_NE(shifted.box(2), list.box(2));
  EXPECT_EQ(shifted.box(2)->level, 115);
  EXPECT_EQ(shifted.box(2)->low, 4);
  EXPECT_EQ(shifted.box(2)->high, 14);
  // Assigning replaces the contents: the count stays 3 instead of growing to 6, and the shifts are
  // gone.
  ASSERT_TRUE(shifted.assign(list));
  EXPECT_EQ(shifted.count(), 3);
  EXPECT_EQ(shifted.box(2)->level, 112);
  Staff staff(9);
  shifted.setStaff(&staff);
  EXPECT_EQ(shifted.box(0)->staff, &staff);
  EXPECT_EQ(list.box(0)->staff, nullptr);
}

// k2 and k2b differ in id but share key 2, so their boxes mix: lefts 2 and 4 come before rights 1
// and 6, each pair in the order it was added.
TEST(qocLayoutBoxList, SortByKeyThenLeftBeforeRightKeepingOrder) {
  Anchor k1(1, 1, 0), k2(2, 2, 0), k2b(3, 2, 0);
  qocLayoutBoxList list;
  list.addRightBox(&k2, 0, 1, 0, 0);
  list.addLeftBox(&k2, 0, 2, 0, 0);
  list.addRightBox(&k1, 0, 3, 0, 0);
  list.addLeftBox(&k2b, 0, 4, 0, 0);
  list.addLeftBox(&k1, 0, 5, 0, 0);
  list.addRightBox(&k2b, 0, 6, 0, 0);
  ASSERT_TRUE(list.sortBoxes());
  const int levels[] = {5, 3, 2, 4, 1, 6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.box(i)->level, levels[i]) << i;
}

TEST(qocLayoutBoxList, RunsAndCollections) {
  Anchor k1(1, 1, 0), k2(2, 2, 0), k3(3, 3, 0);
  qocLayoutBoxList list;
  list.addRightBox(&k1, 0, 0, 0, 0);
  list.addRightBox(&k1, 0, 1, 0, 0);
  list.addLeftBox(&k2, 0, 2, 0, 0);
  list.addLeftBox(&k3, 0, 3, 0, 0);
  list.addRightBox(&k3, 0, 4, 0, 0);
  list.addLeftBox(&k1, 0, 5, 0, 0);
  qoPtrList<qocLayoutBox*> out;
  out.append(list.box(5));
  // The output list is emptied first, which drops the box put in above. The return value is the
  // index just past the run, so a run starting on a left box returns its own start and leaves the
  // output empty.
  EXPECT_EQ(list.collectRightRun(0, out), 2);
  EXPECT_EQ(out.count(), 2);
  EXPECT_EQ(list.collectRightRun(2, out), 2);
  EXPECT_EQ(out.count(), 0);
  EXPECT_EQ(list.skipLeftRun(2), 4);
  EXPECT_EQ(list.skipLeftRun(6), 6);
  // Unlike the run calls, this goes on to the end of the list, passing over the right box at 4 and
  // taking 3 and 5.
  EXPECT_EQ(list.collectLeft(3, out), 6);
  ASSERT_EQ(out.count(), 2);
  EXPECT_EQ(out.get(1), list.box(5));
  // Box 5 sits later in the list but belongs to k1, so it is left out: what counts is the anchor's
  // order, not the index. A null reference box lets every left box through.
  EXPECT_EQ(list.collectLeftAfter(0, out, list.box(2)), 6);
  ASSERT_EQ(out.count(), 1);
  EXPECT_EQ(out.get(0), list.box(3));
  EXPECT_EQ(list.collectLeftAfter(0, out, nullptr), 6);
  EXPECT_EQ(out.count(), 3);
}

TEST(qocLayoutBoxList, BandSearchesAndUnboundedBoxes) {
  Anchor a(1, 7, 100), b(2, 8, 0);
  qocLayoutBoxList list;
  list.addLeftBox(&a, 2, -10, 0, 20);    // 0
  list.addLeftBox(&a, 2, -30, 40, 60);   // 1
  list.addLeftBox(&b, 2, -90, 0, 100);   // 2: another key
  list.addRightBox(&a, 2, 15, -50, -40); // 3
  list.addRightBox(&a, 1, 25, 10, 30);   // 4: value 1
  // The first argument is the starting minimum, returned when no box goes below it. Band 21 to 39
  // falls between the two ranges and gives 0, and a start of -50 beats the -30 found.
  EXPECT_EQ(list.minLeftLevelInBand(0, 7, 10, 30), -10);
  EXPECT_EQ(list.minLeftLevelInBand(0, 7, 21, 39), 0);
  EXPECT_EQ(list.minLeftLevelInBand(-50, 7, 0, 100), -50);
  EXPECT_EQ(list.minLeftLevel(0, 7), -30);
  // Box 2 has the lower level -90 but key 8, so the key filter leaves box 1 as the answer.
  EXPECT_EQ(list.leftmostInBand(7, 0, 100), list.box(1));
  EXPECT_EQ(list.leftmostInBand(7, 21, 39), nullptr);
  int level = 1234;
  // This search reports the bare level 15, without the anchor's x of 100, and leaves the output
  // untouched when nothing matches.
  EXPECT_EQ(list.rightmostInBand(level, -60, -45), list.box(3));
  EXPECT_EQ(level, 15);
  level = 1234;
  EXPECT_EQ(list.rightmostInBand(level, 200, 300), nullptr);
  EXPECT_EQ(level, 1234);
  int x = 1234;
  EXPECT_EQ(list.leftmostNotValue1(x, 20, 30), list.box(2));
  EXPECT_EQ(x, -90);
  // Here x includes the anchor, 100 + 25 = 125, and the box with value 1 is eligible.
  EXPECT_EQ(list.rightmostAny(x, 20, 30), list.box(4));
  EXPECT_EQ(x, 125);
  x = 1234;
  EXPECT_EQ(list.leftmostNotValue1(x, 25, 30), list.box(2));
  EXPECT_EQ(list.leftmostNotValue1(x, 101, 110), nullptr);
  EXPECT_EQ(x, -90);
  // A box without range collides with every band.
  list.addLeftBox(&a, 2, -40, 0, 0);  // 5
  // Low and high both 0 mean unbounded, so box 5 matches even a band far from every other range;
  // its absolute x is 100 - 40 = 60.
  EXPECT_EQ(list.minLeftLevelInBand(0, 7, 1000, 2000), -40);
  EXPECT_EQ(list.leftmostInBand(7, 1000, 2000), list.box(5));
  EXPECT_EQ(list.leftmostAny(x, 1000, 2000), list.box(5));
  EXPECT_EQ(x, 60);
}

TEST(qocLayoutBoxList, FirstFoundWinsAmongEquals) {
  Anchor a(1, 1, 0);
  qocLayoutBoxList list;
  list.addLeftBox(&a, 2, -5, 0, 10);
  list.addRightBox(&a, 2, 5, 0, 10);
  list.addLeftBox(&a, 2, -5, 0, 10);
  list.addRightBox(&a, 2, 5, 0, 10);
  int v = 0;
  // A later box replaces the current best only if it is strictly better, so ties keep the lowest
  // index.
  EXPECT_EQ(list.leftmostInBand(1, 0, 10), list.box(0));
  EXPECT_EQ(list.rightmostInBand(v, 0, 10), list.box(1));
  EXPECT_EQ(list.leftmostAny(v, 0, 10), list.box(0));
  EXPECT_EQ(list.leftmostNotValue1(v, 0, 10), list.box(0));
  EXPECT_EQ(list.rightmostAny(v, 0, 10), list.box(1));
}

TEST(qocLayoutBoxList, MinGapToThePreviousColumn) {
  Anchor here(1, 5, 0), before(2, 4, 0);
  qocLayoutBoxList list, previous;
  list.addLeftBox(&here, 2, -10, 0, 20);
  list.addLeftBox(&here, 2, -30, 40, 60);
  // No overlapping right edge: the initial value.
  previous.addRightBox(&before, 2, 50, 100, 120);
  previous.addLeftBox(&before, 2, 50, 0, 60);
  // The right box misses both left ranges and the box at 0 to 60 is a left one, so neither counts
  // and the starting value comes back.
  EXPECT_EQ(list.minGapTo(1000, 5, previous), 1000);
  // The largest right level in each left box's band counts.
  previous.addRightBox(&before, 2, 8, 10, 15);
  previous.addRightBox(&before, 2, 12, 18, 30);
  previous.addRightBox(&before, 2, 3, 45, 50);
  // Left box -10 meets right levels 8 and 12, giving -10 - 12 = -22; left box -30 meets 3, giving
  // -33, the smaller gap.
  EXPECT_EQ(list.minGapTo(1000, 5, previous), -33);
  EXPECT_EQ(list.minGapTo(-50, 5, previous), -50);
  // The key selects boxes in the list itself, not in the previous one, and no left box here has
  // key 4.
  EXPECT_EQ(list.minGapTo(1000, 4, previous), 1000);
}

}  // namespace
