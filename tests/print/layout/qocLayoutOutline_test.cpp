#include "qocLayoutOutline.h"

#include <gtest/gtest.h>

#include "qoGeometry.h"

namespace {

qocLayoutOutlineSegment* add(qocLayoutOutline& outline, int first, int last, int x1, int y1, int x2,
                             int y2, int key = 0) {
  qocLayoutOutlineSegment* s = outline.appendSegment(first, last);
  s->start.set(x1, y1);
  s->end.set(x2, y2);
  s->key = key;
  return s;
}

// The contact rule of resting shape segment B on contour segment A from
// above, case by case: which point of A the moved B passes through follows
// from the two directions and from where the ends lie. The base's
// fitSegmentMinus is that rule; fitSegmentPlus its mirror from below.
struct RestCase {
  const char* what;
  int a1x, a1y, a2x, a2y;
  int b1x, b1y, b2x, b2y;
  int px, py, qx, qy;
};

TEST(qocLayoutOutlineContact, RestAboveGivesExactPointsInEveryCase) {
  const RestCase cases[] = {
      // B steeper down than A, reaching past A's end: through A's end (100, 0).
      {"through A2", 0, 0, 100, 0, 50, 10, 150, 20, 50, -5, 150, 5},
      // B steeper, ending inside A: through A at B's end x.
      {"A at B2.x", 0, 0, 100, 0, 20, 10, 60, 30, 20, -20, 60, 0},
      // B rising, A starting at or right of B's start: through A's start.
      {"through A1", 0, 0, 100, 0, -50, 30, 50, 20, -50, 5, 50, -5},
      // B rising, starting inside A: through A at B's start x.
      {"A at B1.x", 0, 0, 100, 0, 40, 50, 80, 30, 40, 0, 80, -20},
      // A sloped down (45 degrees), B flat inside it: B is less steep, so
      // it passes through A's point under its start.
      {"sloped A", 0, 0, 100, 100, 20, 90, 60, 90, 20, 20, 60, 20},
      // A vertical B: its lower end is set on A at its x.
      {"vertical B", 0, 0, 100, 0, 30, 10, 30, 40, 30, -30, 30, 0},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.what);
    qoPoint p, q;
    ASSERT_TRUE(fitSegmentMinus(&p, &q, qoPoint(c.a1x, c.a1y), qoPoint(c.a2x, c.a2y),
                                qoPoint(c.b1x, c.b1y), qoPoint(c.b2x, c.b2y)));
    EXPECT_EQ(p.x, c.px);
    EXPECT_EQ(p.y, c.py);
    EXPECT_EQ(q.x, c.qx);
    EXPECT_EQ(q.y, c.qy);
  }
}

TEST(qocLayoutOutlineContact, RestBelowIsTheMirrorImage) {
  qoPoint p, q;
  // B rising to the right under a flat A ending at 100: contact at A's end.
  ASSERT_TRUE(fitSegmentPlus(&p, &q, qoPoint(0, 0), qoPoint(100, 0), qoPoint(50, -10),
                             qoPoint(150, -20)));
  EXPECT_EQ(p.y, 5);
  EXPECT_EQ(q.y, -5);
  // A vertical B hangs with its upper end on A.
  ASSERT_TRUE(fitSegmentPlus(&p, &q, qoPoint(0, 0), qoPoint(100, 0), qoPoint(30, -40),
                             qoPoint(30, -10)));
  EXPECT_EQ(std::min(p.y, q.y), 0);
  EXPECT_EQ(std::max(p.y, q.y), 30);
  // Segments that share no x range do not touch.
  EXPECT_FALSE(fitSegmentMinus(&p, &q, qoPoint(0, 0), qoPoint(10, 0), qoPoint(11, 5),
                               qoPoint(20, 5)));
  EXPECT_FALSE(fitSegmentPlus(&p, &q, qoPoint(20, 0), qoPoint(30, 0), qoPoint(0, 5),
                              qoPoint(19, 5)));
}

TEST(qocLayoutOutline, HeightAndDepthOverlapBarRanges) {
  qocLayoutOutline outline;
  add(outline, 2, 4, 0, -30, 10, 12);
  struct {
    int first, last, height, depth;
  } const rows[] = {
      {0, 1, 0, 0}, {0, 2, 30, 12}, {4, 6, 30, 12}, {5, 6, 0, 0}, {3, 3, 30, 12}, {0, 9, 30, 12},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.first * 10 + r.last);
    EXPECT_EQ(outline.heightAbove(r.first, r.last, 0), r.height);
    EXPECT_EQ(outline.depthBelow(r.first, r.last, 0), r.depth);
  }
  // The floor lifts the answer once anything overlaps, never otherwise.
  EXPECT_EQ(outline.heightAbove(2, 2, 50), 50);
  EXPECT_EQ(outline.depthBelow(2, 2, 50), 50);
  EXPECT_EQ(outline.heightAbove(7, 8, 50), 0);
  // Keys are not looked at.
  outline.segment(0)->key = 1;
  EXPECT_EQ(outline.heightAbove(2, 2, 0), 30);
}

TEST(qocLayoutOutline, EmptyContourAndEmptyShape) {
  qocLayoutOutline contour, shape;
  EXPECT_EQ(contour.heightAbove(0, 100, 40), 0);
  EXPECT_EQ(contour.depthBelow(0, 100, 40), 0);
  // Without segments the shape stays where it is.
  EXPECT_EQ(contour.shiftAbove(shape, 10, 0), 0);
  EXPECT_EQ(contour.shiftBelow(shape, 10, 0), 0);
  add(contour, 0, 0, 0, -10, 100, -10);
  EXPECT_EQ(contour.shiftAbove(shape, 10, 0), 0);
  EXPECT_EQ(contour.shiftBelow(shape, 10, 1), 0);
  // An empty contour: -limit less the shape's lowest point.
  qocLayoutOutline empty;
  add(shape, 0, 0, 0, 15, 10, 25);
  EXPECT_EQ(empty.shiftAbove(shape, 10, 0), -10 - 25);
  EXPECT_EQ(empty.shiftBelow(shape, 10, 0), 10 - 15);
}

TEST(qocLayoutOutline, ShapeRestsOnTheContourAndKeysSelectSegments) {
  qocLayoutOutline contour, shape;
  add(contour, 0, 0, 0, -10, 100, -10);
  add(contour, 0, 0, 40, -50, 60, -50, 1);
  add(shape, 0, 0, 45, 20, 55, 20);
  // Above the key-0 segment only: from y 20 up to -10.
  EXPECT_EQ(contour.shiftAbove(shape, 0, 0), -30);
  // Key 1 also counts the stem cap at -50.
  EXPECT_EQ(contour.shiftAbove(shape, 0, 1), -70);
  // A higher limit wins over a low contour.
  EXPECT_EQ(contour.shiftAbove(shape, 40, 0), -60);
  // A shape beside every segment only keeps the limit.
  qocLayoutOutline beside;
  add(beside, 0, 0, 200, 20, 210, 20);
  EXPECT_EQ(contour.shiftAbove(beside, 0, 1), -20);

  qocLayoutOutline lower, hanging;
  add(lower, 3, 3, 0, 30, 100, 50);
  add(hanging, 3, 3, 40, -5, 60, -5);
  // Under a sloped contour: the contact is under the shape's right end.
  EXPECT_EQ(lower.shiftBelow(hanging, 0, 0), 42 + 5);
}

TEST(qocLayoutOutline, SegmentsAreNewCopiesInOrder) {
  qocLayoutOutline a, b;
  qocLayoutOutlineSegment* s = a.segmentForBar(7);
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(s->firstBar, 7);
  EXPECT_EQ(s->lastBar, 7);
  EXPECT_EQ(s->key, 0);
  EXPECT_NE(a.segmentForBar(7), s);
  add(a, 1, 2, 3, 4, 5, 6, 1);
  b.segmentForBar(0);
  ASSERT_TRUE(b.assign(a));
  ASSERT_EQ(b.count(), 3);
  EXPECT_NE(b.segment(2), a.segment(2));
  EXPECT_EQ(b.segment(2)->key, 1);
  EXPECT_EQ(b.segment(2)->lastBar, 2);
  EXPECT_EQ(b.segment(2)->end.y, 6);
  ASSERT_TRUE(b.merge(b));
  EXPECT_EQ(b.count(), 6);
  EXPECT_TRUE(b.clear());
  EXPECT_EQ(b.count(), 0);
}

}  // namespace
