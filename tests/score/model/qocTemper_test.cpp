#include <gtest/gtest.h>

#include "qocTemper.h"

namespace {

TEST(qocTemper, ResetIsEqualTemperamentOnA440) {
  qocTemper temper;
  temper.hz = 442.0;
  temper.key = 5;
  temper.cents[0] = 10.0;
  temper.divs[3] = 2;
  temper.flag = 1;
  EXPECT_TRUE(temper.reset());
  EXPECT_TRUE(temper.name == "平均律");
  EXPECT_TRUE(temper.secondName == "平均律");
  EXPECT_DOUBLE_EQ(temper.hz, 440.0);
  EXPECT_EQ(temper.key, 0);
  EXPECT_EQ(temper.divs[3], 0);
  EXPECT_EQ(temper.flag, 0);
  EXPECT_DOUBLE_EQ(temper.centRange, 100.0);
  EXPECT_DOUBLE_EQ(temper.waveHz, 8.0);
  EXPECT_DOUBLE_EQ(temper.absoluteCents[0], 0.0);
  EXPECT_NEAR(temper.frequency[9], 440.0, 1e-9);
  EXPECT_NEAR(temper.frequency[0], 261.6255653, 1e-6);
}

TEST(qocTemper, CopyTakesTheStoredValuesNotTheDerivedTables) {
  qocTemper source;
  source.cents[2] = 25.0;
  source.hz = 415.0;
  source.recompute();
  qocTemper copy;
  EXPECT_TRUE(copy.copyFrom(source));
  EXPECT_DOUBLE_EQ(copy.cents[2], 25.0);
  EXPECT_DOUBLE_EQ(copy.hz, 415.0);
  EXPECT_NEAR(copy.frequency[9], 440.0, 1e-9);
  copy.recompute();
  EXPECT_NEAR(copy.frequency[9], 415.0, 1e-9);
  EXPECT_DOUBLE_EQ(copy.absoluteCents[2], 225.0);
}

}  // namespace
