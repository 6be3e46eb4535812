#include <gtest/gtest.h>

#include "mdefOffset.h"

namespace mdefOffsetTest {

// Offsets are found by the number they stand for, not by their place.
TEST(mdefOffset, FindsItemsByNumber) {
  mdefOffset table;
  ASSERT_NE(table.addItem(5, "00 10 00"), nullptr);
  ASSERT_NE(table.addItem(0, "00 00 00"), nullptr);
  ASSERT_NE(table.addItem(5, "7F"), nullptr);
  EXPECT_EQ(table.items.count(), 3);
  ASSERT_NE(table.findItem(5), nullptr);
  EXPECT_EQ(table.findItem(5)->text, qoStr("00 10 00"));
  EXPECT_EQ(table.findItem(0), table.items.get(1));
  EXPECT_EQ(table.findItem(1), nullptr);
}

}  // namespace mdefOffsetTest
