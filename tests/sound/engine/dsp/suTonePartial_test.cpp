// The setters the tremolo harmonics list writes through: each keeps its
// field in range, and a value that is no finite number changes nothing.
#include "suTonePartial.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Neither value can be caught by a plain range check alone: comparisons with NaN are false, and an
// infinity would be limited to an end of the range.
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(suTonePartial, MultiplierIsAtLeastAHalf) {
  const struct {
    double typed;
    double kept;
  } cases[] = {{4.0, 4.0}, {0.5001, 0.5001}, {0.5, 0.5}, {0.2, 0.5}, {0.0, 0.5}, {-3.0, 0.5}, {200.0, 200.0}};
  // Each case starts from a new partial, so no result can be left over from the case before. The
  // floor of 0.5 is itself allowed, and 0.5001 just above it passes unchanged.
  for (const auto& c : cases) {
    suTonePartial p;
    EXPECT_TRUE(p.setMultiplier(c.typed));
    EXPECT_DOUBLE_EQ(p.multiplier, c.kept) << c.typed;
  }
}

// Phase is limited, not wrapped: 400.0 becomes 180.0 rather than 40.0.
TEST(suTonePartial, LevelAndPhaseAreLimited) {
  const struct {
    int level;
    int levelKept;
    double phase;
    double phaseKept;
  } cases[] = {{150, 100, -181.0, -180.0}, {100, 100, -180.0, -180.0}, {0, 0, 180.0, 180.0},
               {-1, 0, 400.0, 180.0},      {37, 37, -45.5, -45.5}};
  for (const auto& c : cases) {
    suTonePartial p;
    EXPECT_TRUE(p.setLevel(c.level));
    EXPECT_TRUE(p.setPhase(c.phase));
    EXPECT_EQ(p.level, c.levelKept) << c.level;
    EXPECT_DOUBLE_EQ(p.phase, c.phaseKept) << c.phase;
  }
}

TEST(suTonePartial, ValuesThatAreNoNumberChangeNothing) {
  suTonePartial p;
  p.setMultiplier(3.0);
  p.setPhase(90.0);
  for (double bad : {kNan, kInf, -kInf}) {
    // The setters return true even for a value they ignore, so only the fields show that nothing
    // was stored.
    EXPECT_TRUE(p.setMultiplier(bad));
    EXPECT_TRUE(p.setPhase(bad));
    EXPECT_DOUBLE_EQ(p.multiplier, 3.0);
    EXPECT_DOUBLE_EQ(p.phase, 90.0);
  }
}

}  // namespace
