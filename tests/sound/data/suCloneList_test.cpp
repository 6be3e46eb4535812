#include "suCloneList.h"

#include <gtest/gtest.h>

namespace {

// Counts the elements alive; clone can be made to fail.
struct cloneListItem {
  explicit cloneListItem(int value) : value(value) { ++live(); }
  ~cloneListItem() { --live(); }
  cloneListItem* clone() const { return refuseClone ? nullptr : new cloneListItem(value); }
  static int& live() {
    static int n = 0;
    return n;
  }
  int value;
  bool refuseClone = false;
};

typedef suCloneList<cloneListItem> cloneItems;

// copyFrom deletes what the list held and appends clones of the other's
// elements in order: new objects, the other list untouched. An element that
// cannot be cloned is left out (false); the list copied onto itself keeps
// its elements.
TEST(suCloneList, CopyFromReplacesWithClonesInOrder) {
  {
    cloneItems source;
    for (int v : {3, 1, 2}) source.append(new cloneListItem(v));
    cloneItems copy;
    copy.append(new cloneListItem(9));
    EXPECT_EQ(cloneListItem::live(), 4);
    EXPECT_TRUE(copy.copyFrom(source));
    ASSERT_EQ(copy.count(), 3);
    EXPECT_EQ(cloneListItem::live(), 6);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(copy.at(i)->value, source.at(i)->value);
      EXPECT_NE(copy.at(i), source.at(i));
    }
    EXPECT_TRUE(copy.copyFrom(copy));
    EXPECT_EQ(copy.count(), 3);
    EXPECT_EQ(cloneListItem::live(), 6);

    source.at(1)->refuseClone = true;
    EXPECT_FALSE(copy.copyFrom(source));
    ASSERT_EQ(copy.count(), 2);
    EXPECT_EQ(copy.at(0)->value, 3);
    EXPECT_EQ(copy.at(1)->value, 2);
    EXPECT_EQ(cloneListItem::live(), 5);

    EXPECT_TRUE(copy.deleteOwnedItems());
    EXPECT_EQ(copy.count(), 0);
    EXPECT_EQ(cloneListItem::live(), 3);
  }
  // Deleting the lists deleted their elements.
  EXPECT_EQ(cloneListItem::live(), 0);
}

// The shared list operations at and beyond the list's ends: an element
// inserted outside 0 .. count is deleted and null answered; at answers null
// and indexOf -1 outside; deleteAt deletes.
TEST(suCloneList, ListOperationsAtTheEdges) {
  cloneItems list;
  cloneListItem* a = list.append(new cloneListItem(1));
  cloneListItem* b = list.insertAt(0, new cloneListItem(2));
  cloneListItem* c = list.insertAt(2, new cloneListItem(3));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(list.indexOf(b), 0);
  EXPECT_EQ(list.indexOf(a), 1);
  EXPECT_EQ(list.indexOf(c), 2);
  for (int index : {-1, 4}) {
    EXPECT_EQ(list.insertAt(index, new cloneListItem(7)), nullptr) << index;
    EXPECT_EQ(cloneListItem::live(), 3) << index;
  }
  EXPECT_EQ(list.insertAt(0, nullptr), nullptr);
  for (int index : {-1, 3}) EXPECT_EQ(list.at(index), nullptr) << index;
  cloneListItem outside(5);
  EXPECT_EQ(list.indexOf(&outside), -1);
  EXPECT_EQ(list.indexOf(nullptr), -1);
  EXPECT_FALSE(list.deleteAt(3));
  EXPECT_FALSE(list.deleteAt(-1));
  EXPECT_TRUE(list.deleteAt(1));
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.at(1), c);
  EXPECT_EQ(cloneListItem::live(), 3);
}

}  // namespace
