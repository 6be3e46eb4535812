#include "qocCurveShape.h"

#include <gtest/gtest.h>

#include "qocCurveTrace.h"
#include "qocDrawFontVect.h"
#include "qocLayoutOutline.h"
#include "qocLayoutTestChord.h"

namespace {

TEST(qocCurveShape, MeasureMovesTheBaseAwayFromTheNote) {
  struct Row {
    int direction, nearFlag, step, height;
    int baseY, above, below;
  };
  // Step 10, note at step 1 (y 10).
  const Row rows[] = {
      // Below, near: half a step under the note.
      {1, 1, 1, 8, 15, 0, 23},
      {1, 0, 1, 8, 30, 0, 38},
      // Above: the arch rises from the base.
      {-1, 0, 1, 8, -10, 18, 0},
      {-1, 1, 1, 8, 5, 3, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(&r - rows);
    qocCurveShape shape;
    shape.direction = r.direction;
    shape.nearFlag = r.nearFlag;
    shape.stepPosition = r.step;
    shape.height = r.height;
    qocCurveRequest request;
    request.step = 10;
    ASSERT_TRUE(shape.measureCurve(request));
    EXPECT_EQ(shape.baseY, r.baseY);
    EXPECT_EQ(request.above, r.above);
    EXPECT_EQ(request.below, r.below);
  }
}

TEST(qocCurveShape, PrepareEndsFollowsTheDirection) {
  qocLayoutTestChord chord;
  chord.direction = 1;
  chord.count = 2;
  qocCurveShape shape;
  shape.startEnd.mode = 0;
  shape.endEnd.mode = 0;
  shape.startEnd.chord = &chord;
  shape.endEnd.chord = &chord;
  shape.nearFlag = 1;
  shape.direction = 1;
  ASSERT_TRUE(shape.prepareEnds());
  EXPECT_EQ(shape.nearFlag, 0);
  // Stem down, below: only the end end (flag 1) is used.
  EXPECT_EQ(shape.startEnd.useFlag, 0);
  EXPECT_EQ(shape.endEnd.useFlag, 1);
  qocCurveRequest request;
  request.size = 4;
  shape.measureCurve(request);
  EXPECT_EQ(shape.startEnd.offset, 0);
  EXPECT_EQ(shape.endEnd.offset, 6);
}

TEST(qocCurveShape, TraceOutlineSplitsUpperAndLowerSegments) {
  qocDrawFontVect font;
  font.size = qocScaledSize(8, 8);
  for (int direction : {-1, 1}) {
    SCOPED_TRACE(direction);
    qocCurveShape shape;
    shape.direction = direction;
    shape.height = 12;
    shape.firstBar = 2;
    shape.lastBar = 3;
    qocLayoutOutline upper, lower;
    ASSERT_TRUE(shape.traceOutline(upper, lower, 100, 199, 50, font));
    // Six pieces each way: the upper edge left to right, the lower back.
    ASSERT_EQ(upper.count(), 6);
    ASSERT_EQ(lower.count(), 6);
    for (const qocLayoutOutline* outline : {&upper, &lower}) {
      for (int i = 0; i < outline->count(); ++i) {
        const qocLayoutOutlineSegment* s = outline->segment(i);
        EXPECT_LT(s->start.x, s->end.x);
        EXPECT_EQ(s->firstBar, 2);
        EXPECT_EQ(s->lastBar, 3);
      }
    }
    EXPECT_EQ(upper.segment(0)->start.x, 100);
    EXPECT_EQ(upper.segment(5)->end.x, 199);
    // The ends lie on y, the arch away from it on the tie's side.
    EXPECT_EQ(upper.segment(0)->start.y, 50);
    EXPECT_EQ(lower.segment(0)->end.y, 50);
    // Both edges meet at the ends; the arch is 12 high plus half a step.
    const int upperMiddle = upper.segment(2)->end.y;
    const int lowerMiddle = lower.segment(2)->start.y;
    EXPECT_LT(upperMiddle, lowerMiddle);
    if (direction == 1) {
      EXPECT_EQ(lowerMiddle, 50 + 16);
      EXPECT_EQ(upperMiddle, 50 + 12);
    } else {
      EXPECT_EQ(upperMiddle, 50 - 16);
      EXPECT_EQ(lowerMiddle, 50 - 12);
    }
  }
}

TEST(qocCurveTrace, HoldsItsPolylines) {
  qocCurveTrace trace;
  const qoPoint line[3] = {qoPoint(0, 1), qoPoint(2, 3), qoPoint(4, 5)};
  ASSERT_TRUE(trace.addPolyline(line, 3));
  ASSERT_TRUE(trace.addPolyline(line + 1, 2));
  ASSERT_EQ(trace.polylineCount(), 2);
  EXPECT_EQ(trace.pointCount(1), 2);
  EXPECT_EQ(trace.point(1, 1).y, 5);
  EXPECT_EQ(trace.point(0, 1).x, 2);
  trace.clear();
  EXPECT_EQ(trace.polylineCount(), 0);
}

}  // namespace
