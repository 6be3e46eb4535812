/*
 * Checks the envelope's point list: its default contents, the ranges its setters keep, who owns
 * the points, and how copying, time scaling and sorting change them. Most tests build a list,
 * change it through the envelope and read it back by index, so order and values are checked
 * together. The ownership tests use a point type that counts its live instances, which shows
 * whether the envelope deleted a point or kept it.
 */
#include "suEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "suCountedTestUtil.h"

namespace {

class EnvelopeTestPoint : public suEnvPoint, public suLiveCount<EnvelopeTestPoint> {
public:
  EnvelopeTestPoint(double t) : suEnvPoint(t, 0.5, 0.0) {}
};

// Reads the stored times in list order, so one vector comparison checks both the values and the
// sequence.
std::vector<double> envelopeTestTimes(const suEnvelope& env) {
  std::vector<double> t;
  for (int32_t i = 0; i < env.count(); ++i) t.push_back(env.pointAt(i)->time());
  return t;
}

}  // namespace

TEST(suEnvelope, NewEnvelopeHoldsTheThreeDefaultPoints) {
  suEnvelope env;
  ASSERT_EQ(3, env.count());
  const double expected[3][3] = {{0.05, 1.0, -0.2}, {0.2, 0.5, -0.4}, {1.0, 0.0, -0.4}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(expected[i][0], env.pointAt(i)->time());
    EXPECT_EQ(expected[i][1], env.pointAt(i)->level());
    EXPECT_EQ(expected[i][2], env.pointAt(i)->curve());
    // Scaled times stay 0 until setScale is called, even though the stored times are set.
    EXPECT_EQ(0.0, env.pointAt(i)->scaledTime());
  }
  EXPECT_EQ(60, env.setting1);
  EXPECT_EQ(0, env.setting2);
  EXPECT_EQ(0, env.setting3);
  EXPECT_EQ(1.0, env.endTime());
  EXPECT_FALSE(env.sustains());
  // An envelope sustains when its last point's level is above 0: the default ends at 0.0 and does
  // not, 0.3 does, and an empty list does not.
  env.pointAt(2)->setLevel(0.3);
  EXPECT_TRUE(env.sustains());
  env.clear();
  EXPECT_FALSE(env.sustains());
  EXPECT_EQ(0.0, env.endTime());
  EXPECT_EQ(0.0, env.scaledEnd());
}

TEST(suEnvelope, PointSettersKeepTheirRanges) {
  // NaN ends at the lower bound of each range: 0 for time and level, -1 for curve. The setters
  // still return true when they had to limit the input.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    bool (suEnvPoint::*set)(double);
    double (suEnvPoint::*get)() const;
    double in, out;
  } cases[] = {
      {&suEnvPoint::setTime, &suEnvPoint::time, -0.1, 0.0},    {&suEnvPoint::setTime, &suEnvPoint::time, nan, 0.0},
      {&suEnvPoint::setTime, &suEnvPoint::time, 2.5, 2.5},     {&suEnvPoint::setLevel, &suEnvPoint::level, 1.5, 1.0},
      {&suEnvPoint::setLevel, &suEnvPoint::level, -0.2, 0.0},  {&suEnvPoint::setLevel, &suEnvPoint::level, nan, 0.0},
      {&suEnvPoint::setLevel, &suEnvPoint::level, 0.25, 0.25}, {&suEnvPoint::setCurve, &suEnvPoint::curve, nan, -1.0},
      {&suEnvPoint::setCurve, &suEnvPoint::curve, 2.0, 1.0},   {&suEnvPoint::setCurve, &suEnvPoint::curve, -3.0, -1.0},
      {&suEnvPoint::setCurve, &suEnvPoint::curve, 0.3, 0.3},
  };
  for (auto& k : cases) {
    suEnvPoint p;
    EXPECT_TRUE((p.*k.set)(k.in));
    EXPECT_EQ(k.out, (p.*k.get)()) << k.in;
  }
  suEnvPoint d;
  EXPECT_EQ(1.0, d.level());
}

// A missing point a counts as time 0, a missing b as the end time.
TEST(suEnvelope, IntervalBetweenPoints) {
  suEnvelope env;
  // With times 0.05, 0.2 and 1.0, the pair (1, 7) gives 1.0 - 0.2 = 0.8, and (5, 9), both missing,
  // gives 1.0 - 0 = 1.0. Reversed points give a negative interval: (2, 0) is 0.05 - 1.0 = -0.95.
  struct {
    int32_t a, b;
    double expected;
  } cases[] = {{1, 7, 0.8}, {0, 1, 0.15}, {-1, 0, 0.05}, {5, 9, 1.0}, {2, 0, -0.95}, {1, 1, 0.0}};
  for (auto& k : cases) EXPECT_NEAR(k.expected, env.interval(k.a, k.b), 1e-12) << k.a << " " << k.b;
  EXPECT_EQ(1.0, env.timeFactor());
}

// Each test starts with no live point and must end with none once the
// list is emptied.
class suEnvelopeOwnership : public ::testing::Test {
protected:
  void SetUp() override { EnvelopeTestPoint::live() = 0; }
  void TearDown() override {
    // The list member is destroyed only after TearDown, so it has to be emptied here before the
    // count is read.
    list.clear();
    EXPECT_EQ(0, EnvelopeTestPoint::live());
  }
  suEnvelope list;
};

// The envelope owns its points: a point it cannot place, a removed point
// and every point at clear or destruction are deleted.
TEST_F(suEnvelopeOwnership, DeletesWhatItCannotKeepOrRemoves) {
  // Drops the three default points, so that the indices below count from an empty list.
  list.clear();
  // An index is accepted from 0 up to the current count: 1 is refused while the list is empty but
  // appends once it holds one point, and 4 is refused with three.
  struct {
    int32_t index;
    bool kept;
  } cases[] = {{-1, false}, {1, false}, {0, true}, {2, false}, {1, true}, {0, true}, {4, false}};
  int kept = 0;
  for (auto& k : cases) {
    EnvelopeTestPoint* p = new EnvelopeTestPoint(k.index);
    suEnvPoint* r = list.insertAt(k.index, p);
    kept += k.kept;
    EXPECT_EQ(k.kept ? p : nullptr, r) << k.index;
    EXPECT_EQ(kept, EnvelopeTestPoint::live()) << k.index;
  }
  EXPECT_EQ(3, list.count());
  suEnvPoint* mid = list.pointAt(1);
  EXPECT_EQ(1, list.indexOf(mid));
  EXPECT_TRUE(list.removeAt(1));
  EXPECT_EQ(2, EnvelopeTestPoint::live());
  EXPECT_EQ(-1, list.indexOf(mid));
  EXPECT_FALSE(list.removeAt(2));
  EXPECT_EQ(nullptr, list.pointAt(2));
  EXPECT_EQ(nullptr, list.pointAt(-1));
  list.append(new EnvelopeTestPoint(3.0));
  EXPECT_EQ(3, EnvelopeTestPoint::live());
  {
    // Its default points are not counted; only the appended one raises the count, and leaving the
    // scope must bring it back to 3.
    suEnvelope other;
    other.append(new EnvelopeTestPoint(4.0));
  }
  EXPECT_EQ(3, EnvelopeTestPoint::live());
}

TEST(suEnvelope, CopyIsDeepAndCarriesTheSettings) {
  suEnvelope a;
  a.setting1 = 12;
  a.setting3 = -4;
  // Gives the points nonzero scaled times, so comparing them after the copy proves something.
  a.setScale(100.0);
  suEnvelope b;
  b.clear();
  // This point must be gone after the copy, which replaces the list: the count is 3, not 4.
  b.append(new suEnvPoint(9.0, 0.1, 0.1));
  EXPECT_TRUE(b.copyFrom(a));
  EXPECT_EQ(12, b.setting1);
  EXPECT_EQ(0, b.setting2);
  EXPECT_EQ(-4, b.setting3);
  ASSERT_EQ(3, b.count());
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(a.pointAt(i), b.pointAt(i));
    EXPECT_EQ(a.pointAt(i)->time(), b.pointAt(i)->time());
    EXPECT_EQ(a.pointAt(i)->scaledTime(), b.pointAt(i)->scaledTime());
  }
  b.pointAt(0)->setTime(0.5);
  EXPECT_EQ(0.05, a.pointAt(0)->time());
  // Copying onto itself must keep the points, which emptying the target first would lose.
  EXPECT_TRUE(a.copyFrom(a));
  EXPECT_EQ(3, a.count());
}

TEST(suEnvelope, ScaleShiftAndScaledTimes) {
  suEnvelope env;
  env.scaleTimes(2.0);
  EXPECT_EQ((std::vector<double>{0.1, 0.4, 2.0}), envelopeTestTimes(env));
  // Moves the points from index 1 onward, leaving the first at 0.1.
  env.shiftTimes(1, 0.5);
  EXPECT_EQ((std::vector<double>{0.1, 0.9, 2.5}), envelopeTestTimes(env));
  // A negative start index moves the whole list, and times stop at 0: 0.1 and 0.9 less 1.0 become
  // 0, while 2.5 becomes 1.5.
  env.shiftTimes(-3, -1.0);
  EXPECT_EQ((std::vector<double>{0.0, 0.0, 1.5}), envelopeTestTimes(env));
  env.scaleTimes(-1.0);
  EXPECT_EQ((std::vector<double>{0.0, 0.0, 0.0}), envelopeTestTimes(env));
  suEnvelope fresh;
  fresh.setScale(44100.0);
  EXPECT_NEAR(2205.0, fresh.pointAt(0)->scaledTime(), 1e-9);
  EXPECT_EQ(44100.0, fresh.scaledEnd());
  EXPECT_EQ(44100.0, fresh.scaledEndFor(3.0));
}

// Sorting is stable, and times closer than 10 microseconds keep their
// order.
TEST(suEnvelope, SortByTime) {
  // 0.100004 and 0.1 lie 4 microseconds apart and stay as they are; 0.10002 and 0.1 lie 20 apart
  // and are swapped.
  struct {
    std::vector<double> in, out;
  } cases[] = {
      {{0.3, 0.1, 0.2}, {0.1, 0.2, 0.3}},
      {{0.100004, 0.1}, {0.100004, 0.1}},
      {{0.10002, 0.1}, {0.1, 0.10002}},
      {{1.0, 0.5, 0.5, 0.0}, {0.0, 0.5, 0.5, 1.0}},
      {{}, {}},
  };
  for (auto& k : cases) {
    suEnvelope env;
    env.clear();
    for (double t : k.in) env.append(new suEnvPoint(t, 0.5, 0.0));
    EXPECT_TRUE(env.sort());
    EXPECT_EQ(k.out, envelopeTestTimes(env));
  }
  // Equal times keep their insertion order.
  suEnvelope env;
  env.clear();
  // Times alone cannot tell these two apart, so the returned pointers are kept and looked up after
  // the sort, when the 0.2 point has moved to index 0.
  suEnvPoint* a = env.append(new suEnvPoint(0.5, 0.1, 0.0));
  suEnvPoint* b = env.append(new suEnvPoint(0.5, 0.2, 0.0));
  env.append(new suEnvPoint(0.2, 0.3, 0.0));
  env.sort();
  EXPECT_EQ(1, env.indexOf(a));
  EXPECT_EQ(2, env.indexOf(b));
}
