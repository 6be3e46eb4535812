// The rise-and-fall preview: guide lines, segment ends in proportion to
// the lengths, the two curves and the degenerate cases.
#include "qoItemRiseFall.h"

#include <gtest/gtest.h>

#include "qoCurve.h"
#include "qoItemTestUtil.h"

using itemtest::CallLog;
using itemtest::format;

namespace {

// The lines of a curve from x0 over span pixels in a box whose base line is
// 55 and whose height is 50, computed point by point.
std::vector<std::string> curveLines(int x0, int span, double a, double b, double curv) {
  std::vector<std::string> lines;
  int lastY = 0;
  for (int i = 0; i < span; ++i) {
    int y = (int)(55 - curveUnit(a, b, curv, (double)i / (span - 1)) * 50);
    if (i > 0) lines.push_back(format("line %d %d %d %d 0x6432FF", x0 + i - 1, lastY, x0 + i, y));
    lastY = y;
  }
  return lines;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

TEST(qoItemRiseFall, Defaults) {
  qoItemRiseFall shape;
  EXPECT_EQ(13, shape.kind);
  EXPECT_EQ(0, shape.riseOn);
  EXPECT_EQ(0, shape.fallOn);
  EXPECT_EQ(20, shape.endInset);
  EXPECT_EQ(5, shape.margin);
  EXPECT_EQ(50, shape.size.height);
}

TEST(qoItemRiseFall, WithoutSegmentsOnlyTheFrameAndBaseLine) {
  CallLog d(300, 100);
  qoItemRiseFall shape;
  EXPECT_TRUE(shape.drawShape(d, 0, 0, 250, 60));
  std::vector<std::string> expected = {"fillBox 0 0 250 60 0xFFFFFF 0", "sunkenBorder 0 0 250 60",
                                       "line 5 55 244 55 0xB4B4B4"};
  EXPECT_EQ(expected, d.log);

  d.log.clear();
  shape.disabled = true;
  EXPECT_TRUE(shape.drawShape(d, 0, 0, 250, 60));
  expected.erase(expected.begin());
  EXPECT_EQ(expected, d.log);
}

// Lead-ins of 10 and lengths of 40 share 200 pixels from x = 25: the ends
// lie at 45, 125, 145 and 225.
TEST(qoItemRiseFall, RiseAndFallInProportion) {
  CallLog d(300, 100);
  qoItemRiseFall shape;
  shape.riseOn = 1;
  shape.riseLeadIn = 10;
  shape.riseLength = 40;
  shape.riseCurvature = 0.5;
  shape.fallOn = 1;
  shape.fallLeadIn = 10;
  shape.fallLength = 40;
  shape.fallCurvature = 0.5;
  EXPECT_TRUE(shape.drawShape(d, 0, 0, 250, 60));

  std::vector<std::string> expected = {
      "fillBox 0 0 250 60 0xFFFFFF 0", "sunkenBorder 0 0 250 60", "line 5 55 244 55 0xB4B4B4",
      "dashedLine 25 5 25 55 0xB4B4B4 2 2",
      // Rise: flat along the base line, then the curve up to the top.
      "line 5 55 45 55 0x6432FF", "dashedLine 45 5 45 55 0xB4B4B4 2 2"};
  append(expected, curveLines(45, 80, 0, 1, 0.5));
  // Fall: flat along the top, then the curve down, bent the other way.
  append(expected, {"dashedLine 125 5 125 55 0xB4B4B4 2 2", "line 125 5 145 5 0x6432FF",
                    "dashedLine 145 5 145 55 0xB4B4B4 2 2"});
  append(expected, curveLines(145, 80, 1, 0, -0.5));
  append(expected, {"dashedLine 225 5 225 55 0xB4B4B4 2 2", "line 225 55 245 55 0x6432FF"});
  EXPECT_EQ(expected, d.log);
}

TEST(qoItemRiseFall, RiseAloneEndsAtTheTop) {
  CallLog d(300, 100);
  qoItemRiseFall shape;
  shape.requestedPos.set(40, 30);
  shape.requestedSize.set(250, 60);
  shape.applyRect();
  shape.riseOn = 1;
  shape.riseLeadIn = 20;
  shape.riseLength = 80;
  EXPECT_TRUE(shape.draw(d, 40, 30));
  std::vector<std::string> lines = d.calls("line 5 55 65 55");
  EXPECT_EQ(1u, lines.size());
  EXPECT_EQ("dashedLine 225 5 225 55 0xB4B4B4 2 2", d.log[d.log.size() - 2]);
  EXPECT_EQ("line 225 5 245 5 0x6432FF", d.log.back());
}

// Segments that are on but have no length put every end on the first mark
// instead of dividing by zero.
TEST(qoItemRiseFall, SegmentsWithoutLength) {
  CallLog d(300, 100);
  qoItemRiseFall shape;
  shape.riseOn = 1;
  shape.fallOn = 1;
  EXPECT_TRUE(shape.drawShape(d, 0, 0, 250, 60));
  std::vector<std::string> tail = {"dashedLine 25 5 25 55 0xB4B4B4 2 2",
                                   "line 25 55 45 55 0x6432FF"};
  ASSERT_GE(d.log.size(), 2u);
  EXPECT_EQ(tail, std::vector<std::string>(d.log.end() - 2, d.log.end()));
  for (const std::string& call : d.calls("dashedLine"))
    EXPECT_EQ("dashedLine 25 5 25 55 0xB4B4B4 2 2", call);
}

}  // namespace
