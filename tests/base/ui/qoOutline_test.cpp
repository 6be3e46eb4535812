/*
 * Checks contours, stored as flat arrays of x, y doubles, and the extents worked out from glyph
 * sizes. The outline tests mostly build their input with addContour, which fills the block that
 * addData hands back, run one operation and read a contour back through pointsOf as a vector.
 * Coordinates are compared exactly, which works because the inputs and results are small whole
 * numbers or binary fractions such as 4.25 and -0.5.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qoGlyphMetrics.h"
#include "qoOutline.h"

// The points of one contour as x, y pairs.
static std::vector<double> pointsOf(const qoOutline& outline, int contour) {
  // The index must name an existing contour, since the pointer is used as it comes.
  const qoOutlineData* d = outline.contours.get(contour);
  // The count is in points, not doubles: 3 points give a vector of 6 values.
  return std::vector<double>(d->points, d->points + 2 * d->count);
}

// The fatal ASSERT_NE needs a function returning void, and it leaves only this helper, not the
// calling test.
static void addContour(qoOutline& outline, const std::vector<double>& xy) {
  // xy must hold an even number of values: {5, 5, 6, 7} makes 2 points and fills their 4 doubles
  // exactly.
  qoOutlineData* d = outline.addData((int)xy.size() / 2);
  ASSERT_NE(d, nullptr);
  for (size_t i = 0; i < xy.size(); ++i) d->points[i] = xy[i];
}

TEST(qoOutlineData, AllocateAssignCloneAndClear) {
  qoOutlineData a;
  EXPECT_EQ(a.points, nullptr);
  EXPECT_EQ(a.count, 0);
  ASSERT_TRUE(a.allocate(2));
  EXPECT_EQ(a.count, 2);
  const double xy[4] = {1.5, -2.0, 3.0, 4.25};
  for (int i = 0; i < 4; ++i) a.points[i] = xy[i];

  qoOutlineData* copy = a.clone();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->count, 2);
  EXPECT_NE(copy->points, a.points);  // a copy of its own
  for (int i = 0; i < 4; ++i) EXPECT_EQ(copy->points[i], xy[i]);
  delete copy;

  // b begins with 5 points, so assign has to bring its count down to 2 and not just copy into the
  // larger block.
  qoOutlineData b;
  ASSERT_TRUE(b.allocate(5));
  EXPECT_TRUE(b.assign(a));
  EXPECT_EQ(b.count, 2);
  EXPECT_EQ(b.points[3], 4.25);

  EXPECT_TRUE(a.clear());
  EXPECT_EQ(a.points, nullptr);
  EXPECT_EQ(a.count, 0);
  EXPECT_TRUE(a.allocate(0));
  EXPECT_EQ(a.count, 0);
}

// The four values are x, y, width and height, and the corners run around the box without repeating
// the first one.
TEST(qoOutline, AddRectAddsFourCorners) {
  qoOutline o;
  EXPECT_TRUE(o.addRect(0, 0, 10, 5));
  ASSERT_EQ(o.contours.count(), 1);
  EXPECT_EQ(pointsOf(o, 0), (std::vector<double>{0, 0, 10, 0, 10, 5, 0, 5}));
}

TEST(qoOutline, AppendMovedCopiesShiftedAndLeavesTheSourceAlone) {
  qoOutline a;
  addContour(a, {0, 0, 1, 0, 1, 1});
  addContour(a, {5, 5, 6, 7});
  qoOutline b;
  // This contour is already in b, so the appended ones must land behind it at 1 and 2.
  b.addRect(0, 0, 1, 1);
  EXPECT_TRUE(b.appendMoved(3, 4, a));
  ASSERT_EQ(b.contours.count(), 3);
  EXPECT_EQ(pointsOf(b, 1), (std::vector<double>{3, 4, 4, 4, 4, 5}));
  EXPECT_EQ(pointsOf(b, 2), (std::vector<double>{8, 9, 9, 11}));
  EXPECT_EQ(pointsOf(a, 0), (std::vector<double>{0, 0, 1, 0, 1, 1}));
  EXPECT_EQ(pointsOf(a, 1), (std::vector<double>{5, 5, 6, 7}));

  // Onto itself: the contours it had, once more.
  EXPECT_TRUE(a.appendMoved(1, 1, a));
  // The two originals stay at 0 and 1 and their shifted copies follow, so (5, 5) and (6, 7) come
  // back as (6, 6) and (7, 8). A loop that kept rereading the growing count would never finish.
  ASSERT_EQ(a.contours.count(), 4);
  EXPECT_EQ(pointsOf(a, 3), (std::vector<double>{6, 6, 7, 8}));
}

TEST(qoOutline, AssignMakesAnIndependentCopy) {
  qoOutline a;
  addContour(a, {1, 2, 3, 4});
  addContour(a, {5, 6});
  qoOutline b;
  b.addRect(0, 0, 9, 9);
  EXPECT_TRUE(b.assign(a));
  ASSERT_EQ(b.contours.count(), 2);
  // If the points were shared, b's first x would now read 100 instead of 1.
  a.contours.get(0)->points[0] = 100;
  EXPECT_EQ(pointsOf(b, 0), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(pointsOf(b, 1), (std::vector<double>{5, 6}));
  // Assigning to itself must not clear the contours before they are copied.
  EXPECT_TRUE(b.assign(b));
  EXPECT_EQ(b.contours.count(), 2);
  EXPECT_TRUE(b.clear());
  EXPECT_EQ(b.contours.count(), 0);
}

TEST(qoOutline, ScaleMultipliesEveryPoint) {
  qoOutline o;
  addContour(o, {1, 2, -3, 4});
  o.addRect(1, 1, 1, 1);
  // Each axis has its own factor: (-3, 4) becomes (-6, -2).
  EXPECT_TRUE(o.scale(2, -0.5));
  EXPECT_EQ(pointsOf(o, 0), (std::vector<double>{2, -1, -6, -2}));
  EXPECT_EQ(pointsOf(o, 1), (std::vector<double>{2, -0.5, 4, -0.5, 4, -1, 2, -1}));
}

TEST(qoOutline, BoundsOfOneContour) {
  qoOutline o;
  addContour(o, {1, 2, 5, -3, 0, 7});
  double maxX, maxY, minX, minY;
  // The results come in the order max x, max y, min x, min y.
  EXPECT_TRUE(o.bounds(&maxX, &maxY, &minX, &minY));
  EXPECT_EQ(maxX, 5);
  EXPECT_EQ(maxY, 7);
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(minY, -3);
}

// A box that started anew at every contour would give the last contour's
// box (20..21 by 20..21) here.
TEST(qoOutline, BoundsSpanEveryContour) {
  qoOutline o;
  addContour(o, {-4, 3, 2, 8});
  o.addData(0);  // an empty contour changes nothing
  addContour(o, {20, 20, 21, 21});
  double maxX, maxY, minX, minY;
  EXPECT_TRUE(o.bounds(&maxX, &maxY, &minX, &minY));
  EXPECT_EQ(maxX, 21);
  EXPECT_EQ(maxY, 21);
  // The extremes come from different contours: -4 and 3 from the first, 21 from the last. The 3
  // also shows that the box does not start from 0.
  EXPECT_EQ(minX, -4);
  EXPECT_EQ(minY, 3);
}

TEST(qoOutline, BoundsOfAnEmptyOutlineAreZero) {
  qoOutline o;
  // The 9s make it visible that all four results are written.
  double v[4] = {9, 9, 9, 9};
  EXPECT_TRUE(o.bounds(&v[0], &v[1], &v[2], &v[3]));
  for (double d : v) EXPECT_EQ(d, 0);
}

TEST(qoGlyphMetrics, StartsAtZero) {
  qoGlyphMetrics m;
  const int fields[] = {m.glyphIndex,    m.mapWidth,       m.mapHeight,     m.boxLeft,
                        m.boxTop,        m.boxWidth,       m.boxHeight,     m.anchor1.x,
                        m.anchor1.y,     m.anchor2.x,      m.anchor2.y,     m.centreX,
                        m.centreY,       m.mapLeftExtent,  m.mapRightExtent, m.mapTopExtent,
                        m.mapBottomExtent, m.leftExtent,   m.rightExtent,   m.topExtent,
                        m.bottomExtent};
  for (int v : fields) EXPECT_EQ(v, 0);
}

// The low half is the size divided by two and truncated, and the high half is the rest, so both
// add up to the size: 7 gives 3 and 4, and 1 gives 0 and 1.
TEST(qoGlyphMetrics, ExtentsPutTheLargerHalfRightAndBelow) {
  struct Case {
    int size, low, high;
  } cases[] = {{7, 3, 4}, {10, 5, 5}, {0, 0, 0}, {1, 0, 1}};
  for (const Case& c : cases) {
    qoGlyphMetrics m;
    m.boxWidth = c.size;
    m.boxHeight = c.size;
    m.mapWidth = c.size;
    m.mapHeight = c.size;
    EXPECT_TRUE(m.computeExtents());
    EXPECT_EQ(m.leftExtent, c.low) << c.size;
    EXPECT_EQ(m.rightExtent, c.high) << c.size;
    EXPECT_EQ(m.topExtent, c.low) << c.size;
    EXPECT_EQ(m.bottomExtent, c.high) << c.size;
    EXPECT_EQ(m.mapLeftExtent, c.low) << c.size;
    EXPECT_EQ(m.mapRightExtent, c.high) << c.size;
    EXPECT_EQ(m.mapTopExtent, c.low) << c.size;
    EXPECT_EQ(m.mapBottomExtent, c.high) << c.size;
  }
  // Box and map halves come from their own sizes.
  qoGlyphMetrics m;
  m.boxWidth = 7;
  m.mapWidth = 10;
  m.computeExtents();
  EXPECT_EQ(m.leftExtent, 3);
  EXPECT_EQ(m.rightExtent, 4);
  EXPECT_EQ(m.mapLeftExtent, 5);
  EXPECT_EQ(m.mapRightExtent, 5);
}
