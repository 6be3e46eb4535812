#include "suShapeRate.h"

#include <gtest/gtest.h>

#include <limits>

TEST(suShapeRate, QuantisesToHalfHertzWithAFloorAndACeiling) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double hz, fs, expected;
  } cases[] = {
      {6.2, 44100.0, 6.0},   {6.3, 44100.0, 6.5},  {6.25, 44100.0, 6.5},  // a quarter rounds up
      {6.0, 44100.0, 6.0},   {0.74, 44100.0, 0.5}, {0.75, 44100.0, 1.0},
      // Stored rates that would quantise to 0 (or below) count as 0.5 Hz.
      {0.24, 44100.0, 0.5},  {0.1, 44100.0, 0.5},  {0.0, 44100.0, 0.5},
      {-3.0, 44100.0, 0.5},  {nan, 44100.0, 0.5},  {-inf, 44100.0, 0.5},
      // At most half the sample rate.
      {inf, 44100.0, 22050.0}, {1e300, 8000.0, 4000.0}, {4000.0, 8000.0, 4000.0},
      {3999.6, 8000.0, 3999.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz at " << c.fs);
    EXPECT_EQ(suShapeRate(c.hz, c.fs), c.expected);
  }
}
