#include <gtest/gtest.h>

#include <cmath>

#include "suTemperament.h"

TEST(suTemperament, newTableIsEqualTemperamentAt440) {
  suTemperament t;
  EXPECT_DOUBLE_EQ(440.0, t.reference());
  struct {
    int note;
    double hz;
  } cases[] = {
      {69, 440.0},  {57, 220.0},  {81, 880.0}, {9, 13.75}, {60, 261.6255653005986},
      {0, 440.0 * std::pow(2.0, -69.0 / 12.0)}, {127, 440.0 * std::pow(2.0, 58.0 / 12.0)},
  };
  for (auto& c : cases) EXPECT_NEAR(c.hz, t.noteFrequency(c.note), c.hz * 1e-12) << c.note;
  EXPECT_NEAR(8.1758, t.noteFrequency(0), 1e-4);
  EXPECT_EQ(0.0, t.noteFrequency(-1));
  EXPECT_EQ(0.0, t.noteFrequency(128));
}

// An offset takes effect only when recomputed, and only on its pitch class.
TEST(suTemperament, offsetMovesOnlyItsPitchClassAfterRecompute) {
  suTemperament t;
  ASSERT_TRUE(t.setOffset(9, 0.5));
  EXPECT_DOUBLE_EQ(440.0, t.noteFrequency(69));
  ASSERT_TRUE(t.recompute());
  const double quarter = std::pow(2.0, 0.5 / 12.0);
  EXPECT_NEAR(440.0 * quarter, t.noteFrequency(69), 1e-9);
  EXPECT_NEAR(220.0 * quarter, t.noteFrequency(57), 1e-9);
  EXPECT_NEAR(440.0 * std::pow(2.0, 1.0 / 12.0), t.noteFrequency(70), 1e-9);
  EXPECT_DOUBLE_EQ(0.5, t.offset(9));
  EXPECT_FALSE(t.setOffset(12, 1.0));
  EXPECT_FALSE(t.setOffset(-1, 1.0));
  EXPECT_EQ(0.0, t.offset(12));

  t.setReference(442.0);
  t.recompute();
  EXPECT_NEAR(442.0 * quarter, t.noteFrequency(69), 1e-9);
  ASSERT_TRUE(t.setDefaults());
  EXPECT_DOUBLE_EQ(440.0, t.noteFrequency(69));
  EXPECT_EQ(0.0, t.offset(9));
}
