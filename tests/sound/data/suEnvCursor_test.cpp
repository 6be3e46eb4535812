#include "suEnvCursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A point whose value is its level times the context, so the tests see the
// context handed through.
class EnvCursorTestPoint : public suEnvCursorPoint {
public:
  EnvCursorTestPoint(double p, double v, int32_t c) : pos(p), level(v), curv(c) {}
  double envPosition() const override { return pos; }
  int32_t envCurvature() const override { return curv; }
  double envValue(double context) const override { return level * context; }
  double pos, level;
  int32_t curv;
};

class EnvCursorTestList : public suEnvCursorSource {
public:
  EnvCursorTestList(std::initializer_list<EnvCursorTestPoint> p) : points(p) {}
  int32_t envPointCount() const override { return static_cast<int32_t>(points.size()); }
  const suEnvCursorPoint* envPointAt(int32_t i) const override {
    if (i < 0 || i >= envPointCount()) return nullptr;
    return &points[i];
  }
  std::vector<EnvCursorTestPoint> points;
};

// The bend of a segment from a to b whose end point stores curv percent:
// curvature c = -curv / 100; c > 0 leaves a slowly, c < 0 steeply.
const double kEnvCursorTestPi = 3.14159265358979323846;

double envCursorTestBend(double a, double b, int32_t curv, double u) {
  double c = curv / -100.0;
  if (c >= 0.0) return a + (b - a) * std::pow(u, std::tan((c + 1.0) * kEnvCursorTestPi / 4.0));
  return b + (a - b) * std::pow(1.0 - u, std::tan((1.0 - c) * kEnvCursorTestPi / 4.0));
}

}  // namespace

TEST(suEnvCursor, WithoutPointsAnswersOne) {
  EnvCursorTestList empty{};
  suEnvCursor none;
  suEnvCursor noPoints(&empty);
  for (double x : {-5.0, 0.0, 3.0, 1e9}) {
    EXPECT_EQ(1.0, none.valueAt(x, 1.0)) << x;
    EXPECT_EQ(1.0, noPoints.valueAt(x, 1.0)) << x;
  }
}

TEST(suEnvCursor, SinglePointAnswersItsValueEverywhere) {
  EnvCursorTestList one{{10.0, 0.3, 40}};
  suEnvCursor c(&one);
  for (double x : {-1.0, 9.999, 10.0, 10.5, 500.0}) EXPECT_DOUBLE_EQ(0.3, c.valueAt(x, 1.0)) << x;
}

// Outside the list the end values are answered as they are; only values
// strictly inside are interpolated and kept to 0 .. 1.
TEST(suEnvCursor, OutsideAnswersTheEndValuesInsideIsLimited) {
  EnvCursorTestList over{{10.0, 2.0, 0}, {20.0, 3.0, 0}};
  EnvCursorTestList line{{10.0, 0.2, 0}, {20.0, 0.8, 0}, {30.0, 0.4, 0}};
  struct {
    const EnvCursorTestList* list;
    double x, expected;
  } cases[] = {
      {&over, 5.0, 2.0},   {&over, 20.0, 3.0},  {&over, 25.0, 3.0}, {&over, 15.0, 1.0},
      {&line, -1.0, 0.2},  {&line, 10.0, 0.2},  {&line, 15.0, 0.5}, {&line, 20.0, 0.8},
      {&line, 25.0, 0.6},  {&line, 30.0, 0.4},  {&line, 99.0, 0.4},
  };
  for (auto& k : cases) {
    suEnvCursor c(k.list);
    EXPECT_NEAR(k.expected, c.valueAt(k.x, 1.0), 1e-12) << k.x;
  }
}

TEST(suEnvCursor, ContextReachesThePointValues) {
  EnvCursorTestList line{{0.0, 0.2, 0}, {10.0, 0.4, 0}};
  suEnvCursor c(&line);
  EXPECT_DOUBLE_EQ(0.1, c.valueAt(-1.0, 0.5));
  EXPECT_DOUBLE_EQ(0.15, c.valueAt(5.0, 0.5));
  EXPECT_DOUBLE_EQ(0.2, c.valueAt(10.0, 0.5));
}

// Any order of queries, forward walks and jumps back alike, gives what a
// fresh cursor gives at the same position.
TEST(suEnvCursor, EarlierPositionGivesTheFreshCursorsValue) {
  EnvCursorTestList list{{0.0, 0.0, 0}, {10.0, 1.0, -60}, {20.0, 0.2, 30}, {35.0, 0.7, 0}, {50.0, 0.1, 90}};
  suEnvCursor walking(&list);
  const double xs[] = {2.0, 12.0, 41.0, 49.9, 3.0, 3.0, 36.0, 11.0, 0.0, 21.0, 19.99, 60.0, 7.0};
  for (double x : xs) {
    suEnvCursor fresh(&list);
    EXPECT_EQ(fresh.valueAt(x, 1.0), walking.valueAt(x, 1.0)) << x;
  }
  // seekBack and rewind lead back to the same values.
  walking.seekBack(25.0);
  suEnvCursor fresh(&list);
  EXPECT_EQ(fresh.valueAt(25.0, 1.0), walking.valueAt(25.0, 1.0));
  walking.rewind();
  EXPECT_EQ(fresh.valueAt(5.0, 1.0), walking.valueAt(5.0, 1.0));
}

// The end point's stored curvature bends the segment with its sign
// inverted: -100 leaves the start slowly, +100 steeply.
TEST(suEnvCursor, CurvatureSignsBendTheSegment) {
  const int32_t curvs[] = {-100, -50, 0, 50, 100};
  for (int32_t curv : curvs) {
    EnvCursorTestList list{{0.0, 0.0, 0}, {10.0, 1.0, curv}};
    suEnvCursor c(&list);
    for (double x : {1.0, 5.0, 9.0}) {
      double v = c.valueAt(x, 1.0);
      EXPECT_NEAR(envCursorTestBend(0.0, 1.0, curv, x / 10.0), v, 1e-12) << curv << " " << x;
      if (curv == 0) {
        EXPECT_NEAR(x / 10.0, v, 1e-12);
      } else if (curv < 0) {
        EXPECT_LT(v, x / 10.0);
      } else {
        EXPECT_GT(v, x / 10.0);
      }
    }
  }
  EnvCursorTestList slow{{0.0, 0.0, 0}, {10.0, 1.0, -100}};
  suEnvCursor c(&slow);
  EXPECT_LT(c.valueAt(5.0, 1.0), 0.01);
}

// Two points at one position: no division by the empty segment; the walk
// moves past it to the later value.
TEST(suEnvCursor, RepeatedPositionStepsToTheLaterPoint) {
  EnvCursorTestList list{{0.0, 0.2, 0}, {10.0, 0.4, 0}, {10.0, 0.9, 0}, {20.0, 0.1, 0}};
  suEnvCursor c(&list);
  EXPECT_NEAR(0.4, c.valueAt(9.99999, 1.0), 1e-5);
  EXPECT_DOUBLE_EQ(0.9, c.valueAt(10.0, 1.0));
  EXPECT_NEAR(0.5, c.valueAt(15.0, 1.0), 1e-12);
  double v = c.valueAt(std::nan(""), 1.0);
  EXPECT_TRUE(std::isfinite(v));
}

TEST(suEnvCursor, AttachAndClearRetarget) {
  EnvCursorTestList a{{0.0, 0.0, 0}, {10.0, 1.0, 0}};
  EnvCursorTestList b{{0.0, 1.0, 0}, {10.0, 0.0, 0}};
  suEnvCursor c(&a);
  EXPECT_NEAR(0.3, c.valueAt(3.0, 1.0), 1e-12);
  c.attach(&b);
  EXPECT_EQ(&b, c.source());
  EXPECT_NEAR(0.7, c.valueAt(3.0, 1.0), 1e-12);
  // The list grew: rewind rereads it.
  b.points.push_back({20.0, 0.5, 0});
  c.rewind();
  EXPECT_NEAR(0.25, c.valueAt(15.0, 1.0), 1e-12);
  c.clear();
  EXPECT_EQ(nullptr, c.source());
  EXPECT_EQ(1.0, c.valueAt(3.0, 1.0));
  c.attach(nullptr);
  EXPECT_EQ(1.0, c.valueAt(3.0, 1.0));
}
