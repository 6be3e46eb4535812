/*
 * Checks a reference that holds an item and its placement: what it answers with and without an
 * item, whether one reference ends where another starts, and what a clone takes over. The items
 * live on the stack and the references just point to them.
 */
#include "qocLayoutItemRef.h"

#include <gtest/gtest.h>

#include "qocLayoutTestItem.h"

namespace {

TEST(qocLayoutItemRef, QueriesWithAndWithoutItem) {
  qocLayoutItemRef ref;
  EXPECT_EQ(ref.flag1 + ref.flag2 + ref.flag3, 0);
  EXPECT_EQ(ref.value, 0);
  EXPECT_FALSE(ref.resolveLayout(nullptr));
  EXPECT_EQ(ref.itemLane(), 0);
  EXPECT_EQ(ref.itemValue(), 0);
  qocLayoutTestItem item(37, 4);
  ref.placement.item = &item;
  // A stale value, so the 0 expected below shows that the call writes the field.
  ref.placement.layout.left = 40;
  ASSERT_TRUE(ref.resolveLayout(nullptr));
  // An item without text lays out none.
  EXPECT_EQ(ref.placement.layout.left, 0);
}

TEST(qocLayoutItemRef, SameTargetWhereOneEndsAndTheOtherStarts) {
  qocLayoutTestItem a(56, 4), b(56, 4);
  a.startBar = 1;
  a.endBar = 3;
  a.endPos = 96;
  b.endBar = 5;
  b.startBar = 3;
  b.startPos = 96;
  qocLayoutItemRef first, second;
  EXPECT_FALSE(first.sameTarget(second));
  first.placement.item = &a;
  EXPECT_FALSE(first.sameTarget(second));
  second.placement.item = &b;
  EXPECT_TRUE(first.sameTarget(second));
  // The test has a direction: b ends in bar 5, while a starts in bar 1.
  EXPECT_FALSE(second.sameTarget(first));
  b.startPos = 97;
  EXPECT_FALSE(first.sameTarget(second));
  first.flag2 = 1;
  first.value = 5;
  qocLayoutItemRef* copy = first.clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(copy->flag2, 1);
  EXPECT_EQ(copy->value, 5);
  EXPECT_EQ(copy->placement.item, &a);
  delete copy;
}

}  // namespace
