/*
 * Pins down a parameter set in which id 1 is the output level, held within 0 to 1, while the other
 * ids tried accept writes and read back zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "suWsParams.h"

TEST(suWsParams, OutputLevelStartsAtFullAndResetsThere) {
  suWsParams p;
  EXPECT_DOUBLE_EQ(p.value(1), 1.0);
  EXPECT_DOUBLE_EQ(p.outputLevel, 1.0);
  p.setValue(1, 0.25);
  EXPECT_TRUE(p.reset());
  EXPECT_DOUBLE_EQ(p.value(1), 1.0);
}

// Out-of-range input is clamped, not refused: 1.2 becomes 1.0, -0.5 becomes 0.0, and NaN, which
// fails every ordered comparison, must still end as 0.0.
TEST(suWsParams, SetValueLimitsToTheRangeOfItsId) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int id;
    double given;
    double level;  // output level afterwards, from 0.5
  } cases[] = {
      {1, 0.3, 0.3},   {1, 1.0, 1.0},  {1, 0.0, 0.0}, {1, 1.2, 1.0},
      {1, -0.5, 0.0},  {1, nan, 0.0},  {2, 0.5, 0.5}, {0, 0.9, 0.5},
      {-1, 0.1, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " value " << c.given);
    suWsParams p;
    p.setValue(1, 0.5);
    EXPECT_TRUE(p.setValue(c.id, c.given));
    EXPECT_DOUBLE_EQ(p.outputLevel, c.level);
    EXPECT_DOUBLE_EQ(p.value(1), c.level);
    // 0.9 sent to id 0 answers true yet is stored nowhere.
    if (c.id != 1) {
      EXPECT_DOUBLE_EQ(p.value(c.id), 0.0);
    }
  }
}

TEST(suWsParams, LimitsAndKindsById) {
  struct Case {
    int id;
    // For id 1 the scale runs to 1.27 though values stop at 1.0, so the two limits are not
    // interchangeable.
    double max, scale;
  } cases[] = {{1, 1.0, 1.27}, {0, 0.0, 0.0}, {2, 0.0, 0.0}, {-1, 0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    suWsParams p;
    EXPECT_DOUBLE_EQ(p.minValue(c.id), 0.0);
    EXPECT_DOUBLE_EQ(p.maxValue(c.id), c.max);
    EXPECT_DOUBLE_EQ(p.scaleMax(c.id), c.scale);
    EXPECT_EQ(p.paramKind(c.id), 0);
    EXPECT_EQ(p.intValue(c.id), 0);
    EXPECT_EQ(p.intMin(c.id), 0);
    EXPECT_EQ(p.intMax(c.id), 0);
  }
}

TEST(suWsParams, IntegerValuesAreTakenAndDropped) {
  suWsParams p;
  p.setValue(1, 0.4);
  for (int v : {-5, 0, 7}) {
    // True here does not mean stored: the level stays 0.4.
    EXPECT_TRUE(p.setIntValue(1, v));
    EXPECT_TRUE(p.setIntValue(2, v));
  }
  EXPECT_EQ(p.intValue(1), 0);
  EXPECT_DOUBLE_EQ(p.outputLevel, 0.4);
}

TEST(suWsParams, CopyFromTakesTheLevelAndRefusesNone) {
  suWsParams a, b;
  a.setValue(1, 0.75);
  EXPECT_TRUE(b.copyFrom(&a));
  EXPECT_DOUBLE_EQ(b.value(1), 0.75);
  b.setValue(1, 0.1);
  // A null source leaves the 0.1 in place.
  EXPECT_FALSE(b.copyFrom(nullptr));
  EXPECT_DOUBLE_EQ(b.value(1), 0.1);
  EXPECT_DOUBLE_EQ(a.value(1), 0.75);
}
