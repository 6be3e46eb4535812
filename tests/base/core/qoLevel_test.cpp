/*
 * Checks the conversions of powers, amplitudes, frequencies and pan positions into levels, gains
 * and musical distances. The tests share no state. Apart from the plain square, exact comparison
 * is used where a limit or guard fixes the result, and computed logarithms and powers get a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "qoLevel.h"

TEST(qoLevel, PowerAndDecibels) {
  EXPECT_EQ(square(-3), 9);
  EXPECT_NEAR(dbToPower(10), 10, 1e-12);
  EXPECT_NEAR(dbToPower(-3), 0.501187233627, 1e-9);  // power, not amplitude
  EXPECT_NEAR(log10Times10(100), 20, 1e-12);
}

TEST(qoLevel, MetersMapMinus96dBToZero) {
  EXPECT_NEAR(powerToMeter(1), 1, 1e-12);
  // 0.001 is -30 dB, and 1 - 30/96 = 0.6875.
  EXPECT_NEAR(powerToMeter(0.001), 0.6875, 1e-12);
  EXPECT_EQ(powerToMeter(0), 0);
  EXPECT_EQ(powerToMeter(-1), 0);
  // Amplitude counts 20 dB per factor of ten, so 0.1 reads 1 - 20/96.
  EXPECT_NEAR(amplitudeToMeter(0.1), 76.0 / 96, 1e-12);
  EXPECT_EQ(amplitudeToMeter(0), 0);
  EXPECT_EQ(amplitudeToMeter(-0.5), 0);
  EXPECT_NEAR(levelToMeter(0.001), 0.6875, 1e-12);
  EXPECT_EQ(levelToMeter(2), 1);
  EXPECT_EQ(levelToMeter(0), 0);
  EXPECT_EQ(levelToMeter(-2), 0);
}

TEST(qoLevel, ClampedLogRatio) {
  EXPECT_EQ(clampedLogRatio(1, 5, 5), 1);
  EXPECT_EQ(clampedLogRatio(0.5, 0, 5), 1);  // b = 0 never divides
  // log10(1 - 0.9) = -1, and -1 / -2 = 0.5.
  EXPECT_NEAR(clampedLogRatio(0.9, -2, 1), 0.5, 1e-12);
  EXPECT_EQ(clampedLogRatio(0.9, 1, 1), 0);    // -1 kept to 0
  EXPECT_EQ(clampedLogRatio(0.99, -1, 1), 1);  // 2 kept to 1
}

TEST(qoLevel, OneMinusPow10) {
  // A zero last argument would divide, so the second argument comes back instead.
  EXPECT_EQ(oneMinusPow10(3, 0.25, 0), 0.25);
  EXPECT_NEAR(oneMinusPow10(1, -1, 1), 0.9, 1e-12);
  EXPECT_NEAR(oneMinusPow10(2, -1, 4), 1 - std::pow(10, -0.5), 1e-12);
}

TEST(qoLevel, Pitches) {
  EXPECT_NEAR(log2Of(8), 3, 1e-12);
  // log2(1 + 100/100) = 1, and 300 gives log2(4) = 2.
  EXPECT_NEAR(octavesAbove(100, 100), 1, 1e-12);
  EXPECT_NEAR(octavesAbove(300, 100), 2, 1e-12);
  EXPECT_EQ(octavesAbove(100, 0), 0);  // no reference frequency, no division
  EXPECT_NEAR(semitonesBetween(440, 880), 12, 1e-12);
  EXPECT_NEAR(semitonesBetween(880, 440), -12, 1e-12);
  EXPECT_EQ(semitonesBetween(0, 440), 0);
  EXPECT_EQ(semitonesBetween(440, 0), 0);
}

TEST(qoLevel, PanIsEqualPower) {
  EXPECT_NEAR(panLeftGain(0), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(panRightGain(0), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(panLeftGain(-1), 1, 1e-12);
  EXPECT_NEAR(panRightGain(-1), 0, 1e-12);
  EXPECT_NEAR(panLeftGain(1), 0, 1e-12);
  EXPECT_NEAR(panRightGain(1), 1, 1e-12);
  for (double p = -1; p <= 1; p += 0.25)
    EXPECT_NEAR(square(panLeftGain(p)) + square(panRightGain(p)), 1, 1e-12);
}
