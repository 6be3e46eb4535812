/*
 * Checks the high-pass section's defaults, the limits on its cut-off and what a copy carries over.
 * The cut-off is kept as a fraction of the sample rate, from 0 to 0.49. Setters store parameters
 * without touching the coefficients, so updateCoefficients has to follow them before samples are
 * processed.
 */
#include "suHighPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "suLowPass.h"

TEST(suHighPass, DefaultsAreCutoffPointTwoAndQOne) {
  suHighPass f;
  EXPECT_EQ(f.normalisedCutoff, 0.2);
  EXPECT_EQ(f.q, 1.0);
  EXPECT_GT(f.a0, 0.0);  // the constructor computed coefficients
  EXPECT_EQ(f.y1, 0.0);
}

TEST(suHighPass, SettersLimitLikeTheLowPass) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 5 Hz is raised to 10 Hz, hence 10 / 44100. At a rate of 10 that floor would be the fraction
  // 1.0, so the 0.49 ceiling decides.
  struct Case {
    double rate, hz, fraction;
  } cases[] = {{44100.0, 5.0, 10.0 / 44100.0}, {44100.0, 30000.0, 0.49}, {96000.0, 3000.0, 3000.0 / 96000.0},
               {44100.0, nan, 10.0 / 44100.0}, {10.0, 5.0, 0.49}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    suHighPass f;
    EXPECT_TRUE(f.setCutoff(c.rate, c.hz));
    EXPECT_DOUBLE_EQ(f.normalisedCutoff, c.fraction);
  }
  EXPECT_EQ(suHighPass().normalisedCutoff, 0.2);
  for (double rate : {0.0, -1.0, nan, std::numeric_limits<double>::infinity()}) {
    suHighPass f;
    EXPECT_FALSE(f.setCutoff(rate, 1000.0));
    EXPECT_EQ(f.normalisedCutoff, 0.2);
  }
  struct Norm {
    double in, stored;
  } norms[] = {{1.5, 0.49}, {0.5, 0.49}, {0.3, 0.3}, {0.0, 0.0}, {-0.2, 0.0}, {nan, 0.0}};
  for (const Norm& c : norms) {
    suHighPass f;
    EXPECT_TRUE(f.setNormalisedCutoff(c.in));
    EXPECT_EQ(f.normalisedCutoff, c.stored) << c.in;
  }
}

TEST(suHighPass, SettersOnlyStoreUntilTheUpdate) {
  suHighPass f;
  const double b0 = f.b0;
  f.setCutoff(44100.0, 1000.0);
  EXPECT_EQ(f.b0, b0);
  EXPECT_TRUE(f.updateCoefficients());
  EXPECT_NE(f.b0, b0);
}

// Only another high-pass gives its cut-off and Q; any section gives its
// coefficients and state.
TEST(suHighPass, CopyFromTakesParametersOnlyFromItsOwnKind) {
  suHighPass a;
  a.setNormalisedCutoff(0.1);
  a.q = 2.0;
  a.updateCoefficients();
  // Running a sample first gives the section a history, so the equal outputs below depend on
  // copied state as well as coefficients.
  a.processSample(0.7);
  suHighPass b;
  EXPECT_TRUE(b.copyFrom(a));
  EXPECT_EQ(b.normalisedCutoff, 0.1);
  EXPECT_EQ(b.q, 2.0);
  EXPECT_EQ(b.processSample(0.3), a.processSample(0.3));

  suLowPass low;
  suHighPass c;
  EXPECT_TRUE(c.copyFrom(low));
  EXPECT_EQ(c.normalisedCutoff, 0.2);
  EXPECT_EQ(c.b0, low.b0);
}
