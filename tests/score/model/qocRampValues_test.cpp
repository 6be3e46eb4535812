#include <gtest/gtest.h>

#include "qocRampValues.h"

namespace {

TEST(qocRampValues, PointsThreeToFiveAddressStartEndAndRate) {
  qocRampValues ramp;
  EXPECT_EQ(ramp.get(3), 0);
  EXPECT_EQ(ramp.get(4), 0);
  EXPECT_EQ(ramp.get(5), 0);
  const struct {
    int point, value, read;
  } cases[] = {
      {3, -200, -200}, {4, 900, 900},
      // Each field is held to its width, so a value past the edge never
      // turns into one of the other sign.
      {3, 70000, 32767}, {4, 40000, 32767}, {3, -40000, -32768}, {4, 32767, 32767},
      {4, -32768, -32768}, {5, 300, 127}, {5, 200, 127}, {5, 128, 127},
      {5, 127, 127}, {5, -128, -128}, {5, -129, -128}, {5, -100000, -128}, {5, -100, -100},
      // Other points are ignored and read 0.
      {1, 7, 0}, {2, 7, 0}, {6, 7, 0}};
  for (const auto& c : cases) {
    EXPECT_TRUE(ramp.set(c.point, c.value));
    EXPECT_EQ(ramp.get(c.point), c.read) << c.point << " " << c.value;
  }
}

TEST(qocRampValues, SetBothResetAndCopy) {
  qocRampValues ramp;
  ramp.set(5, 40);
  EXPECT_TRUE(ramp.setBoth(64));
  EXPECT_EQ(ramp.get(3), 64);
  EXPECT_EQ(ramp.endValue(), 64);
  EXPECT_EQ(ramp.get(5), 0);

  ramp.set(3, 10);
  ramp.set(4, 20);
  ramp.set(5, 30);
  qocRampValues copy;
  EXPECT_TRUE(copy.copyFrom(ramp));
  EXPECT_EQ(copy.get(3), 10);
  EXPECT_EQ(copy.get(4), 20);
  EXPECT_EQ(copy.get(5), 30);

  EXPECT_TRUE(ramp.reset());
  EXPECT_EQ(ramp.get(3), 0);
  EXPECT_EQ(ramp.get(4), 0);
  EXPECT_EQ(ramp.get(5), 0);
}

}  // namespace
