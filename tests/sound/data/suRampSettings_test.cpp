/*
 * Checks a plain settings record: the values a new one holds, the limits on its four time fields,
 * and a field-by-field copy. The limits are applied by the setters, while the fields stay public
 * and can be written directly, as the copy test does. Comparisons are exact, since values are
 * stored or replaced by a limit.
 */
#include "suRampSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(suRampSettings, StartsWithItsInitialSettings) {
  suRampSettings r;
  EXPECT_EQ(0.0, r.start);
  EXPECT_EQ(1.0, r.end);
  EXPECT_EQ(0, r.rampInEnabled);
  EXPECT_EQ(0.5, r.delay);
  EXPECT_EQ(0.5, r.rampTime);
  EXPECT_EQ(0.0, r.rampCurve);
  EXPECT_EQ(0, r.rampOutEnabled);
  EXPECT_EQ(0.2, r.releaseDelay);
  EXPECT_EQ(0.5, r.releaseTime);
  EXPECT_EQ(0.0, r.releaseCurve);
}

// Every time setter keeps its field to 0 .. 30000 s.
TEST(suRampSettings, TimeSettersKeepTheirFieldInRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    double in, out;
  } values[] = {{-1.0, 0.0}, {0.0, 0.0}, {2.5, 2.5}, {30000.0, 30000.0}, {45000.0, 30000.0}, {nan, 0.0}};
  struct {
    const char* name;
    bool (suRampSettings::*set)(double);
    double suRampSettings::*field;
  } setters[] = {
      {"delay", &suRampSettings::setDelay, &suRampSettings::delay},
      {"rampTime", &suRampSettings::setRampTime, &suRampSettings::rampTime},
      {"releaseDelay", &suRampSettings::setReleaseDelay, &suRampSettings::releaseDelay},
      {"releaseTime", &suRampSettings::setReleaseTime, &suRampSettings::releaseTime},
  };
  for (auto& s : setters) {
    for (auto& v : values) {
      SCOPED_TRACE(::testing::Message() << s.name << " " << v.in);
      // A new record for each pair starts at 0.5 or 0.2, so an expected 0 can only come from the
      // setter.
      suRampSettings r;
      EXPECT_TRUE((r.*s.set)(v.in));
      EXPECT_EQ(v.out, r.*s.field);
    }
  }
}

TEST(suRampSettings, CopyFromTakesAllTenFields) {
  // Each value set in a differs from the default, so a field that copyFrom skipped would show in
  // b.
  suRampSettings a, b;
  a.start = 0.1;
  a.end = 0.2;
  a.rampInEnabled = 1;
  a.delay = 3.0;
  a.rampTime = 4.0;
  a.rampCurve = -0.5;
  a.rampOutEnabled = 1;
  a.releaseDelay = 5.0;
  a.releaseTime = 6.0;
  a.releaseCurve = 0.75;
  ASSERT_TRUE(b.copyFrom(a));
  EXPECT_EQ(0.1, b.start);
  EXPECT_EQ(0.2, b.end);
  EXPECT_EQ(1, b.rampInEnabled);
  EXPECT_EQ(3.0, b.delay);
  EXPECT_EQ(4.0, b.rampTime);
  EXPECT_EQ(-0.5, b.rampCurve);
  EXPECT_EQ(1, b.rampOutEnabled);
  EXPECT_EQ(5.0, b.releaseDelay);
  EXPECT_EQ(6.0, b.releaseTime);
  EXPECT_EQ(0.75, b.releaseCurve);
}
