/*
 * Checks how a closed contour of on-curve and control points is turned into a polyline. flatten
 * first divides the contour into stretches, each running from one on-curve point to the next, with
 * the last one wrapping to the start. A stretch without control points gives its two ends;
 * otherwise it is a chain of quadratic curves, each sampled from its start, followed by the end
 * point. The stretches remain in the object as pairs of indices into its points, so the tests can
 * check them next to the output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qoVectObj.h"

namespace {

struct VectObjPt {
  int kind;
  double x, y;
};

// Adds to whatever the contour already holds; the new points are handed to its list and not
// deleted here.
void fill(qoVectObj& c, const std::vector<VectObjPt>& pts) {
  for (const VectObjPt& p : pts) {
    qoVectPos* v = new qoVectPos();
    v->kind = p.kind;
    v->x = p.x;
    v->y = p.y;
    c.points.append(v);
  }
}

std::vector<double> flat(const qoDPointList& list) {
  std::vector<double> xy;
  for (int i = 0; i < list.count(); ++i) {
    xy.push_back(list.at(i)->x);
    xy.push_back(list.at(i)->y);
  }
  return xy;
}

}  // namespace

// Each stretch writes both of its ends, so four edges give 8 points and every corner appears twice
// in a row.
TEST(qoVectObj, SquareOfOnCurvePointsGivesItsEdgesWithSharedPointsTwice) {
  qoVectObj c;
  fill(c, {{1, 0, 0}, {1, 4, 0}, {1, 4, 2}, {1, 0, 2}});
  qoDPointList out;
  EXPECT_TRUE(c.flatten(out, 8));
  EXPECT_EQ(flat(out), (std::vector<double>{0, 0, 4, 0, 4, 0, 4, 2, 4, 2, 0, 2, 0, 2, 0, 0}));
  ASSERT_EQ(c.stretches.count(), 4);
  const int ends[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c.stretches.get(i)->first, ends[i][0]);
    EXPECT_EQ(c.stretches.get(i)->last, ends[i][1]);
  }
}

// Kinds 1, 0, 0, 1: the stretch 0..3 is the curve P0 -> M(P1, P2) and the
// curve M -> P3, 8 samples each, then P3; the closing stretch is P3, P0.
TEST(qoVectObj, TwoControlPointsGiveTwoCurvesJoinedAtTheirMidpoint) {
  qoVectObj c;
  fill(c, {{1, 0, 0}, {0, 8, 0}, {0, 8, 8}, {1, 0, 8}});
  qoDPointList out;
  // The count is 2 curves x 8 samples + the end point + 2 for the closing line = 19. With one
  // segment the same sum is 2 + 1 + 2 = 5.
  EXPECT_TRUE(c.flatten(out, 8));
  ASSERT_EQ(out.count(), 19);
  EXPECT_EQ(out.at(0)->x, 0);
  EXPECT_EQ(out.at(0)->y, 0);
  // t = 1/2 of P0 (0, 0), P1 (8, 0), M (8, 4): (6, 1).
  EXPECT_EQ(out.at(4)->x, 6);
  EXPECT_EQ(out.at(4)->y, 1);
  EXPECT_EQ(out.at(8)->x, 8);  // the second curve starts at M
  EXPECT_EQ(out.at(8)->y, 4);
  for (int i : {16, 17}) {
    EXPECT_EQ(out.at(i)->x, 0) << i;
    EXPECT_EQ(out.at(i)->y, 8) << i;
  }
  EXPECT_EQ(out.at(18)->x, 0);
  EXPECT_EQ(out.at(18)->y, 0);

  // One segment samples each curve at its start only.
  qoDPointList coarse;
  EXPECT_TRUE(c.flatten(coarse, 1));
  EXPECT_EQ(flat(coarse), (std::vector<double>{0, 0, 8, 4, 0, 8, 0, 8, 0, 0}));
}

TEST(qoVectObj, OnCurvePointsAfterTheFirstMakeTheClosingStretchWrap) {
  // On-curve 0 and 2; control 1 and 3: the closing stretch is 2, 3, 0.
  qoVectObj c;
  fill(c, {{1, 0, 0}, {0, 4, 0}, {1, 4, 4}, {0, 0, 4}});
  qoDPointList out;
  EXPECT_TRUE(c.flatten(out, 2));
  // Curve 0 -> 2 at t = 0, 1/2, then P2; curve 2 -> 0 at t = 0, 1/2, then P0.
  EXPECT_EQ(flat(out), (std::vector<double>{0, 0, 3, 1, 4, 4, 4, 4, 1, 3, 0, 0}));
  ASSERT_EQ(c.stretches.count(), 2);
  // Here first is greater than last, so code walking a stretch has to wrap past the end of the
  // points and cannot simply count upwards.
  EXPECT_EQ(c.stretches.get(1)->first, 2);
  EXPECT_EQ(c.stretches.get(1)->last, 0);
}

// Nothing to draw is not an error: flatten returns true and leaves the output as it was. Callers
// have to look at the count to notice an empty contour.
TEST(qoVectObj, ContoursWithoutASecondOnCurvePointAppendNothing) {
  qoVectObj c;
  qoDPointList out;
  EXPECT_TRUE(c.flatten(out, 8));  // no points at all
  EXPECT_EQ(out.count(), 0);
  fill(c, {{1, 0, 0}, {0, 5, 0}, {0, 5, 5}});
  EXPECT_TRUE(c.flatten(out, 8));
  EXPECT_EQ(out.count(), 0);
  qoVectObj single;
  fill(single, {{7, 2, 2}});
  EXPECT_TRUE(single.flatten(out, 8));
  EXPECT_EQ(out.count(), 0);
}

TEST(qoVectObj, FlattenAppendsAndRebuildsItsStretches) {
  qoVectObj c;
  fill(c, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}});
  qoDPointList out;
  out.append(qoDPoint(9, 9));
  EXPECT_TRUE(c.flatten(out, 8));
  EXPECT_TRUE(c.flatten(out, 8));
  // The output keeps the earlier point and gets 3 edges x 2 points from each call, while the
  // stretches are rebuilt, staying at 3 and not growing to 6.
  EXPECT_EQ(out.count(), 1 + 6 + 6);
  EXPECT_EQ(out.at(0)->x, 9);
  EXPECT_EQ(c.stretches.count(), 3);
}

TEST(qoVectObj, CloneCopiesPointsAndStretchesDeeply) {
  qoVectObj c;
  fill(c, {{1, 0, 0}, {0, 2, 0}, {1, 2, 2}});
  qoDPointList out;
  // Flattening first gives the contour stretches, so the clone has something in both lists to
  // copy.
  c.flatten(out, 4);
  qoVectObj* copy = c.clone();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->points.count(), 3);
  ASSERT_EQ(copy->stretches.count(), c.stretches.count());
  EXPECT_NE(copy->points.get(1), c.points.get(1));
  EXPECT_EQ(copy->points.get(1)->kind, 0);
  EXPECT_EQ(copy->points.get(1)->x, 2);
  EXPECT_EQ(copy->stretches.get(0)->last, 2);
  c.points.get(1)->x = 50;
  EXPECT_EQ(copy->points.get(1)->x, 2);
  delete copy;
  // Assigning a contour to itself must keep its points; emptying the target before copying would
  // lose them.
  EXPECT_TRUE(c.assign(c));
  EXPECT_EQ(c.points.count(), 3);
}

// Control points move along with on-curve ones: (-3, 4) goes to (-2, 3) and then to (-4, 1.5).
TEST(qoVectObj, TranslateAndScaleMoveEveryPoint) {
  qoVectObj c;
  fill(c, {{1, 1, 2}, {0, -3, 4}});
  EXPECT_TRUE(c.translate(1, -1));
  EXPECT_TRUE(c.scale(2, 0.5));
  EXPECT_EQ(c.points.get(0)->x, 4);
  EXPECT_EQ(c.points.get(0)->y, 0.5);
  EXPECT_EQ(c.points.get(1)->x, -4);
  EXPECT_EQ(c.points.get(1)->y, 1.5);
  EXPECT_TRUE(c.clear());
  EXPECT_EQ(c.points.count(), 0);
  EXPECT_EQ(c.stretches.count(), 0);
}

TEST(qoVectObj, PointsAndStretchesStartAndCopyTheirValues) {
  qoVectPos p;
  EXPECT_EQ(p.kind, 0);
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(p.y, 0.0);
  // 200 does not fit a signed 8-bit value, so a copy that narrowed the kind to one would change
  // it.
  p.kind = 200;
  p.x = 1.25;
  p.y = -3;
  qoVectPos* q = p.clone();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->kind, 200);
  EXPECT_EQ(q->x, 1.25);
  EXPECT_EQ(q->y, -3);
  delete q;

  qoVectSE s;
  // Point indices start at 0, so -1 cannot be mistaken for a real end of a stretch.
  EXPECT_EQ(s.first, -1);
  EXPECT_EQ(s.last, -1);
  s.first = 4;
  s.last = 0;
  qoVectSE* t = s.clone();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->first, 4);
  EXPECT_EQ(t->last, 0);
  delete t;
}
