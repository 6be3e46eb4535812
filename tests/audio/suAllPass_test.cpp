/*
 * Checks the all-pass filter section: its defaults, the limits on frequency and Q, its
 * coefficients and copying. Settings are stored first and take effect in the coefficients through
 * updateCoefficients, after which processSample runs the signal one sample at a time.
 */
#include "suAllPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const double kAllPassTestPi = 3.14159265358979323846;
}

TEST(suAllPass, DefaultsAreAngleZeroAndQOfASquareRootOfAHalf) {
  suAllPass f;
  EXPECT_EQ(f.angularFrequency, 0.0);
  EXPECT_EQ(f.q, 0.7071067811865476);
  // At angle 0 the section passes the signal unchanged.
  for (double x : {1.0, -0.5, 0.25, 0.0, 0.75}) EXPECT_EQ(f.processSample(x), x);
}

TEST(suAllPass, SetFrequencyStoresTheAngleOfTheLimitedFrequency) {
  struct Case {
    // Frequencies are held between 10 Hz and 0.49 of the rate: 30000 at 44100 becomes 21609, while
    // 3920 at 8000 is exactly the upper limit.
    double rate, hz, angle;
  } cases[] = {{44100.0, 1000.0, 2.0 * kAllPassTestPi * 1000.0 / 44100.0},
               {44100.0, 5.0, 2.0 * kAllPassTestPi * 10.0 / 44100.0},
               {44100.0, 30000.0, 2.0 * kAllPassTestPi * 21609.0 / 44100.0},
               {8000.0, 3920.0, 2.0 * kAllPassTestPi * 3920.0 / 8000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    suAllPass f;
    EXPECT_TRUE(f.setFrequency(c.rate, c.hz));
    EXPECT_EQ(f.angularFrequency, c.angle);
  }
  suAllPass f;
  // A negative rate is refused and the angle stays as it was.
  EXPECT_FALSE(f.setFrequency(-1.0, 1000.0));
  EXPECT_EQ(f.angularFrequency, 0.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Q {
    double in, stored;
  } qs[] = {{0.05, 0.1}, {20.0, 9.0}, {2.5, 2.5}, {nan, 0.1}};
  for (const Q& c : qs) {
    EXPECT_TRUE(f.setQ(c.in));
    EXPECT_EQ(f.q, c.stored) << c.in;
  }
}

TEST(suAllPass, CoefficientsMirrorEachOther) {
  suAllPass f;
  f.setFrequency(48000.0, 700.0);
  f.setQ(3.0);
  const double b0 = f.b0;
  f.updateCoefficients();
  EXPECT_NE(f.b0, b0);
  // The numerator is the denominator in reverse order, which is what gives an all-pass its flat
  // magnitude.
  EXPECT_EQ(f.b0, f.a2);
  EXPECT_EQ(f.b1, f.a1);
  EXPECT_EQ(f.b2, f.a0);
}

TEST(suAllPass, CopyFromTakesAngleAndQ) {
  suAllPass a;
  a.setFrequency(44100.0, 500.0);
  a.setQ(5.0);
  a.updateCoefficients();
  // Gives the source some history. With zero input afterwards, equal outputs need both the
  // coefficients and the remembered samples to match.
  a.processSample(1.0);
  suAllPass b;
  EXPECT_TRUE(b.copyFrom(a));
  EXPECT_EQ(b.angularFrequency, a.angularFrequency);
  EXPECT_EQ(b.q, 5.0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(b.processSample(0.0), a.processSample(0.0));
}
