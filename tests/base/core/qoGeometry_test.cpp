/*
 * Checks plane geometry used for drawing against figures small enough to work out by hand, and
 * against round trips that feed one function's answer into another. Two angle conventions run side
 * by side: angleDegrees, rotateAround and placePolar agree with one another, while directionVector
 * and pointAtAngle point the opposite way for the same number. Many functions write through
 * pointers or into a list and return a flag beside it. The curve cases turn on which end points
 * are put out and on whether the list is extended or replaced.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "qoDPoint.h"
#include "qoGeometry.h"
#include "qoPoint.h"

TEST(qoDPoint, ConstructAssignSet) {
  qoDPoint zero;
  EXPECT_EQ(zero.x, 0.0);
  EXPECT_EQ(zero.y, 0.0);
  qoDPoint p(1.5, -2.25);
  qoDPoint copy(p);
  EXPECT_EQ(copy.x, 1.5);
  EXPECT_EQ(copy.y, -2.25);
  EXPECT_TRUE(zero.set(3, 4));
  copy.assign(zero);
  EXPECT_EQ(copy.x, 3.0);
  EXPECT_EQ(copy.y, 4.0);
}

TEST(qoDPoint, ListHoldsValues) {
  qoDPointList list;
  qoDPoint p(1, 2);
  list.append(p);
  p.set(9, 9);  // the list keeps its own copy
  qoDPointList copy(list);
  // at answers a pointer into the list, so this changes the copy's element in place; the original
  // must still hold (1, 2).
  copy.at(0)->set(5, 5);
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.get(0).x, 1.0);
  EXPECT_EQ(list.get(0).y, 2.0);
}

// The angle grows from +y toward -x and is reported without a sign, so +x gives 270 rather than
// -90.
TEST(qoGeometry, AngleDegreesQuadrants) {
  struct Case {
    double x2, y2, want;
  } cases[] = {{0, 10, 0}, {10, 0, 270}, {-10, 0, 90}, {0, -10, 180}, {10, 10, 315}, {-10, 10, 45}};
  for (const Case& c : cases)
    EXPECT_NEAR(angleDegrees(0, 0, c.x2, c.y2), c.want, 1e-9) << c.x2 << "," << c.y2;
}

TEST(qoGeometry, RotatingByTheAngleReachesThePoint) {
  // Drawing code finds the point p along a line by turning (x1, y1 + p)
  // about (x1, y1) by angleDegrees.
  const double ends[][2] = {{13, 7}, {-4, 9}, {-6, -8}, {5, -12}, {0, 9}, {9, 0}};
  for (const auto& e : ends) {
    const double x1 = 3, y1 = 2;
    // The turn keeps the distance, so the starting point has to lie exactly this far from (x1, y1)
    // along +y, the zero direction of angleDegrees.
    const double len = std::hypot(e[0] - x1, e[1] - y1);
    double x, y;
    EXPECT_TRUE(rotateAround(&x, &y, x1, y1, x1, y1 + len, angleDegrees(x1, y1, e[0], e[1])));
    EXPECT_NEAR(x, e[0], 1e-9);
    EXPECT_NEAR(y, e[1], 1e-9);
  }
}

TEST(qoGeometry, DirectionsAndRotation) {
  double dx, dy;
  // Zero points toward -y here and 90 toward +x, both opposite to angleDegrees; the two kinds of
  // angle can't be exchanged without adding 180.
  EXPECT_TRUE(directionVector(&dx, &dy, 0));
  EXPECT_NEAR(dx, 0, 1e-12);
  EXPECT_NEAR(dy, -1, 1e-12);
  directionVector(&dx, &dy, 90);
  EXPECT_NEAR(dx, 1, 1e-12);
  EXPECT_NEAR(dy, 0, 1e-12);
  double x, y;
  EXPECT_TRUE(pointAtAngle(&x, &y, 10, 10, 90, 5));
  EXPECT_NEAR(x, 15, 1e-12);
  EXPECT_NEAR(y, 10, 1e-12);
  // A positive turn takes +x to +y, which is the same sense in which angleDegrees grows from +y to
  // -x.
  EXPECT_TRUE(rotateVector(&x, &y, 1, 0, 90));
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  EXPECT_TRUE(rotateAround(&x, &y, 1, 1, 2, 1, 90));
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);
}

// A type known only to this test, which shows that distance3d accepts foreign point types with x,
// y and z.
struct Point3 {
  double x, y, z;
};

// The differences 3, 4 and 3, 4, 12 have whole roots, 5 and 13, so exact comparison works.
TEST(qoGeometry, Distances) {
  EXPECT_EQ(distance2d(0, 0, 3, 4), 5);
  EXPECT_EQ(distance3d(1, 2, 3, 4, 6, 15), 13);
  const Point3 p{1, 2, 3}, q{4, 6, 15};
  EXPECT_EQ(distance3d(p, q), 13);
}

// The sign is opposite to that of the cross product: (10, 0) x (0, 10) is +100 and answers -1.
// Points on one line answer 0.
TEST(qoGeometry, Orientation) {
  EXPECT_EQ(orientation(0, 0, 5, 5, 10, 10), 0);
  EXPECT_EQ(orientation(0, 0, 10, 0, 0, 10), -1);
  EXPECT_EQ(orientation(0, 0, 0, 10, 10, 0), 1);
}

TEST(qoGeometry, ExtendSegmentAndEndPoints) {
  qoPoint p1(0, 0), p2(10, 20);
  // The amounts are measured along x, not along the segment: with slope 2, 5 in x brings 10 in y
  // at either end.
  EXPECT_TRUE(extendSegment(p1, p2, 5, 5));
  EXPECT_EQ(p1.x, -5);
  EXPECT_EQ(p1.y, -10);
  EXPECT_EQ(p2.x, 15);
  EXPECT_EQ(p2.y, 30);
  qoPoint q1(0, 0), q2(3, 1);
  extendSegment(q1, q2, 1, 0);  // y -1/3 truncated toward zero
  EXPECT_EQ(q1.x, -1);
  EXPECT_EQ(q1.y, 0);
  EXPECT_EQ(q2.y, 1);

  qoPoint out;
  // Again 4 is a step in x; slope 1/2 adds 2 to y, giving (14, 7).
  pointPastEnd(&out, qoPoint(0, 0), qoPoint(10, 5), 4);
  EXPECT_EQ(out.x, 14);
  EXPECT_EQ(out.y, 7);
  pointBeforeStart(&out, qoPoint(0, 0), qoPoint(10, 5), 4);
  EXPECT_EQ(out.x, -4);
  EXPECT_EQ(out.y, -2);
}

// One placement of segment B against segment A; minus picks the function, and y1 and y2 are the
// expected heights of B's ends.
struct FitCase {
  const char* what;
  bool minus;
  qoPoint a1, a2, b1, b2;
  bool ok;
  int y1, y2;
};

// B is only shifted in y until it touches A within their common x range: Minus leaves it on the
// smaller y side, Plus on the larger. For "end on A" the gap at x 60 is 100 - 90, so B moves by 10
// to 60 and 100. For "through a2" B has y 20 at x 100, so it moves by 80. A vertical B meets A at
// (50, 150) and keeps its length of 30; Plus puts its second end there and the first at 180.
TEST(qoGeometry, FitSegment) {
  const qoPoint a1(0, 100), a2(100, 100);
  const FitCase cases[] = {
      // B rises at 45 degrees against a horizontal A.
      {"end on A", true, a1, a2, {20, 50}, {60, 90}, true, 60, 100},
      {"start on A", false, a1, a2, {20, 50}, {60, 90}, true, 100, 140},
      {"through a2", true, a1, a2, {80, 0}, {120, 40}, true, 80, 120},
      {"through a1", false, a1, a2, {-20, 0}, {20, 40}, true, 80, 120},
      {"vertical minus", true, {0, 100}, {100, 200}, {50, 10}, {50, 40}, true, 120, 150},
      {"vertical plus", false, {0, 100}, {100, 200}, {50, 10}, {50, 40}, true, 180, 150},
      {"apart right", true, a1, a2, {120, 5}, {130, 5}, false, 5, 5},
      {"apart left", false, a1, a2, {-30, 5}, {-10, 7}, false, 5, 7},
  };
  for (const FitCase& c : cases) {
    // Starting at -1 proves that both points are written even when the answer is false: without a
    // common x range they come out equal to B.
    qoPoint out1(-1, -1), out2(-1, -1);
    const bool ok = c.minus ? fitSegmentMinus(&out1, &out2, c.a1, c.a2, c.b1, c.b2)
                            : fitSegmentPlus(&out1, &out2, c.a1, c.a2, c.b1, c.b2);
    EXPECT_EQ(ok, c.ok) << c.what;
    EXPECT_EQ(out1.x, c.b1.x) << c.what;
    EXPECT_EQ(out2.x, c.b2.x) << c.what;
    EXPECT_EQ(out1.y, c.y1) << c.what;
    EXPECT_EQ(out2.y, c.y2) << c.what;
  }
}

static void expectPoint(const qoDPoint& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.x, x, 1e-12) << what;
  EXPECT_NEAR(p.y, y, 1e-12) << what;
}

TEST(qoGeometry, QuadBezierPointsLeavesOutTheEnd) {
  qoDPointList out;
  // Four steps give t = 0, 1/4, 1/2 and 3/4. At 1/4 the height is 2 * 3/4 * 1/4 * 4 = 1.5. Leaving
  // out t = 1 lets a following piece begin there without a double point.
  EXPECT_TRUE(quadBezierPoints(out, 4, 0, 0, 2, 4, 4, 0));
  ASSERT_EQ(out.count(), 4);
  expectPoint(out.get(0), 0, 0, "t 0");
  expectPoint(out.get(1), 1, 1.5, "t 1/4");
  expectPoint(out.get(2), 2, 2, "t 1/2");
  expectPoint(out.get(3), 3, 1.5, "t 3/4");
  // Zero steps append nothing, and the four earlier points stay.
  quadBezierPoints(out, 0, 0, 0, 2, 4, 4, 0);
  EXPECT_EQ(out.count(), 4);
}

static qoDPointList pointsOf(std::initializer_list<qoDPoint> points) {
  qoDPointList list;
  for (const qoDPoint& p : points) list.append(p);
  return list;
}

TEST(qoGeometry, SmoothPolylineShortLists) {
  qoDPointList out;
  // Fewer than two points count as success but draw nothing; two points are copied as they are,
  // whatever the step count.
  EXPECT_TRUE(smoothPolyline(out, qoDPointList(), 4));
  EXPECT_TRUE(smoothPolyline(out, pointsOf({{1, 1}}), 4));
  EXPECT_EQ(out.count(), 0);
  smoothPolyline(out, pointsOf({{1, 1}, {5, 2}}), 4);
  ASSERT_EQ(out.count(), 2);
  expectPoint(out.get(0), 1, 1, "first");
  expectPoint(out.get(1), 5, 2, "second");
}

TEST(qoGeometry, SmoothPolylineThreePointsIsOneCurve) {
  qoDPointList out;
  out.append(qoDPoint(-7, -7));  // appends after what the list holds
  smoothPolyline(out, pointsOf({{0, 0}, {2, 4}, {4, 0}}), 4);
  // One point kept, four curve steps and the end point, which smoothPolyline adds itself.
  ASSERT_EQ(out.count(), 6);
  expectPoint(out.get(0), -7, -7, "kept");
  expectPoint(out.get(2), 1, 1.5, "t 1/4");
  expectPoint(out.get(5), 4, 0, "end");
}

TEST(qoGeometry, SmoothPolylinePassesTheInnerMidpoints) {
  qoDPointList out;
  // Inner points only steer the curve. The pieces are P0 P1 M1, M1 P2 M2 and M2 P3 P4, where M1 =
  // (15, 5) and M2 = (25, 5) are the midpoints, so every third output is a joint.
  smoothPolyline(out, pointsOf({{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}}), 3);
  // Three pieces of three steps and the last point.
  ASSERT_EQ(out.count(), 10);
  expectPoint(out.get(0), 0, 0, "start");
  expectPoint(out.get(3), 15, 5, "midpoint of P1 P2");
  expectPoint(out.get(6), 25, 5, "midpoint of P2 P3");
  expectPoint(out.get(9), 40, 0, "end");
  // The second piece runs from M1 over P2 to M2.
  expectPoint(out.get(4), 15 * 4 / 9.0 + 2 * 20 * 2 / 9.0 + 25 / 9.0,
              5 * 4 / 9.0 + 0 + 5 / 9.0, "second piece at t 1/3");
}

struct Rgb {
  double hue, sat, light, r, g, b;
};

// Light runs from -1 (black) over 0 (the pure colour) to 1 (white), unlike the usual 0 to 1. Hue
// wraps, so -120 equals 240 and 480 equals 120, while saturation and light are clamped. Saturation
// -1 acts as 0, giving grey: 0.5 + 0.2 * 0.5 = 0.6.
TEST(qoGeometry, HslToRgb) {
  const Rgb cases[] = {
      {0, 1, 0, 1, 0, 0},         {120, 1, 0, 0, 1, 0},     {240, 1, 0, 0, 0, 1},
      {60, 1, 0, 1, 1, 0},        {30, 1, 0, 1, 0.5, 0},    {-120, 1, 0, 0, 0, 1},
      {480, 1, 0, 0, 1, 0},       {0, 1, 0.5, 1, 0.5, 0.5}, {0, 1, 1, 1, 1, 1},
      {0, 1, -1, 0, 0, 0},        {0, 2, 0, 1, 0, 0},       {0, 1, 3, 1, 1, 1},
      {200, 0, -0.5, 0.25, 0.25, 0.25}, {10, -1, 0.2, 0.6, 0.6, 0.6},
  };
  for (const Rgb& c : cases) {
    double r = -1, g = -1, b = -1;
    EXPECT_TRUE(hslToRgb(&r, &g, &b, c.hue, c.sat, c.light));
    EXPECT_NEAR(r, c.r, 1e-12) << c.hue << " " << c.sat << " " << c.light;
    EXPECT_NEAR(g, c.g, 1e-12) << c.hue << " " << c.sat << " " << c.light;
    EXPECT_NEAR(b, c.b, 1e-12) << c.hue << " " << c.sat << " " << c.light;
  }
}

TEST(qoGeometry, FlattenBezierKeepsBothEndsOfEverySegment) {
  // Two segments: a straight one along x and a symmetric arch (0,0) (0,8)
  // (6,8) (6,0), whose middle lies at (3, 6).
  qoDPointList controls = pointsOf({{0, 0}, {1, 0}, {2, 0}, {3, 0},
                                    {0, 0}, {0, 8}, {6, 8}, {6, 0}});
  qoDPointList out;
  out.append(qoDPoint(-7, -7));  // what the list held is replaced
  ASSERT_TRUE(flattenBezier(out, controls, 10));
  // Each group of four controls yields steps + 1 points, so the second segment starts at index 11
  // and its middle, t = 5/10, is index 16.
  ASSERT_EQ(out.count(), 2 * 11);
  expectPoint(out.get(0), 0, 0, "first start");
  expectPoint(out.get(3), 0.9, 0, "straight, evenly spaced");
  expectPoint(out.get(10), 3, 0, "first end");
  expectPoint(out.get(11), 0, 0, "second start");
  expectPoint(out.get(16), 3, 6, "arch middle");
  expectPoint(out.get(21), 6, 0, "second end");
}

TEST(qoGeometry, FlattenBezierOneStepAndLeftoverPoints) {
  // Points past the last whole segment are ignored.
  qoDPointList controls = pointsOf({{1, 2}, {5, 5}, {6, 6}, {9, 4}, {7, 7}, {8, 8}});
  qoDPointList out;
  // Six controls hold one whole segment; a single step yields just t = 0 and t = 1.
  ASSERT_TRUE(flattenBezier(out, controls, 1));
  ASSERT_EQ(out.count(), 2);
  expectPoint(out.get(0), 1, 2, "start");
  expectPoint(out.get(1), 9, 4, "end");
}

TEST(qoGeometry, FlattenBezierRefusesTooFewPointsAndNoSteps) {
  qoDPointList out;
  out.append(qoDPoint(-7, -7));
  // Three controls make no segment, and a step count below 1 is refused too. Refusal must come
  // before the list is emptied, as the old point has to survive.
  EXPECT_FALSE(flattenBezier(out, pointsOf({{0, 0}, {1, 1}, {2, 2}}), 10));
  EXPECT_FALSE(flattenBezier(out, pointsOf({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), 0));
  EXPECT_FALSE(flattenBezier(out, pointsOf({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), -2));
  ASSERT_EQ(out.count(), 1);
  expectPoint(out.get(0), -7, -7, "untouched");
}

// placePolar counts angles as angleDegrees does: 0 toward +y, 90 toward -x.
TEST(qoGeometry, PlacePolarIsTheInverseOfAngleDegrees) {
  // Expected values follow x = 3 - r sin(deg), y = 2 + r cos(deg). Angles outside one turn are
  // accepted, -90 acting as 270, and radius 0 gives the centre.
  struct Case {
    double deg, radius, x, y;
  } cases[] = {{0, 10, 3, 12},    {90, 10, -7, 2},  {180, 10, 3, -8}, {270, 10, 13, 2},
               {45, 2, 3 - std::sqrt(2.0), 2 + std::sqrt(2.0)},       {360, 5, 3, 7},
               {-90, 5, 8, 2},    {30, 0, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deg);
    double x, y;
    EXPECT_TRUE(placePolar(&x, &y, 3, 2, c.deg, c.radius));
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
  // Stops short of 360, which lands on the same point as 0 and could not be told apart on the way
  // back.
  for (int deg = 0; deg < 360; deg += 15) {
    double x, y;
    placePolar(&x, &y, -4, 6, deg, 7.5);
    EXPECT_NEAR(angleDegrees(-4, 6, x, y), deg, 1e-9) << deg;
    EXPECT_NEAR(distance2d(-4, 6, x, y), 7.5, 1e-12);
  }
}
