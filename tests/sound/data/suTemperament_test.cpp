/*
 * Checks the table of note frequencies: its equal-tempered defaults, the offsets per pitch class,
 * the interval helpers and the search for the nearest note. Offsets and the reference are only
 * stored when set; noteFrequency shows them after recompute, while setDefaults takes effect at
 * once. The search is tested right at the band edges, then on a detuned table and on a derived
 * class.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "suTemperament.h"

TEST(suTemperament, newTableIsEqualTemperamentAt440) {
  suTemperament t;
  EXPECT_DOUBLE_EQ(440.0, t.reference());
  // Notes twelve apart differ by a factor of two: note 9 lies five octaves below 69, so 440 / 32 =
  // 13.75.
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
  // Half a semitone is a factor of about 1.0293, which takes 440 Hz to about 452.89 Hz.
  const double quarter = std::pow(2.0, 0.5 / 12.0);
  EXPECT_NEAR(440.0 * quarter, t.noteFrequency(69), 1e-9);
  EXPECT_NEAR(220.0 * quarter, t.noteFrequency(57), 1e-9);
  EXPECT_NEAR(440.0 * std::pow(2.0, 1.0 / 12.0), t.noteFrequency(70), 1e-9);
  EXPECT_DOUBLE_EQ(0.5, t.offset(9));
  EXPECT_FALSE(t.setOffset(12, 1.0));
  EXPECT_FALSE(t.setOffset(-1, 1.0));
  EXPECT_EQ(0.0, t.offset(12));

  // The new reference also waits for recompute, and the stored offset of 0.5 still applies on top
  // of it.
  t.setReference(442.0);
  t.recompute();
  EXPECT_NEAR(442.0 * quarter, t.noteFrequency(69), 1e-9);
  ASSERT_TRUE(t.setDefaults());
  EXPECT_DOUBLE_EQ(440.0, t.noteFrequency(69));
  EXPECT_EQ(0.0, t.offset(9));
}

TEST(suTemperament, ShiftsBySemitonesCentsAndSteps) {
  suTemperament t;
  EXPECT_DOUBLE_EQ(880.0, t.shiftSemitones(440.0, 12.0));
  EXPECT_DOUBLE_EQ(220.0, t.shiftSemitones(440.0, -12.0));
  EXPECT_NEAR(440.0 * std::pow(2.0, 0.5 / 12.0), t.shiftSemitones(440.0, 0.5), 1e-12);
  EXPECT_DOUBLE_EQ(880.0, t.shiftCents(440.0, 1200));
  EXPECT_NEAR(t.shiftSemitones(300.0, 1.0), t.shiftCents(300.0, 100), 1e-12);
  // A step is 1/63 of a semitone, not a cent.
  EXPECT_NEAR(t.shiftSemitones(300.0, 1.0), t.shiftSteps(300.0, 63), 1e-12);
  // Twelve semitones of 63 steps each make 756.
  EXPECT_NEAR(t.shiftSemitones(300.0, -12.0), t.shiftSteps(300.0, -756), 1e-12);
  EXPECT_NE(t.shiftCents(300.0, 10), t.shiftSteps(300.0, 10));
}

// Note k owns the band from the midpoint with k-1 up to (not including) the
// midpoint with k+1.
TEST(suTemperament, NearestNoteBands) {
  suTemperament t;
  // The midpoint is taken in hertz, not in semitones. The cases below test neighbouring doubles,
  // so another way of writing this sum could round differently and miss the edge.
  auto mid = [&t](int a) { return t.noteFrequency(a) + (t.noteFrequency(a + 1) - t.noteFrequency(a)) / 2.0; };
  const double mid6869 = mid(68);
  const double mid01 = mid(0);
  const double mid126127 = mid(126);
  const double nan = std::nan("");
  // std::nextafter gives the largest double below an edge, which must still belong to the lower
  // note. NaN answers 127, like a frequency above the last edge.
  struct {
    double hz;
    int note;
  } cases[] = {
      {440.0, 69},       {441.0, 69},           {220.0, 57},      {261.63, 60},
      {mid6869, 69},     {std::nextafter(mid6869, 0.0), 68},      {0.0, 0},
      {-5.0, 0},         {t.noteFrequency(0) / 2.0, 0},          {1.0, 0},
      {mid01, 1},        {std::nextafter(mid01, 0.0), 0},         {mid126127, 127},
      {std::nextafter(mid126127, 0.0), 126},                      {100000.0, 127},
      {nan, 127},
  };
  for (auto& c : cases) EXPECT_EQ(c.note, t.nearestNote(c.hz)) << c.hz;
  for (int n = 0; n <= 127; ++n) EXPECT_EQ(n, t.nearestNote(t.noteFrequency(n))) << n;

  // A detuned table moves the bands with it.
  t.setOffset(9, 0.5);
  t.recompute();
  EXPECT_EQ(69, t.nearestNote(t.noteFrequency(69)));
  EXPECT_EQ(70, t.nearestNote(t.shiftSemitones(440.0, 0.9)));
}

// nearestNote reads notes through the virtual noteFrequency, so a derived
// table's own mapping decides.
TEST(suTemperament, NearestNoteUsesADerivedMapping) {
  struct Doubled : suTemperament {
    double noteFrequency(int note) const override { return 2.0 * suTemperament::noteFrequency(note); }
  } d;
  EXPECT_EQ(81, d.nearestNote(1760.0));
  // 880 Hz is note 81 in the base table but 2 x 440 here, so a search that bypassed the override
  // would answer 81.
  EXPECT_EQ(69, d.nearestNote(880.0));
}
