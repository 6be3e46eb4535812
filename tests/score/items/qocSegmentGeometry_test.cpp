/*
 * Checks the geometry of a segment between two points: differences, half length, centre and angle.
 * One table of cases feeds compute, and further tests make sure that a second compute and copyFrom
 * leave no earlier value behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "qoPoint.h"
#include "qocSegmentGeometry.h"

namespace {

struct SegmentCase {
  const char* what;
  int x1, y1, x2, y2;
  // halfLength is half the distance, so 6 by 8 gives 10 / 2 = 5. angle is atan2(dy, dx) in
  // degrees, so pointing left gives 180, not -180.
  double dx, dy, halfLength, centreX, centreY, angle;
};

// y grows downwards on screen: a positive angle points down.
const SegmentCase kSegmentCases[] = {
    {"equal points", 5, 7, 5, 7, 0, 0, 0, 5, 7, 0},
    {"straight down", 0, 0, 0, 10, 0, 10, 5, 0, 5, 90},
    {"straight up", 0, 10, 0, 0, 0, -10, 5, 0, 5, -90},
    {"to the left", 0, 0, -10, 0, -10, 0, 5, -5, 0, 180},
    {"diagonal down right", 0, 0, 10, 10, 10, 10, std::sqrt(200.0) / 2, 5, 5, 45},
    {"diagonal up left", 10, 10, 0, 0, -10, -10, std::sqrt(200.0) / 2, 5, 5, -135},
    {"3-4-5 triangle", 3, 4, 9, 12, 6, 8, 5, 6, 8, std::atan2(8.0, 6.0) * 180 / 3.14159265358979323846},
    // Odd differences keep their half: no integer division.
    {"one pixel", 1, 1, 2, 1, 1, 0, 0.5, 1.5, 1, 0},
    // The difference of two far points does not fit an int.
    {"far apart", -2000000000, 0, 2000000000, 0, 4e9, 0, 2e9, 0, 0, 0},
};

TEST(qocSegmentGeometry, NewGeometryIsAllZero) {
  qocSegmentGeometry g;
  EXPECT_EQ(g.dx, 0);
  EXPECT_EQ(g.dy, 0);
  EXPECT_EQ(g.halfLength, 0);
  EXPECT_EQ(g.centreX, 0);
  EXPECT_EQ(g.centreY, 0);
  EXPECT_EQ(g.angle, 0);
}

TEST(qocSegmentGeometry, ComputeFillsTheSixValues) {
  for (const SegmentCase& c : kSegmentCases) {
    SCOPED_TRACE(c.what);
    qocSegmentGeometry g;
    EXPECT_TRUE(g.compute(qoPoint(c.x1, c.y1), qoPoint(c.x2, c.y2)));
    // Roots and arc tangents are rounded, so the values are compared within 1e-9.
    EXPECT_NEAR(g.dx, c.dx, 1e-9);
    EXPECT_NEAR(g.dy, c.dy, 1e-9);
    EXPECT_NEAR(g.halfLength, c.halfLength, 1e-9);
    EXPECT_NEAR(g.centreX, c.centreX, 1e-9);
    EXPECT_NEAR(g.centreY, c.centreY, 1e-9);
    EXPECT_NEAR(g.angle, c.angle, 1e-9);
  }
}

TEST(qocSegmentGeometry, ComputeReplacesEarlierValues) {
  qocSegmentGeometry g;
  g.compute(qoPoint(0, 0), qoPoint(10, 10));
  // Equal points have no direction, so the angle must go back from 45 to 0, while the centre moves
  // to 4, 4.
  g.compute(qoPoint(4, 4), qoPoint(4, 4));
  EXPECT_EQ(g.dx, 0);
  EXPECT_EQ(g.dy, 0);
  EXPECT_EQ(g.halfLength, 0);
  EXPECT_EQ(g.centreX, 4);
  EXPECT_EQ(g.centreY, 4);
  EXPECT_EQ(g.angle, 0);
}

TEST(qocSegmentGeometry, CopyFromTakesAllSixValues) {
  qocSegmentGeometry source;
  source.compute(qoPoint(3, 4), qoPoint(9, 12));
  qocSegmentGeometry copy;
  // The copy first gets other values, so a field that copyFrom missed would keep them and fail
  // below.
  copy.compute(qoPoint(100, 0), qoPoint(0, 50));
  EXPECT_TRUE(copy.copyFrom(source));
  EXPECT_EQ(copy.dx, 6);
  EXPECT_EQ(copy.dy, 8);
  EXPECT_EQ(copy.halfLength, 5);
  EXPECT_EQ(copy.centreX, 6);
  EXPECT_EQ(copy.centreY, 8);
  EXPECT_EQ(copy.angle, source.angle);
  EXPECT_NE(copy.angle, 0);
}

}  // namespace
