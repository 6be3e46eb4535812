#include "suFiveValues.h"

#include <gtest/gtest.h>

namespace {

TEST(suFiveValues, KeepsTheFiveValuesItIsGiven) {
  suFiveValues none;
  EXPECT_EQ(none.v1, 0);
  EXPECT_EQ(none.v5, 0);
  suFiveValues values(1, -2, 3, INT32_MIN, INT32_MAX);
  EXPECT_EQ(values.v1, 1);
  EXPECT_EQ(values.v2, -2);
  EXPECT_EQ(values.v3, 3);
  EXPECT_EQ(values.v4, INT32_MIN);
  EXPECT_EQ(values.v5, INT32_MAX);
}

// Reset clears every value whole: a fifth value above one byte must not
// keep its upper bytes.
TEST(suFiveValues, ResetClearsAllFiveWhole) {
  for (int32_t last : {1, 255, 256, 0x1234, -1, INT32_MIN, INT32_MAX}) {
    suFiveValues values(9, 8, 7, 6, last);
    EXPECT_TRUE(values.reset());
    EXPECT_EQ(values.v1, 0);
    EXPECT_EQ(values.v2, 0);
    EXPECT_EQ(values.v3, 0);
    EXPECT_EQ(values.v4, 0);
    EXPECT_EQ(values.v5, 0) << last;
  }
}

}  // namespace
