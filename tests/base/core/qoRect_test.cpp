/*
 * Checks rectangle arithmetic on integer cells: building from corners or a circle, hit tests,
 * growing, moving, clipping and comparing. A rectangle is an origin plus a size, so its last
 * column is x + width - 1 while its right edge lies one past that, and several tables probe
 * exactly this difference. Results go through expectRect, and the loops over case tables name the
 * failing row by a trace or a message.
 */
#include <gtest/gtest.h>

#include "qoRect.h"

// EXPECT rather than ASSERT lets one call report every wrong field.
static void expectRect(const qoRect& r, int x, int y, int w, int h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.width, w);
  EXPECT_EQ(r.height, h);
}

TEST(qoRect, NewRectIsAllZero) {
  qoRect r;
  expectRect(r, 0, 0, 0, 0);
  expectRect(qoRect(1, 2, 3, 4), 1, 2, 3, 4);
  qoRect copy(qoRect(5, 6, 7, 8));
  expectRect(copy, 5, 6, 7, 8);
}

struct CornersCase {
  int x1, y1, x2, y2;
  int x, y, w, h;
};

TEST(qoRect, SetCornersTakesInclusiveCornersInAnyOrder) {
  // Both corners belong to the rectangle: columns 3 to 10 give 10 - 3 + 1 = 8 and rows 2 to 5 give
  // 4. Equal corners therefore give a 1 by 1 rectangle, not an empty one.
  const CornersCase cases[] = {
      {10, 5, 3, 2, 3, 2, 8, 4},
      {3, 2, 10, 5, 3, 2, 8, 4},
      {3, 5, 10, 2, 3, 2, 8, 4},
      {4, 4, 4, 4, 4, 4, 1, 1},
      {-3, -1, 2, 1, -3, -1, 6, 3},
  };
  for (const CornersCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    qoRect r;
    EXPECT_TRUE(r.setCorners(c.x1, c.y1, c.x2, c.y2));
    expectRect(r, c.x, c.y, c.w, c.h);
  }
}

TEST(qoRect, SetCornersSnappedCoversWholeGridCells) {
  qoRect r;
  // On an 8 by 8 grid, 13,7 lies in the cell starting at 8,0 and 21,9 in the cell ending at 23,15.
  // The result runs over columns 8 to 23 and rows 0 to 15, 16 each way.
  EXPECT_TRUE(r.setCornersSnapped(13, 7, 21, 9, 8, 8));
  expectRect(r, 8, 0, 16, 16);
  // A grid of 1 is the plain corner form.
  r.setCornersSnapped(10, 5, 3, 2, 1, 1);
  expectRect(r, 3, 2, 8, 4);
  // Both corners in one cell give exactly that cell.
  r.setCornersSnapped(17, 18, 16, 23, 8, 4);
  // Columns 16 and 17 share the cell 16 to 23, while rows 18 and 23 fall in the cells 16 to 19 and
  // 20 to 23, hence a height of 8.
  expectRect(r, 16, 16, 8, 8);
}

TEST(qoRect, SetCircleAnswersTruncatedRadius) {
  qoRect r;
  // The first point is the centre, the second lies on the circle: offsets 3 and 4 give radius 5.
  // The box takes 5 cells on both sides of the centre cell, so it is 2 * 5 + 1 = 11 wide.
  EXPECT_EQ(r.setCircle(10, 10, 13, 14), 5);
  expectRect(r, 5, 5, 11, 11);
  EXPECT_EQ(r.setCircle(0, 0, 2, 2), 2);  // sqrt(8) = 2.83
  expectRect(r, -2, -2, 5, 5);
  EXPECT_EQ(r.setCircle(7, 8, 7, 8), 0);
  expectRect(r, 7, 8, 1, 1);
  // Far-apart points must not overflow.
  EXPECT_EQ(r.setCircle(0, 0, 60000, 80000), 100000);
}

struct PointCase {
  int px, py;
  bool expected;
};

TEST(qoRect, ContainsExcludesRightAndBottomEdge) {
  qoRect r(0, 0, 10, 10);
  const PointCase cases[] = {
      {0, 0, true}, {9, 9, true}, {10, 0, false}, {0, 10, false}, {-1, 5, false}, {5, -1, false},
  };
  for (const PointCase& c : cases)
    EXPECT_EQ(r.contains(c.px, c.py), c.expected) << c.px << "," << c.py;
}

struct RectPairCase {
  qoRect other;
  bool expected;
};

TEST(qoRect, IntersectsWhenSharingACell) {
  qoRect r(0, 0, 10, 10);
  // The rectangle ends at cell 9,9. One starting at column 10 only touches its edge and shares
  // nothing. From -5, a size of 5 ends at -1 and misses, while a size of 6 reaches cell 0.
  const RectPairCase cases[] = {
      {qoRect(9, 9, 5, 5), true},   {qoRect(10, 0, 5, 5), false}, {qoRect(0, 10, 5, 5), false},
      {qoRect(-5, -5, 5, 5), false}, {qoRect(-5, -5, 6, 6), true}, {qoRect(2, 2, 2, 2), true},
      {qoRect(-1, -1, 20, 20), true},
  };
  for (const RectPairCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.other.x << "," << c.other.y << "," << c.other.width);
    EXPECT_EQ(r.intersects(&c.other), c.expected);
    EXPECT_EQ(c.other.intersects(&r), c.expected);
    // The span form takes the first and the last cell.
    EXPECT_EQ(r.intersectsSpan(qoPoint(c.other.x, c.other.y),
                               qoPoint(c.other.lastCol(), c.other.lastRow())),
              c.expected);
  }
}

TEST(qoRect, IsInsideAllowsCoincidingEdges) {
  qoRect bounds(0, 0, 10, 10);
  // Starting at column 1 with width 10 ends at column 10, one too far, and row 6 with height 5
  // does the same downwards. The last row of the table sits exactly on the final cell 9,9.
  const RectPairCase cases[] = {
      {qoRect(0, 0, 10, 10), true}, {qoRect(2, 3, 4, 5), true},  {qoRect(1, 0, 10, 10), false},
      {qoRect(-1, 0, 5, 5), false}, {qoRect(0, 6, 5, 5), false}, {qoRect(9, 9, 1, 1), true},
  };
  for (const RectPairCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.other.x << "," << c.other.y << "," << c.other.width);
    EXPECT_EQ(c.other.isInside(&bounds), c.expected);
    EXPECT_EQ(c.other.isInsideSpan(qoPoint(0, 0), qoPoint(9, 9)), c.expected);
  }
}

TEST(qoRect, EdgesAndCentre) {
  qoRect r(3, 4, 5, 7);
  EXPECT_EQ(r.lastCol(), 7);
  EXPECT_EQ(r.lastRow(), 10);
  EXPECT_EQ(r.right(), 8);
  EXPECT_EQ(r.bottom(), 11);
  // Half the size is truncated: 3 + 5 / 2 = 5 and 4 + 7 / 2 = 7.
  EXPECT_EQ(r.centerX(), 5);
  EXPECT_EQ(r.centerY(), 7);
}

TEST(qoRect, GrowInflateAndScale) {
  qoRect r(10, 20, 30, 40);
  qoRect out;
  EXPECT_TRUE(r.inflate(&out, 2, 3));
  // The margin counts on both sides: x is 10 - 2 and the width 30 + 2 * 2 = 34. The source
  // rectangle is left alone.
  expectRect(out, 8, 17, 34, 46);
  expectRect(r, 10, 20, 30, 40);

  int x, y, w, h;
  // A negative margin shrinks: x moves to 10 + 5 and the width falls to 30 - 10.
  EXPECT_TRUE(r.getInflated(&x, &y, &w, &h, -5));
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 25);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 30);
  EXPECT_TRUE(r.get(&x, &y, &w, &h));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 40);

  r.grow(1);
  expectRect(r, 9, 19, 32, 42);
  r.scale(2);
  expectRect(r, 18, 38, 64, 84);
  // Origin and size are both multiplied, and a negative factor leaves a negative width; nothing is
  // normalised.
  r.scaleXY(-1, 3);
  expectRect(r, -18, 114, -64, 252);
}

struct MoveCase {
  qoRect start;
  int x, y;
};

TEST(qoRect, MoveInsideKeepsSize) {
  qoRect bounds(0, 0, 100, 100);
  // At x 90 a width of 20 would end at 110, so x drops to 80. A rectangle larger than the bounds
  // cannot fit and is placed at their left or top edge, its size kept.
  const MoveCase cases[] = {
      {qoRect(90, 10, 20, 20), 80, 10},
      {qoRect(0, 0, 200, 50), 0, 0},
      {qoRect(50, 95, 10, 10), 50, 90},
      {qoRect(-5, -7, 10, 10), 0, 0},
      {qoRect(150, 150, 300, 300), 0, 0},
      {qoRect(10, 10, 5, 5), 10, 10},
  };
  for (const MoveCase& c : cases) {
    qoRect r(c.start);
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << "," << r.width << "," << r.height);
    EXPECT_TRUE(r.moveInside(&bounds));
    expectRect(r, c.x, c.y, c.start.width, c.start.height);
  }
  // Bounds away from the origin.
  qoRect inner(0, 0, 10, 10);
  qoRect offset(20, 30, 50, 50);
  inner.moveInside(&offset);
  expectRect(inner, 20, 30, 10, 10);
}

TEST(qoRect, ClipToIntersectsOrRefuses) {
  qoRect r(0, 0, 10, 10);
  EXPECT_TRUE(r.clipTo(5, 5, 10, 10));
  expectRect(r, 5, 5, 5, 5);

  // Rectangles that only touch an edge, or have no width, count as no overlap. A refused clip must
  // leave the rectangle as it was.
  const qoRect refused[] = {qoRect(20, 0, 5, 5), qoRect(10, 0, 5, 5), qoRect(0, 10, 5, 5),
                            qoRect(-5, 0, 5, 5), qoRect(2, 2, 0, 5)};
  for (const qoRect& o : refused) {
    qoRect s(0, 0, 10, 10);
    EXPECT_FALSE(s.clipTo(o.x, o.y, o.width, o.height)) << o.x << "," << o.y;
    expectRect(s, 0, 0, 10, 10);
  }
  qoRect s(0, 0, 10, 10);
  EXPECT_TRUE(s.clipTo(-5, 2, 100, 3));
  expectRect(s, 0, 2, 10, 3);
}

TEST(qoRect, Comparisons) {
  qoRect a(1, 2, 3, 4);
  qoRect same(1, 2, 3, 4);
  qoRect moved(9, 2, 3, 4);
  qoRect wider(1, 2, 5, 4);
  EXPECT_TRUE(a.equals(&same));
  EXPECT_FALSE(a.differs(&same));
  EXPECT_FALSE(a.equals(&moved));
  EXPECT_TRUE(a.differs(&moved));
  EXPECT_TRUE(a.equalsValues(1, 2, 3, 4));
  EXPECT_FALSE(a.equalsValues(1, 2, 3, 5));
  EXPECT_TRUE(a.differsValues(0, 2, 3, 4));
  EXPECT_FALSE(a.differsValues(1, 2, 3, 4));
  EXPECT_TRUE(a.sameSize(&moved));
  EXPECT_FALSE(a.sizeDiffers(&moved));
  EXPECT_FALSE(a.sameSize(&wider));
  EXPECT_TRUE(a.sizeDiffers(&wider));
}

TEST(qoRect, AssignCopiesAllValues) {
  qoRect a(1, 2, 3, 4);
  qoRect b;
  EXPECT_TRUE(b.assign(a));
  expectRect(b, 1, 2, 3, 4);
  qoRect c;
  c = qoRect(5, 6, 7, 8);
  expectRect(c, 5, 6, 7, 8);
}
