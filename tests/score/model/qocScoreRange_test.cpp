/*
 * Checks that set fills a fresh qocScoreRange and that copyFrom carries its fields over, entry
 * being copied as a pointer, not cloned.
 */
#include <gtest/gtest.h>

#include "qocScorePosition.h"
#include "qocScoreRange.h"

namespace {

TEST(qocScoreRange, CopiesAllFourFields) {
  qocScorePositionBase entry;
  qocScoreRange range;
  EXPECT_EQ(range.bar, 0);
  EXPECT_EQ(range.entry, nullptr);
  EXPECT_TRUE(range.set(3, 25, 2, &entry));
  qocScoreRange copy;
  EXPECT_TRUE(copy.copyFrom(range));
  EXPECT_EQ(copy.bar, 3);
  EXPECT_EQ(copy.position, 25);
  EXPECT_EQ(copy.value, 2);
  EXPECT_EQ(copy.entry, &entry);
}

}  // namespace
