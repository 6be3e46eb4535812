#include <gtest/gtest.h>

#include "qocItemGrip.h"
#include "qocItemRest.h"

// Only a grip that holds an item is near anything; then the square of
// three pixels each way around the point counts, its edges included.
TEST(qocItemGripTest, IsNearOnlyWithAnItemWithinThreePixels) {
  qocItemGrip grip;
  qoPoint point(100, 50);
  EXPECT_FALSE(grip.isNear(point, 100, 50));
  qocItemRest rest;
  grip.setItem(7, &rest);
  const struct {
    int x, y;
    bool close;
  } cases[] = {{100, 50, true},  {103, 47, true},  {97, 53, true},  {103, 53, true},
               {104, 50, false}, {96, 50, false},  {100, 54, false}, {100, 46, false}};
  for (const auto& c : cases) EXPECT_EQ(grip.isNear(point, c.x, c.y), c.close) << c.x << "," << c.y;
  grip.clearItem();
  EXPECT_EQ(grip.context, 0);
  EXPECT_FALSE(grip.isNear(point, 100, 50));
}

// A drag ends with row 0 and the flag off; the item stays gripped.
TEST(qocItemGripTest, DragStateAndCopiedGrip) {
  qocItemGrip grip;
  qocItemRest rest;
  grip.setItem(2, &rest);
  grip.setGrip(5, qoPoint(30, 40));
  grip.dragging = true;
  qocItemGrip other;
  other.copyGrip(grip);
  EXPECT_EQ(other.row, 5);
  EXPECT_EQ(other.gripPoint.x, 30);
  EXPECT_EQ(other.gripPoint.y, 40);
  EXPECT_EQ(other.item, nullptr);
  grip.endDrag();
  EXPECT_EQ(grip.row, 0);
  EXPECT_FALSE(grip.dragging);
  EXPECT_EQ(grip.item, &rest);
  EXPECT_EQ(grip.context, 2);
}
