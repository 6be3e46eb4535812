/*
 * Checks that a value and its name start empty and survive copying and cloning, with the clone
 * independent of its source.
 */
#include "suNamedValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(suNamedValue, StartsAtZeroWithNoName) {
  suNamedValue record;
  EXPECT_EQ(record.value, 0);
  EXPECT_EQ(record.name.length(), 0);
}

TEST(suNamedValue, CopyAndCloneTakeValueAndName) {
  // The 32-bit extremes would show a value narrowed on the way.
  for (int32_t value : {0, -1, 12345, INT32_MIN, INT32_MAX}) {
    suNamedValue source(value, "ﾘﾊﾞｰﾌﾞ");
    suNamedValue copy(3, "old");
    EXPECT_TRUE(copy.copyFrom(source));
    EXPECT_EQ(copy.value, value);
    EXPECT_STREQ(copy.name.text(), "ﾘﾊﾞｰﾌﾞ");

    std::unique_ptr<suNamedValue> clone(source.clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->value, value);
    EXPECT_STREQ(clone->name.text(), "ﾘﾊﾞｰﾌﾞ");
    // The clone is its own record.
    clone->value = 7;
    // Changing both fields of the clone must leave the source's untouched.
    clone->name = "x";
    EXPECT_EQ(source.value, value);
    EXPECT_STREQ(source.name.text(), "ﾘﾊﾞｰﾌﾞ");
  }
}

}  // namespace
