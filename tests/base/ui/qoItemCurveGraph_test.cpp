// The curve graph item: which part a press takes, the levels and the
// curvature a drag sets, the codes it reports and its drawing by the skin.
#include "qoItemCurveGraph.h"

#include <gtest/gtest.h>

#include "qoFrameTestUtil.h"
#include "qoItemTestUtil.h"

using frametest::SkinScope;
using itemtest::CallLog;
using itemtest::ChangeGroup;
using itemtest::EditFrame;
using itemtest::format;
using itemtest::place;

namespace {

// A graph of 90 x 44: thirds of 30 pixels, levels over 40 pixels.
class qoItemCurveGraphTest : public ::testing::Test {
protected:
  void SetUp() override {
    graph.id = 12;
    place(graph, group, frame, 0, 0, 90, 44);
  }
  EditFrame frame;
  ChangeGroup group;
  qoItemCurveGraph graph;
};

TEST(qoItemCurveGraph, Defaults) {
  qoItemCurveGraph graph;
  EXPECT_EQ(12, graph.kind);
  EXPECT_EQ(0, graph.startLevel);
  EXPECT_EQ(0, graph.endLevel);
  EXPECT_EQ(0, graph.curvature);
  EXPECT_EQ(-100, graph.minimum);
  EXPECT_EQ(100, graph.maximum);
  EXPECT_EQ(0, graph.marker);
}

// Part 1 is the start level, 2 the end level and 3 the curvature. The middle third includes both
// of its edges, so x = 60 still takes the curvature and 61 is the first pixel of the end level.
TEST_F(qoItemCurveGraphTest, PressPicksThePartByThird) {
  graph.startLevel = 11;
  graph.endLevel = 22;
  graph.curvature = 33;
  struct Case {
    int x, part, startValue;
  } cases[] = {{0, 1, 11}, {29, 1, 11}, {30, 3, 33}, {45, 3, 33},
               {60, 3, 33}, {61, 2, 22}, {89, 2, 22}};
  for (const Case& c : cases) {
    EXPECT_TRUE(graph.dispatchPointer(2, c.x, 17, 1, 0));
    EXPECT_EQ(c.part, graph.draggedPart) << c.x;
    EXPECT_EQ(c.startValue, graph.dragStartValue) << c.x;
    EXPECT_EQ(17, graph.dragStartY);
    EXPECT_TRUE(frame.captured);
    // Each case must release, since a press is refused while the frame is captured.
    EXPECT_TRUE(graph.dispatchPointer(4, c.x, 17, 1, 0));
    EXPECT_FALSE(frame.captured);
  }
}

// A level is set from the pointer's height itself, not from the distance dragged. With 2 pixels of
// border, y 2 to 42 covers 100 down to -100, which is 5 per pixel: y = 13 gives 100 - 11 * 5 = 45.
// Beyond the border the level stays at the end of the range.
TEST_F(qoItemCurveGraphTest, LevelsFollowTheHeightOfThePointer) {
  struct Case {
    int y, level;
  } cases[] = {{2, 100}, {22, 0}, {42, -100}, {12, 50}, {13, 45},
               {0, 100}, {-30, 100}, {43, -100}, {100, -100}};
  for (int x : {5, 80}) {
    ASSERT_TRUE(graph.onClick(x, 20, 1, 0));
    for (const Case& c : cases) {
      EXPECT_TRUE(graph.onMove(x, c.y));
      EXPECT_EQ(c.level, x < 30 ? graph.startLevel : graph.endLevel) << x << " " << c.y;
    }
    graph.onRelease(x, 0, 1, 0);
  }
  EXPECT_EQ(0, graph.curvature);
}

// The curvature moves by one per pixel from its value at the press, upwards adding: y = 10 gives
// 40 + (20 - 10) = 50. The distance is taken from the press and not from the last move, so after
// being held at -100 the drag still returns to 35 at y = 25.
TEST_F(qoItemCurveGraphTest, MiddleDragSetsTheCurvature) {
  graph.curvature = 40;
  ASSERT_TRUE(graph.onClick(45, 20, 1, 0));
  struct Case {
    int y, curvature;
  } cases[] = {{20, 40}, {10, 50}, {30, 30}, {-100, 100}, {200, -100}, {25, 35}};
  for (const Case& c : cases) {
    EXPECT_TRUE(graph.onMove(45, c.y));
    EXPECT_EQ(c.curvature, graph.curvature) << c.y;
  }
  EXPECT_TRUE(graph.onRelease(45, 25, 1, 0));
  EXPECT_EQ(0, graph.startLevel);
  EXPECT_EQ(0, graph.endLevel);
  // Six moves and the release make seven notices. The first move left the value at 40 and is
  // reported all the same, while the press reports nothing.
  ASSERT_EQ(7u, group.changes.size());
  EXPECT_EQ("12 2 0", group.changes[0]);
  EXPECT_EQ("12 3 0", group.changes[6]);
}

TEST_F(qoItemCurveGraphTest, RefusedAndIdleEvents) {
  EXPECT_FALSE(graph.onMove(5, 2));
  EXPECT_FALSE(graph.onRelease(5, 2, 1, 0));
  graph.disabled = true;
  EXPECT_FALSE(graph.onClick(5, 2, 1, 0));
  graph.disabled = false;
  frame.captured = true;
  EXPECT_FALSE(graph.onClick(5, 2, 1, 0));
  EXPECT_EQ(0, graph.startLevel);
  EXPECT_TRUE(group.changes.empty());
}

// A graph too low for its border still maps without dividing by zero.
TEST_F(qoItemCurveGraphTest, FlatGraphKeepsToTheRange) {
  place(graph, group, frame, 0, 0, 90, 4);
  ASSERT_TRUE(graph.onClick(5, 0, 1, 0));
  // The height of 4 less the two borders leaves no pixels to map over, so a pointer above the
  // middle gives the maximum and one below it the minimum.
  EXPECT_TRUE(graph.onMove(5, 1));
  EXPECT_EQ(100, graph.startLevel);
  EXPECT_TRUE(graph.onMove(5, 3));
  EXPECT_EQ(-100, graph.startLevel);
}

TEST(qoItemCurveGraph, SkinDrawsTheCurveWithTheMarker) {
  SkinScope skin;
  CallLog d(200, 100);
  qoItemCurveGraph graph;
  graph.requestedPos.set(20, 30);
  graph.requestedSize.set(64, 44);
  graph.applyRect();
  graph.startLevel = -100;
  graph.endLevel = 100;
  graph.marker = 50;
  EXPECT_TRUE(graph.draw(d, 10, 20));
  // Box (10, 10, 64, 44): baseline 51, 40 pixels for the range.
  EXPECT_EQ("fillBox 12 12 60 40 0xF0F0F0 0", d.log[0]);
  std::vector<std::string> lines = d.calls("line");
  // One vertical line for each of the 60 inner columns, from the baseline up to the curve: no
  // height at level -100 and the full 40 pixels at level 100.
  ASSERT_EQ(60u, lines.size());
  EXPECT_EQ("line 12 51 12 51 0x646464", lines[0]);
  EXPECT_EQ("line 71 51 71 11 0x646464", lines[59]);
  // The marker lies at 51 - 40 * (50 + 100) / 200 = 21.
  EXPECT_TRUE(!d.calls("fillBox 12 21 60 1 0x646464 2").empty());
  EXPECT_EQ("sunkenBorderColours 10 10 64 44 0xF0F0F0 0xFFFFFF 0xA0A0A0", d.log.back());

  d.log.clear();
  graph.disabled = true;
  EXPECT_TRUE(graph.draw(d, 10, 20));
  EXPECT_EQ("line 12 51 12 51 0xDCDCDC", d.calls("line")[0]);
}

}  // namespace
