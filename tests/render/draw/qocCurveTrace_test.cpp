#include "qocCurveTrace.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "qocDrawFontVect.h"

namespace {

// A tie arch traced by the print font: one closed polyline, the upper edge
// running right and the lower edge back, inside its box.
TEST(qocCurveTrace, TieArchesUpAndDown) {
  qocDrawFontVect font;
  font.size = qocScaledSize(8, 8);
  for (int kind : {5, 6}) {
    SCOPED_TRACE(kind);
    qocCurveTrace trace;
    ASSERT_TRUE(font.traceCurve(trace, 101, 20, kind, 4));
    ASSERT_EQ(trace.polylineCount(), 1);
    ASSERT_EQ(trace.pointCount(0), 10);
    EXPECT_EQ(trace.boxBottom, 24);
    EXPECT_EQ(trace.originY, 24);
    const int ends = kind == 5 ? 24 : 0;
    EXPECT_EQ(trace.point(0, 0).x, 0);
    EXPECT_EQ(trace.point(0, 0).y, ends);
    EXPECT_EQ(trace.point(0, 4).x, 100);
    EXPECT_EQ(trace.point(0, 4).y, ends);
    EXPECT_EQ(trace.point(0, 9).x, 0);
    for (int k = 1; k < 5; ++k) EXPECT_GT(trace.point(0, k).x, trace.point(0, k - 1).x);
    for (int k = 6; k < 10; ++k) EXPECT_LT(trace.point(0, k).x, trace.point(0, k - 1).x);
    for (int k = 0; k < 10; ++k) {
      EXPECT_GE(trace.point(0, k).y, 0);
      EXPECT_LE(trace.point(0, k).y, 24);
    }
    // About half a step thick in the middle (the curve points truncate).
    EXPECT_NEAR(std::abs(trace.point(0, 7).y - trace.point(0, 2).y), 4, 1);
  }
  // A width below 1 still traces one point wide; steps below 1 one piece.
  qocCurveTrace thin;
  ASSERT_TRUE(font.traceCurve(thin, 0, 5, 5, 0));
  EXPECT_EQ(thin.pointCount(0), 4);
}

}  // namespace
