/*
 * Checks a modulation record's four fields, flag, rate, depth and phase, through construction,
 * setters, reset and copying. Finite values out of range are held to the nearest limit, while NaN
 * and infinity leave a rate or phase as it was. The tests build on that rule, so each starts from
 * known values that a refused input would leave showing.
 */
#include "suModRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

const double kModRecordNaN = std::numeric_limits<double>::quiet_NaN();
const double kModRecordInf = std::numeric_limits<double>::infinity();

TEST(suModRecord, NewAndResetRecordsHoldTheDefaults) {
  suModRecord fresh;
  suModRecord used(7.0);
  used.setFlag(1);
  used.setDepth(40);
  used.setPhase(90.0);
  EXPECT_TRUE(used.reset());
  for (const suModRecord* r : {&fresh, &used}) {
    EXPECT_EQ(r->flag, 0);
    EXPECT_EQ(r->rate, 1.0);
    EXPECT_EQ(r->depth, 0);
    EXPECT_EQ(r->phase, 0.0);
  }
}

TEST(suModRecord, RateConstructorGoesThroughTheSetter) {
  // 0.1 and -4.0 are raised to the floor of 0.5, but NaN and infinity are refused, so the default
  // rate of 1.0 remains.
  const struct {
    double hz;
    double stored;
  } cases[] = {{3.5, 3.5}, {0.5, 0.5}, {0.1, 0.5}, {-4.0, 0.5}, {kModRecordNaN, 1.0}, {kModRecordInf, 1.0}};
  for (const auto& c : cases) {
    suModRecord r(c.hz);
    EXPECT_EQ(r.rate, c.stored) << c.hz;
    EXPECT_EQ(r.depth, 0);
  }
}

TEST(suModRecord, SettersKeepValuesInRange) {
  // Each case starts from a record with rate 2, depth 50, phase 45, so a
  // setter that leaves the field shows the old value.
  enum Field { kRate, kDepth, kPhase };
  // Infinity is refused, not clamped: a rate of minus infinity leaves 2.0, where 0.49 gives 0.5.
  const struct {
    Field field;
    double in;
    double stored;
  } cases[] = {
      {kRate, 0.5, 0.5},       {kRate, 0.49, 0.5},     {kRate, 0.0, 0.5},
      {kRate, 0.51, 0.51},     {kRate, 300.0, 300.0},  {kRate, kModRecordNaN, 2.0},
      {kRate, -kModRecordInf, 2.0},     {kRate, kModRecordInf, 2.0},     {kDepth, -1, 0},
      {kDepth, 0, 0},          {kDepth, 100, 100},     {kDepth, 101, 100},
      {kDepth, 77, 77},        {kPhase, 200.0, 180.0}, {kPhase, -190.0, -180.0},
      {kPhase, 180.0, 180.0},  {kPhase, -180.0, -180.0}, {kPhase, -12.5, -12.5},
      {kPhase, kModRecordNaN, 45.0},    {kPhase, kModRecordInf, 45.0},
  };
  for (const auto& c : cases) {
    suModRecord r;
    r.setRate(2.0);
    r.setDepth(50);
    r.setPhase(45.0);
    switch (c.field) {
      case kRate:
        // The setter returns true even when it clamps or refuses the value, so the result must be
        // read from the field.
        EXPECT_TRUE(r.setRate(c.in));
        EXPECT_EQ(r.rate, c.stored) << "rate " << c.in;
        break;
      case kDepth:
        EXPECT_TRUE(r.setDepth(int32_t(c.in)));
        EXPECT_EQ(r.depth, c.stored) << "depth " << c.in;
        break;
      case kPhase:
        EXPECT_TRUE(r.setPhase(c.in));
        EXPECT_EQ(r.phase, c.stored) << "phase " << c.in;
        break;
    }
  }
}

TEST(suModRecord, CopiesCarryEveryFieldAndStayIndependent) {
  suModRecord a(4.25);
  a.setFlag(1);
  a.setDepth(33);
  a.setPhase(-90.0);
  suModRecord b;
  EXPECT_TRUE(b.copyFrom(a));
  std::unique_ptr<suModRecord> c(a.clone());
  ASSERT_TRUE(c);
  // Resetting the source after both copies are made would expose any state they still shared with
  // it.
  a.reset();
  for (const suModRecord* r : {&b, c.get()}) {
    EXPECT_EQ(r->flag, 1);
    EXPECT_EQ(r->rate, 4.25);
    EXPECT_EQ(r->depth, 33);
    EXPECT_EQ(r->phase, -90.0);
  }
}

}  // namespace
