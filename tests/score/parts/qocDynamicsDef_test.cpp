/*
 * Checks the five values that define a part's dynamics: the presets that fill them, comparison and
 * copying. A helper turns a definition into the velocity of a single step, so the presets are
 * tested by their effect as well as by their stored numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "qoCurve.h"
#include "qocDynamicsDef.h"

namespace {

struct DynamicsValues {
  int softSteps;
  int loudSteps;
  int softest;
  int loudest;
  int curve;
};

void expectValues(const DynamicsValues& v, const qocDynamicsDef& def) {
  EXPECT_EQ(v.softSteps, def.softSteps);
  EXPECT_EQ(v.loudSteps, def.loudSteps);
  EXPECT_EQ(v.softest, def.softestVelocity);
  EXPECT_EQ(v.loudest, def.loudestVelocity);
  EXPECT_EQ(v.curve, def.curve);
}

// The velocity a part gives step `step` of the definition.
int velocityAt(const qocDynamicsDef& def, int step) {
  // The extra one is the middle step: 3 soft and 3 loud steps give 7, numbered 0 to 6.
  int n = def.softSteps + def.loudSteps + 1;
  double value = curveStep(def.softestVelocity, def.loudestVelocity + 1, def.curve, 0.0, 127.0, n, step);
  // Rounds to the nearest whole number. The curve's end is passed as loudest + 1, so 127.5 can
  // become 128, which the clamp below brings back to 127.
  int velocity = (int)std::floor(value + 0.5);
  return velocity < 0 ? 0 : velocity > 127 ? 127 : velocity;
}

TEST(qocDynamicsDef, NewDefinitionIsPresetOne) {
  qocDynamicsDef def;
  expectValues({3, 3, 16, 127, 0}, def);
  qocDynamicsDef classic;
  // Moved off the default so that the preset has to write 16 itself.
  classic.softestVelocity = 1;
  classic.applyPreset(1);
  EXPECT_TRUE(def.equals(classic));
}

TEST(qocDynamicsDef, PresetTable) {
  struct PresetCase {
    int preset;
    DynamicsValues values;
  };
  // Numbers outside 1 to 3 are accepted and give the values of preset 1.
  const PresetCase cases[] = {{1, {3, 3, 16, 127, 0}},  {2, {3, 3, 64, 127, 0}}, {3, {3, 3, 127, 127, 0}},
                              {0, {3, 3, 16, 127, 0}},  {4, {3, 3, 16, 127, 0}}, {-1, {3, 3, 16, 127, 0}}};
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.preset);
    qocDynamicsDef def;
    // All five fields start away from each expected result, so a preset that leaves one unwritten
    // fails.
    def.softSteps = 5;
    def.loudSteps = 1;
    def.loudestVelocity = 100;
    def.curve = -20;
    def.softestVelocity = 2;
    EXPECT_TRUE(def.applyPreset(c.preset));
    expectValues(c.values, def);
  }
}

TEST(qocDynamicsDef, FlatPresetPlaysEveryStepAt127) {
  qocDynamicsDef def;
  def.applyPreset(3);
  // Runs one past the last step, to 7 for 3 + 3, so the upper end of the curve is covered too.
  for (int step = 0; step <= def.softSteps + def.loudSteps + 1; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(127, velocityAt(def, step));
  }
  // The classic preset rises from the softest velocity.
  def.applyPreset(1);
  EXPECT_EQ(16, velocityAt(def, 0));
  EXPECT_LT(velocityAt(def, 3), velocityAt(def, 4));
}

TEST(qocDynamicsDef, EqualsComparesAllFiveValues) {
  qocDynamicsDef a;
  qocDynamicsDef b;
  EXPECT_TRUE(a.equals(b));
  signed char qocDynamicsDef::*fields[] = {&qocDynamicsDef::softSteps, &qocDynamicsDef::loudSteps,
                                           &qocDynamicsDef::softestVelocity, &qocDynamicsDef::loudestVelocity,
                                           &qocDynamicsDef::curve};
  for (auto field : fields) {
    // Restores the field changed in the previous round, so exactly one differs at a time.
    b.reset();
    // For the loudest velocity, 127 + 1 does not fit a signed char and wraps to -128, which is
    // still unequal.
    b.*field = b.*field + 1;
    EXPECT_FALSE(a.equals(b));
    EXPECT_FALSE(b.equals(a));
  }
}

TEST(qocDynamicsDef, CopyAndClone) {
  qocDynamicsDef source;
  source.softSteps = 4;
  source.loudSteps = 2;
  source.softestVelocity = 30;
  source.loudestVelocity = 120;
  source.curve = -40;
  qocDynamicsDef copy;
  EXPECT_TRUE(copy.copyFrom(source));
  expectValues({4, 2, 30, 120, -40}, copy);
  qocDynamicsDef* clone = source.clone();
  ASSERT_NE(nullptr, clone);
  EXPECT_TRUE(clone->equals(source));
  // The clone belongs to the caller.
  delete clone;
  EXPECT_TRUE(copy.reset());
  expectValues({3, 3, 16, 127, 0}, copy);
}

}  // namespace
