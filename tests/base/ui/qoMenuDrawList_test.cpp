/*
 * Checks a list of menu items that are looked up by id and handed out by address. The tests add
 * items, find them again and empty the list, and hold on to the returned pointers to see that they
 * stay good. The last one makes an allocation fail through the operator new replaced below.
 */
#include "qoMenuDrawList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "qoBitmapTestUtil.h"

// Lets a test make the next nothrow allocation of a single object fail. Off,
// it allocates as the library's own operator does (malloc, freed by free).
static int failNothrowNew = 0;

// This replaces the operator for the whole test program, so the counter must be 0 except around
// the one call meant to fail.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (failNothrowNew > 0) {
    --failNothrowNew;
    return nullptr;
  }
  // malloc(0) may answer null, which a caller would take for a failure, so one byte is asked for.
  return std::malloc(size ? size : 1);
}

namespace {

TEST(qoMenuDrawList, AddAppendsAFreshItem) {
  qoMenuDrawList list;
  qoMenuDrawItem* item = list.add(7);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->id, 7);
  EXPECT_EQ(item->text.length(), 0);
  EXPECT_EQ(item->value, 0);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.at(0), item);
}

TEST(qoMenuDrawList, FindAnswersTheFirstItemWithTheId) {
  qoMenuDrawList list;
  qoMenuDrawItem* a = list.add(5);
  qoMenuDrawItem* b = list.add(6);
  qoMenuDrawItem* c = list.add(5);
  a->text = "first";
  c->text = "second";
  EXPECT_EQ(list.find(5), a);
  EXPECT_EQ(list.find(6), b);
  EXPECT_EQ(list.find(8), nullptr);
}

TEST(qoMenuDrawList, ItemsKeepTheirAddressWhileTheListGrows) {
  // Windows holds the address as item data.
  qoMenuDrawList list;
  qoMenuDrawItem* first = list.add(1);
  first->text = "keep";
  first->value = 9;
  for (int i = 2; i < 100; ++i) list.add(i);
  EXPECT_EQ(list.find(1), first);
  EXPECT_EQ(first->text, "keep");
  EXPECT_EQ(first->value, 9);
}

TEST(qoMenuDrawList, ClearEmptiesTheList) {
  qoMenuDrawList list;
  list.add(1);
  list.add(2);
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.find(1), nullptr);
  EXPECT_NE(list.add(3), nullptr);
  EXPECT_EQ(list.count(), 1);
}

TEST(qoMenuDrawList, AddLogsWhenTheItemCannotBeAllocated) {
  qoMenuDrawList list;
  list.add(1);
  LogCapture log;
  failNothrowNew = 1;
  EXPECT_EQ(list.add(2), nullptr);
  // Reset by hand, in case add did not use up the refusal and a later allocation would get it.
  failNothrowNew = 0;
  EXPECT_TRUE(log.has("E:qoMenuDrawList:34"));
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.find(2), nullptr);
}

}  // namespace
