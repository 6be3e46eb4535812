/*
 * Checks that a row's range holds plain values and the points it passes on to a qocRampValues.
 */
#include "qocRowRange.h"

#include <gtest/gtest.h>

#include "qocRampValues.h"

namespace {

TEST(qocRowRange, HoldsValuesAndPointsToTheRow) {
  qocRowRange range(-256, 256);
  const int values[][2] = {{-300, -256}, {-256, -256}, {0, 0}, {256, 256}, {70000, 256}};
  for (const auto& v : values) EXPECT_EQ(range.clamp(v[0]), v[1]) << v[0];

  qocRowRange percent(0, 100);
  qocRampValues ramp;
  // Points 3 and 4 are held to the row's own 0..100, so 200 becomes 100 and -56 becomes 0; point 5
  // has a fixed range instead.
  EXPECT_TRUE(percent.setPoint(ramp, 3, 200));
  EXPECT_TRUE(percent.setPoint(ramp, 4, -56));
  EXPECT_TRUE(percent.setPoint(ramp, 5, 300));
  EXPECT_EQ(ramp.get(3), 100);
  EXPECT_EQ(ramp.get(4), 0);
  EXPECT_EQ(ramp.get(5), 100);  // the rate is held to -100..100, whatever the row
  EXPECT_TRUE(percent.setPoint(ramp, 5, -129));
  EXPECT_EQ(ramp.get(5), -100);
  // Points without a value change nothing.
  EXPECT_TRUE(percent.setPoint(ramp, 1, 50));
  EXPECT_TRUE(percent.setPoint(ramp, 2, 50));
  EXPECT_EQ(ramp.get(3), 100);
  EXPECT_EQ(ramp.get(4), 0);
}

}  // namespace
