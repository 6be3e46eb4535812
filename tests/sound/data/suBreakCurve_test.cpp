/*
 * Checks how a break curve stores, clamps, moves, orders and copies its points. The curve owns the
 * points handed to it, which the fixture proves by counting live test points while the list
 * accepts, refuses and removes them. Times go in as seconds but are kept as whole milliseconds, so
 * expected values follow truncation rather than rounding. A new curve already holds one point at
 * 200 ms, and tests that need an empty list call clear first.
 */
#include "suBreakCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "suCountedTestUtil.h"

namespace {

// The list holds suCurvePoint pointers, so the live count falls only when deleting through that
// base also destroys the counted part.
class BreakCurveTestPoint : public suCurvePoint, public suLiveCount<BreakCurveTestPoint> {};

// The caller gets a heap point, and append takes ownership of it.
suCurvePoint* breakCurveTestPoint(int32_t ms, int32_t value) {
  suCurvePoint* p = new suCurvePoint();
  p->setMilliseconds(ms);
  p->setValue(value);
  return p;
}

std::vector<int32_t> breakCurveTestTimes(const suBreakCurve& c) {
  std::vector<int32_t> t;
  for (int32_t i = 0; i < c.count(); ++i) t.push_back(c.pointAt(i)->milliseconds());
  return t;
}

}  // namespace

TEST(suBreakCurve, NewCurveHoldsOnePoint) {
  suBreakCurve c;
  EXPECT_EQ(0, c.enabled);
  EXPECT_EQ(1.0, c.range());
  EXPECT_EQ(0, c.startPoint.value());
  EXPECT_EQ(0, c.startPoint.milliseconds());
  ASSERT_EQ(1, c.count());
  EXPECT_EQ(200, c.pointAt(0)->milliseconds());
  EXPECT_EQ(0, c.pointAt(0)->value());
  EXPECT_EQ(-50, c.pointAt(0)->curve());
  EXPECT_EQ(c.pointAt(0), c.last());
  EXPECT_DOUBLE_EQ(0.2, c.endTime());
}

// Fractions of a millisecond are cut off: 0.0029999 s is 2.9999 ms and stores 2. NaN and negative
// times become 0, a huge time stops at INT32_MAX, and setTime still answers true.
TEST(suBreakCurve, PointSettersStoreWholeMillisecondsAndPercent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    double seconds;
    int32_t ms;
  } times[] = {{0.0015, 1}, {-1.0, 0}, {nan, 0}, {0.2, 200}, {0.0029999, 2}, {1e12, INT32_MAX}};
  for (auto& k : times) {
    suCurvePoint p;
    EXPECT_TRUE(p.setTime(k.seconds));
    EXPECT_EQ(k.ms, p.milliseconds()) << k.seconds;
    EXPECT_EQ(k.ms / 1000.0, p.time());
  }
  struct {
    int32_t in, out;
  } percents[] = {{150, 100}, {-150, -100}, {37, 37}, {100, 100}, {INT32_MIN, -100}};
  // Value and curve share the limits -100 to 100, so one table serves both setters.
  for (auto& k : percents) {
    suCurvePoint p;
    p.setValue(k.in);
    p.setCurve(k.in);
    EXPECT_EQ(k.out, p.value()) << k.in;
    EXPECT_EQ(k.out, p.curve()) << k.in;
  }
}

// NaN has to end as 0 here, which a plain pair of comparisons could let through.
TEST(suBreakCurve, RangeIsKeptTo0To64) {
  struct {
    double in, out;
  } cases[] = {{100.0, 64.0}, {-1.0, 0.0}, {12.0, 12.0}, {64.0, 64.0}, {std::nan(""), 0.0}};
  for (auto& k : cases) {
    suBreakCurve c;
    c.setRange(k.in);
    EXPECT_EQ(k.out, c.range()) << k.in;
  }
}

// Scaling and shifting work in whole milliseconds and stay at 0 or above.
TEST(suBreakCurve, ScaleAndShiftTimes) {
  suBreakCurve scaled;
  scaled.scaleTimes(1.5);
  EXPECT_EQ(300, scaled.pointAt(0)->milliseconds());
  suBreakCurve c;
  c.shiftTimes(0, 0.25);
  EXPECT_EQ(450, c.pointAt(0)->milliseconds());
  c.append(breakCurveTestPoint(1000, 0));
  c.append(breakCurveTestPoint(2001, 0));
  // The shift starts at the given index and cuts 10.5 ms to 10, so 1000 becomes 1010 and 2001
  // becomes 2011 while point 0 stays at 450.
  c.shiftTimes(1, 0.0105);
  EXPECT_EQ((std::vector<int32_t>{450, 1010, 2011}), breakCurveTestTimes(c));
  c.scaleTimes(0.5);
  EXPECT_EQ((std::vector<int32_t>{225, 505, 1005}), breakCurveTestTimes(c));
  // 1005 - 5000 stops at 0, and the point keeps its index although it is now earliest: shifting
  // does not sort.
  c.shiftTimes(2, -5.0);
  EXPECT_EQ((std::vector<int32_t>{225, 505, 0}), breakCurveTestTimes(c));
  c.scaleTimes(-2.0);
  EXPECT_EQ((std::vector<int32_t>{0, 0, 0}), breakCurveTestTimes(c));
  // Both the shift and the scaling would pass the 32-bit limit, so the result must saturate
  // instead of wrapping to a negative time.
  c.pointAt(0)->setMilliseconds(INT32_MAX - 10);
  c.shiftTimes(0, 1.0);
  c.scaleTimes(10.0);
  EXPECT_EQ(INT32_MAX, c.pointAt(0)->milliseconds());
}

// Each test starts with no live point and must end with none once the
// list is emptied.
class suBreakCurveOwnership : public ::testing::Test {
protected:
  void SetUp() override { BreakCurveTestPoint::live() = 0; }
  // The list is a member that outlives TearDown, so it must be emptied before the count is
  // checked.
  void TearDown() override {
    list.clear();
    EXPECT_EQ(0, BreakCurveTestPoint::live());
  }
  suBreakCurve list;
};

// Valid positions run from 0 to the current count, so index 1 is refused on the empty list but
// appends once one point is held.
TEST_F(suBreakCurveOwnership, DeletesWhatItCannotKeepOrRemoves) {
  list.clear();
  struct {
    int32_t index;
    bool kept;
  } cases[] = {{1, false}, {-1, false}, {0, true}, {2, false}, {1, true}, {3, false}};
  int kept = 0;
  for (auto& k : cases) {
    BreakCurveTestPoint* p = new BreakCurveTestPoint();
    suCurvePoint* r = list.insertAt(k.index, p);
    kept += k.kept;
    // For a refused index p is already deleted, so only the returned pointer is compared.
    EXPECT_EQ(k.kept ? p : nullptr, r) << k.index;
    EXPECT_EQ(kept, BreakCurveTestPoint::live()) << k.index;
  }
  suCurvePoint* second = list.pointAt(1);
  EXPECT_EQ(second, list.last());
  EXPECT_EQ(1, list.indexOf(second));
  EXPECT_TRUE(list.removeAt(0));
  EXPECT_EQ(1, BreakCurveTestPoint::live());
  EXPECT_EQ(0, list.indexOf(second));
  EXPECT_FALSE(list.removeAt(1));
  list.append(new BreakCurveTestPoint());
  EXPECT_EQ(2, BreakCurveTestPoint::live());
}

TEST(suBreakCurve, CopyIsDeepWithSwitchRangeAndStartPoint) {
  suBreakCurve a;
  a.enabled = 1;
  a.setRange(7.5);
  a.startPoint.setValue(-40);
  a.append(breakCurveTestPoint(500, 30));
  a.setScale(1000.0);
  suBreakCurve b;
  EXPECT_TRUE(b.copyFrom(a));
  EXPECT_EQ(1, b.enabled);
  EXPECT_EQ(7.5, b.range());
  EXPECT_EQ(-40, b.startPoint.value());
  ASSERT_EQ(2, b.count());
  EXPECT_NE(a.pointAt(1), b.pointAt(1));
  EXPECT_EQ(30, b.pointAt(1)->value());
  // Gives 0.5 s times the copied scale of 1000.
  EXPECT_EQ(500.0, b.scaledEnd());
  b.pointAt(1)->setValue(0);
  EXPECT_EQ(30, a.pointAt(1)->value());
  // Copying onto itself must not clear the points it is about to read.
  EXPECT_TRUE(a.copyFrom(a));
  EXPECT_EQ(2, a.count());
}

TEST(suBreakCurve, IntervalEndSortAndScale) {
  suBreakCurve c;
  c.clear();
  EXPECT_EQ(nullptr, c.last());
  EXPECT_EQ(0.0, c.endTime());
  EXPECT_EQ(0.0, c.scaledEnd());
  suCurvePoint* a = c.append(breakCurveTestPoint(700, 1));
  c.append(breakCurveTestPoint(100, 2));
  suCurvePoint* b = c.append(breakCurveTestPoint(700, 3));
  c.append(breakCurveTestPoint(300, 4));
  EXPECT_TRUE(c.sort());
  EXPECT_EQ((std::vector<int32_t>{100, 300, 700, 700}), breakCurveTestTimes(c));
  // The two points at 700 ms keep their order of insertion, so the sort must be stable.
  EXPECT_EQ(2, c.indexOf(a));
  EXPECT_EQ(3, c.indexOf(b));
  // After sorting the times are 100, 300, 700 and 700. Index -1 counts as time 0, giving 0.3, and
  // index 9 counts as the last point, giving 0.7 - 0.3 = 0.4. A reversed pair gives a negative
  // interval.
  struct {
    int32_t a, b;
    double expected;
  } cases[] = {{0, 2, 0.6}, {-1, 1, 0.3}, {1, 9, 0.4}, {3, 0, -0.6}};
  for (auto& k : cases) EXPECT_NEAR(k.expected, c.interval(k.a, k.b), 1e-12) << k.a << " " << k.b;
  EXPECT_DOUBLE_EQ(0.7, c.endTime());
  c.setScale(44100.0);
  EXPECT_NEAR(4410.0, c.pointAt(0)->scaledTime(), 1e-9);
  EXPECT_NEAR(30870.0, c.scaledEnd(), 1e-9);
}
