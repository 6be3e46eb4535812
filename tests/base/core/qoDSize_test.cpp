/*
 * Checks that a default-constructed size has zero width and zero height.
 */
#include "qoDSize.h"

#include <gtest/gtest.h>

TEST(qoDSize, StartsAtZero) {
  qoDSize size;
  EXPECT_EQ(size.width, 0.0);
  EXPECT_EQ(size.height, 0.0);
}
