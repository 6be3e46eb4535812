/*
 * Checks the small geometry types and the timer settings, which are plain values with public
 * fields. The area combines a position and a size into a hit test that its enabled flag can switch
 * off. The two distance tests differ at the border: the circle excludes it, the single axes
 * include it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "qoArea.h"
#include "qoPoint.h"
#include "qoTimerMode.h"

TEST(qoPoint, ConstructAssignCompare) {
  qoPoint p;
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  qoPoint q(3, -4);
  qoPoint copy(q);
  EXPECT_FALSE(copy != q);
  EXPECT_TRUE(p != q);
  EXPECT_TRUE(qoPoint(3, 5) != q);
  EXPECT_TRUE(qoPoint(2, -4) != q);
  // assign answers the object itself, so calls can be chained.
  EXPECT_EQ(&p.assign(q), &p);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, -4);
  EXPECT_TRUE(p.set(7, 8));
  EXPECT_TRUE(q.copyFrom(&p));
  EXPECT_EQ(q.x, 7);
  EXPECT_EQ(q.y, 8);
}

// Also used by the area test, where the radius has no part.
struct NearCase {
  int x, y, radius;
  bool expected;
};

TEST(qoPoint, IsNearIsStrictlyInsideTheCircle) {
  qoPoint centre(0, 0);
  // (3, 4) lies exactly 5 away, so radius 5 misses and 6 hits. With radius 0 not even the centre
  // itself is near.
  const NearCase cases[] = {
      {3, 4, 5, false}, {3, 4, 6, true}, {3, 3, 5, true}, {0, 0, 1, true}, {0, 0, 0, false},
      {-4, -3, 5, false}, {-4, -2, 5, true},
  };
  for (const NearCase& c : cases)
    EXPECT_EQ(centre.isNear(c.x, c.y, c.radius), c.expected) << c.x << "," << c.y << " r" << c.radius;
  // Relative to the point, not the origin.
  EXPECT_TRUE(qoPoint(100, 200).isNear(103, 203, 5));
  // This point is within 5 of the origin, so it would pass if the centre were ignored.
  EXPECT_FALSE(qoPoint(100, 200).isNear(3, 3, 5));
}

TEST(qoPoint, AxisNearIsInclusive) {
  qoPoint p(10, 20);
  EXPECT_TRUE(p.xNear(12, 2));
  EXPECT_TRUE(p.xNear(8, 2));
  EXPECT_FALSE(p.xNear(13, 2));
  EXPECT_FALSE(p.xNear(7, 2));
  EXPECT_TRUE(p.yNear(22, 2));
  EXPECT_FALSE(p.yNear(23, 2));
  EXPECT_TRUE(p.yNear(20, 0));
}

TEST(qoSize, DefaultsAndSet) {
  qoSize s;
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.height, 0);
  EXPECT_TRUE(s.set(5, 6));
  EXPECT_EQ(s.width, 5);
  EXPECT_EQ(s.height, 6);
}

TEST(qoArea, NewAreaIsEnabledAndZero) {
  qoArea a;
  EXPECT_EQ(a.id, 0);
  EXPECT_EQ(a.enabled, 1);
  int x = -1, y = -1, w = -1, h = -1;
  EXPECT_TRUE(a.get(&x, &y, &w, &h));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_FALSE(a.hitTest(0, 0));  // no size, no cell
}

TEST(qoArea, HitTest) {
  qoArea a;
  a.position.set(10, 20);
  // The area covers x 10 to 14 and y 20 to 24: the left and top edges belong to it, while 15 and
  // 25 are already outside.
  a.size.set(5, 5);
  const NearCase cases[] = {
      {10, 20, 0, true}, {14, 24, 0, true}, {15, 20, 0, false}, {12, 19, 0, false},
      {9, 22, 0, false}, {12, 25, 0, false},
  };
  for (const NearCase& c : cases) EXPECT_EQ(a.hitTest(c.x, c.y), c.expected) << c.x << "," << c.y;

  a.enabled = 0;
  // The cases include two points inside the area, and these must miss as well.
  for (const NearCase& c : cases) EXPECT_FALSE(a.hitTest(c.x, c.y)) << c.x << "," << c.y;
}

TEST(qoTimerMode, DefaultsResetAndCopies) {
  qoTimerMode t;
  EXPECT_EQ(t.mode, 1);
  EXPECT_EQ(t.interval, 100);
  EXPECT_TRUE(t.setPeriodic(40));
  EXPECT_EQ(t.mode, 2);
  EXPECT_EQ(t.interval, 40);

  // clone hands over a new object that the caller has to delete.
  std::unique_ptr<qoTimerMode> copy(t.clone());
  EXPECT_EQ(copy->mode, 2);
  EXPECT_EQ(copy->interval, 40);

  qoTimerMode other;
  EXPECT_TRUE(other.assign(&t));
  EXPECT_EQ(other.mode, 2);
  EXPECT_EQ(other.interval, 40);

  EXPECT_TRUE(t.reset());
  EXPECT_EQ(t.mode, 1);
  EXPECT_EQ(t.interval, 100);
  EXPECT_EQ(copy->interval, 40);  // the clone is independent
}
