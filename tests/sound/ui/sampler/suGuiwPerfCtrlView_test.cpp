#include "suGuiwPerfCtrlView.h"

#include <gtest/gtest.h>

#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "suGuiwControl.h"
#include "waveCurve.h"

namespace perfctrlviewtest {

using namespace sucontrols;

// A 440 x 235 view at (0, 0): the plot from (10, 10), 400 wide and 200
// high, so x runs 10 + 400 x and a level v lies at y 210 - 200 v. The
// curve's peakValue is y0, startValue y1, endValue y2.
class PerfCtrlViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    view.setOwner(&look);
    view.setId(1538);
    view.setBounds(0, 0, 440, 235);
    straight(curve, 2);
    view.background.push_back(&curve);
    view.setCurve(&curve);
  }
  // Source 1, xb 0.5, y0 0.8, y1 0.2, y2 0.4, straight segments.
  static void straight(waveCurve& c, int shape) {
    c.controller = 1;
    c.shape = shape;
    c.breakPoint = 0.5;
    c.peakValue = 0.8;
    c.startValue = 0.2;
    c.endValue = 0.4;
    c.curvature1 = 0.0;
    c.curvature2 = 0.0;
  }
  qoCtrlEvent* at(int kind, int x, int y) {
    pointAt(event, box, kind, x, y);
    return &event;
  }
  POINT handle(int number) {
    POINT p = {-1, -1};
    int x = 0, y = 0;
    if (view.handlePosition(number, &x, &y)) p = {x, y};
    return p;
  }
  // A press at (x, y), one move by (dx, dy) and the release there.
  void drag(int x, int y, int dx, int dy) {
    ASSERT_EQ(view.onMouseDown(at(qoCtrlEvent::kPress, x, y)), 1) << x << " " << y;
    EXPECT_EQ(view.onMouseMove(at(qoCtrlEvent::kMove, x + dx, y + dy)), 1);
    EXPECT_EQ(view.onMouseUp(at(qoCtrlEvent::kRelease, x + dx, y + dy)), 1);
  }
  COLORREF pixel(int x, int y) { return view.surface.getPixel(x, y) & 0xFFFFFF; }
  int countIn(int x0, int y0, int x1, int y1, COLORREF colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pixel(x, y) == colour;
    return n;
  }

  qoColorSet look;
  PostBox box;
  qoCtrlEvent event;
  waveCurve curve;
  suGuiwPerfCtrlView view;
};

TEST_F(PerfCtrlViewTest, PlacesEachShapesHandlesOnTheUnitSquare) {
  const qoRect plot = view.plotRect();
  EXPECT_EQ(plot.x, 10);
  EXPECT_EQ(plot.y, 10);
  EXPECT_EQ(plot.width, 400);
  EXPECT_EQ(plot.height, 200);
  // Straight segments: the bends stand on the curve at their segment's
  // middle (shape 1 at x 0.25 halfway from 0.8 to 0.2, and so on).
  struct Case {
    int shape, handle, x, y;
  } cases[] = {
      {1, 1, 10, 50},  {1, 2, 210, 170}, {1, 3, -1, -1},  {1, 4, 110, 110}, {1, 5, -1, -1},
      {2, 1, 10, 170}, {2, 2, 410, 130}, {2, 3, 210, 50}, {2, 4, 110, 110}, {2, 5, 310, 90},
      {3, 1, 210, 170}, {3, 2, 410, 50}, {3, 3, -1, -1},  {3, 4, 310, 110}, {3, 5, -1, -1},
  };
  for (const Case& c : cases) {
    straight(curve, c.shape);
    POINT p = handle(c.handle);
    EXPECT_EQ(p.x, c.x) << c.shape << " " << c.handle;
    EXPECT_EQ(p.y, c.y) << c.shape << " " << c.handle;
    if (c.x >= 0) {
      EXPECT_EQ(view.handleAt(c.x, c.y), c.handle) << c.shape << " " << c.handle;
    }
  }
  EXPECT_EQ(handle(0).x, -1);
  EXPECT_EQ(handle(6).x, -1);
}

TEST_F(PerfCtrlViewTest, ThePeakOfShapeTwoDraggedToTheRightEdgeSetsTheBreakToOne) {
  // xb 0.5: the peak handle sits at the middle of the plot's width, at y0.
  POINT peak = handle(suGuiwPerfCtrlView::kHandlePeak);
  EXPECT_EQ(peak.x, 10 + 400 / 2);
  EXPECT_EQ(peak.y, 210 - 160);
  ASSERT_EQ(view.onMouseDown(at(qoCtrlEvent::kPress, peak.x, peak.y)), 1);
  EXPECT_EQ(box.captures, 1);
  EXPECT_EQ(view.onMouseMove(at(qoCtrlEvent::kMove, 410, peak.y)), 1);
  EXPECT_DOUBLE_EQ(curve.breakPoint, 1.0);
  EXPECT_DOUBLE_EQ(curve.peakValue, 0.8);
  // Beyond the plot the curve holds both values to their ranges.
  EXPECT_EQ(view.onMouseMove(at(qoCtrlEvent::kMove, 600, -40)), 1);
  EXPECT_DOUBLE_EQ(curve.breakPoint, 1.0);
  EXPECT_DOUBLE_EQ(curve.peakValue, 1.0);
  EXPECT_EQ(view.onMouseUp(at(qoCtrlEvent::kRelease, 600, -40)), 1);
  EXPECT_EQ(box.releases, 1);
  EXPECT_FALSE(view.isBusy());
  // Every step reported as changing, the release once as changed.
  Posts posts = box.commands();
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0], Posts::value_type(1538, 14));
  EXPECT_EQ(posts[1], Posts::value_type(1538, 14));
  EXPECT_EQ(posts[2], Posts::value_type(1538, 15));
  EXPECT_DOUBLE_EQ(curve.startValue, 0.2);
  EXPECT_DOUBLE_EQ(curve.endValue, 0.4);
}

// Each point handle moved 40 right and 20 up (0.1 in both units) sets the
// fields its shape gives it and no others.
TEST_F(PerfCtrlViewTest, PointHandlesSetTheirShapesFields) {
  struct Case {
    int shape, handle;
    double xb, y0, y1, y2;
  } cases[] = {
      {1, 1, 0.5, 0.9, 0.2, 0.4}, {1, 2, 0.6, 0.8, 0.3, 0.4}, {2, 1, 0.5, 0.8, 0.3, 0.4},
      {2, 2, 0.5, 0.8, 0.2, 0.5}, {2, 3, 0.6, 0.9, 0.2, 0.4}, {3, 1, 0.6, 0.8, 0.3, 0.4},
      {3, 2, 0.5, 0.9, 0.2, 0.4},
  };
  for (const Case& c : cases) {
    straight(curve, c.shape);
    POINT p = handle(c.handle);
    // A press beside the centre: the handle keeps that offset.
    drag(p.x + 3, p.y - 2, 40, -20);
    EXPECT_NEAR(curve.breakPoint, c.xb, 1e-9) << c.shape << " " << c.handle;
    EXPECT_NEAR(curve.peakValue, c.y0, 1e-9) << c.shape << " " << c.handle;
    EXPECT_NEAR(curve.startValue, c.y1, 1e-9) << c.shape << " " << c.handle;
    EXPECT_NEAR(curve.endValue, c.y2, 1e-9) << c.shape << " " << c.handle;
    EXPECT_DOUBLE_EQ(curve.curvature1, 0.0);
    EXPECT_DOUBLE_EQ(curve.curvature2, 0.0);
  }
}

// A bend pulled 50 pixels up adds 0.5 to a falling segment's curvature and
// takes 0.5 from a rising one's, counted from its value at the press.
TEST_F(PerfCtrlViewTest, ABendPulledUpTurnsByHalfWithTheSenseOfItsSegment) {
  struct Case {
    int shape, handle;
    double y0, y1, y2, start, a, b;
  } cases[] = {
      {1, 4, 0.8, 0.2, 0.4, 0.0, 0.5, 0.0},   // y0 to y1 falling
      {1, 4, 0.2, 0.8, 0.4, 0.0, -0.5, 0.0},  // rising
      {2, 4, 0.8, 0.9, 0.4, 0.0, 0.5, 0.0},   // y1 to y0 falling
      {2, 4, 0.8, 0.2, 0.4, 0.0, -0.5, 0.0},  // rising
      {2, 5, 0.8, 0.2, 0.4, 0.0, 0.0, 0.5},   // y0 to y2 falling
      {2, 5, 0.3, 0.2, 0.4, 0.0, 0.0, -0.5},  // rising
      {3, 4, 0.2, 0.8, 0.4, 0.0, 0.5, 0.0},   // y1 to y0 falling
      {3, 4, 0.8, 0.2, 0.4, 0.0, -0.5, 0.0},  // rising
      {1, 4, 0.8, 0.2, 0.4, 0.3, 0.8, 0.0},   // from the value at the press
      {1, 4, 0.8, 0.2, 0.4, 0.7, 1.0, 0.0},   // held to 1
  };
  for (const Case& c : cases) {
    straight(curve, c.shape);
    curve.peakValue = c.y0;
    curve.startValue = c.y1;
    curve.endValue = c.y2;
    if (c.handle == 4) curve.curvature1 = c.start;
    if (c.handle == 5) curve.curvature2 = c.start;
    POINT p = handle(c.handle);
    drag(p.x, p.y, 0, -50);
    EXPECT_NEAR(curve.curvature1, c.a, 1e-9) << c.shape << " " << c.y0 << " " << c.y1;
    EXPECT_NEAR(curve.curvature2, c.b, 1e-9) << c.shape << " " << c.y0 << " " << c.y2;
    EXPECT_DOUBLE_EQ(curve.peakValue, c.y0);
    EXPECT_DOUBLE_EQ(curve.breakPoint, 0.5);
  }
}

// Within reach means a squared distance below 64.
TEST_F(PerfCtrlViewTest, APressSevenPixelsOffDragsNinePixelsOffDoesNot) {
  POINT start = handle(suGuiwPerfCtrlView::kHandleStart);
  struct Case {
    int dx, dy;
    bool takes;
  } cases[] = {{7, 0, true}, {0, -7, true}, {5, 5, true},    {9, 0, false},
               {0, 9, false}, {8, 0, false}, {6, 6, false}};
  for (const Case& c : cases) {
    int result = view.onMouseDown(at(qoCtrlEvent::kPress, start.x + c.dx, start.y + c.dy));
    EXPECT_EQ(result == 1, c.takes) << c.dx << " " << c.dy;
    EXPECT_EQ(view.isBusy(), c.takes) << c.dx << " " << c.dy;
    view.onMouseUp(at(qoCtrlEvent::kRelease, start.x + c.dx, start.y + c.dy));
    // A move hovers by the same reach.
    view.onMouseMove(at(qoCtrlEvent::kMove, start.x + c.dx, start.y + c.dy));
    EXPECT_EQ(view.hovered == suGuiwPerfCtrlView::kHandleStart, c.takes) << c.dx << " " << c.dy;
  }
  // Presses that missed post nothing; each drag one change at its release.
  int changed = 0;
  for (const auto& post : box.commands()) changed += post == Posts::value_type(1538, 15);
  EXPECT_EQ(changed, 3);
}

TEST_F(PerfCtrlViewTest, WithoutAnEditableCurveThePointerIsIgnored) {
  POINT start = handle(suGuiwPerfCtrlView::kHandleStart);
  // A curve without a source shows no handles and none can be taken.
  curve.controller = 0;
  EXPECT_EQ(view.onMouseDown(at(qoCtrlEvent::kPress, start.x, start.y)), 0);
  view.onMouseMove(at(qoCtrlEvent::kMove, start.x, start.y));
  EXPECT_EQ(view.hovered, 0);
  curve.controller = 1;
  view.setDisabled(true);
  EXPECT_EQ(view.onMouseDown(at(qoCtrlEvent::kPress, start.x, start.y)), 0);
  view.setDisabled(false);
  view.setCurve(nullptr);
  EXPECT_EQ(view.onMouseDown(at(qoCtrlEvent::kPress, start.x, start.y)), 0);
  EXPECT_EQ(view.onMouseMove(at(qoCtrlEvent::kMove, start.x, start.y)), 0);
  EXPECT_EQ(view.onMouseUp(at(qoCtrlEvent::kRelease, start.x, start.y)), 0);
  EXPECT_TRUE(box.commands().empty());
  EXPECT_DOUBLE_EQ(curve.startValue, 0.2);
  // Taking the curve away in the middle of a drag ends it without a report.
  view.setCurve(&curve);
  ASSERT_EQ(view.onMouseDown(at(qoCtrlEvent::kPress, start.x, start.y)), 1);
  view.setCurve(nullptr);
  EXPECT_FALSE(view.isBusy());
  EXPECT_EQ(view.onMouseUp(at(qoCtrlEvent::kRelease, start.x, start.y)), 0);
  EXPECT_TRUE(box.commands().empty());
}

// A view smaller than its margins has no plot: it draws its background and
// frame only, places no handle and takes no drag (no division by a plot
// size of 0).
TEST_F(PerfCtrlViewTest, AViewSmallerThanItsMarginsDrawsItsFrameOnlyAndTakesNoDrag) {
  const COLORREF back = suGuiwControl::colour(&view, qoColorSet::kSoundBackground);
  const COLORREF frame = suGuiwControl::colour(&view, qoColorSet::kSoundMark);
  struct Case {
    int w, h;
  } cases[] = {{40, 200}, {30, 200}, {300, 35}, {300, 20}, {0, 0}};
  for (const Case& c : cases) {
    view.setBounds(0, 0, c.w, c.h);
    const qoRect plot = view.plotRect();
    EXPECT_TRUE(plot.width == 0 || plot.height == 0) << c.w << " x " << c.h;
    EXPECT_GE(plot.width, 0);
    EXPECT_GE(plot.height, 0);
    EXPECT_EQ(handle(suGuiwPerfCtrlView::kHandleStart).x, -1);
    for (int x = 5; x <= 12; ++x) {
      EXPECT_EQ(view.onMouseDown(at(qoCtrlEvent::kPress, x, 10)), 0) << c.w << " x " << c.h;
    }
    if (c.w == 0) continue;
    int inside = 0, framed = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        bool edge = x == 0 || y == 0 || x == c.w - 1 || y == c.h - 1;
        if (edge) framed += pixel(x, y) == frame;
        else inside += pixel(x, y) != back;
      }
    EXPECT_EQ(inside, 0) << c.w << " x " << c.h;
    EXPECT_EQ(framed, 2 * (c.w + c.h) - 4) << c.w << " x " << c.h;
  }
  EXPECT_TRUE(box.commands().empty());
  EXPECT_DOUBLE_EQ(curve.startValue, 0.2);
}

// The drawing: background and frame, the plot, one pixel of the curve per
// column in its source's colour, handles as 9 x 9 squares and circles of
// radius 4, the hovered one lit.
TEST_F(PerfCtrlViewTest, DrawsTheCurvesAndHandlesInTheirSourcesColours) {
  const COLORREF back = suGuiwControl::colour(&view, qoColorSet::kSoundBackground);
  const COLORREF frame = suGuiwControl::colour(&view, qoColorSet::kSoundMark);
  const COLORREF plotFill = suGuiwControl::colour(&view, qoColorSet::kSoundDarkShade);
  // Shape 1 from y0 1 at x 0 straight to y1 0 at xb 1: y = 10 + column / 2.
  curve.shape = 1;
  curve.breakPoint = 1.0;
  curve.peakValue = 1.0;
  curve.startValue = 0.0;
  // Shape 3, accent, flat at 0.25 (y 160) behind it.
  waveCurve other;
  other.controller = 2;
  other.shape = 3;
  other.breakPoint = 0.0;
  other.peakValue = 0.25;
  other.startValue = 0.25;
  view.background.push_back(&other);
  view.setCurve(&curve);
  const COLORREF mine = view.handleColour(1, false);
  const COLORREF lit = view.handleColour(1, true);
  const COLORREF accent = view.handleColour(2, false);
  ASSERT_NE(mine, lit);
  ASSERT_NE(mine, accent);
  for (COLORREF c : {mine, lit, accent}) {
    EXPECT_NE(c, back);
    EXPECT_NE(c, plotFill);
  }
  EXPECT_EQ(pixel(0, 0), frame);
  EXPECT_EQ(pixel(439, 234), frame);
  EXPECT_EQ(pixel(4, 100), back);
  EXPECT_EQ(pixel(300, 30), plotFill);
  for (int column : {60, 100, 150, 240, 280, 380}) {
    EXPECT_EQ(pixel(10 + column, 10 + column / 2), mine) << column;
    EXPECT_EQ(pixel(10 + column, 10 + column / 2 + 3), plotFill) << column;
  }
  for (int x : {120, 250, 330}) EXPECT_EQ(pixel(x, 160), accent) << x;
  // Handle 1 at (10, 10), handle 2 at (410, 210): squares 6..14.
  EXPECT_EQ(countIn(6, 6, 15, 15, mine), 81);
  EXPECT_EQ(pixel(413, 207), mine);
  EXPECT_EQ(pixel(17, 6), back);
  // The bend at (210, 110): a round mark, its corners left out.
  for (POINT p : {POINT{212, 108}, POINT{208, 108}, POINT{212, 112}, POINT{208, 112}})
    EXPECT_EQ(pixel(p.x, p.y), mine) << p.x << " " << p.y;
  EXPECT_NE(pixel(214, 106), mine);
  EXPECT_NE(pixel(206, 114), mine);
  // Hovered, handle 1 is drawn lit; away from it, plain again.
  view.onMouseMove(at(qoCtrlEvent::kMove, 12, 12));
  EXPECT_EQ(view.hovered, 1);
  EXPECT_EQ(countIn(6, 6, 15, 15, lit), 81);
  EXPECT_EQ(pixel(413, 207), mine);
  view.onMouseMove(at(qoCtrlEvent::kMove, 200, 200));
  EXPECT_EQ(countIn(6, 6, 15, 15, mine), 81);
  // A source of 0 is drawn without handles.
  curve.controller = 0;
  view.paint();
  EXPECT_EQ(countIn(6, 6, 15, 15, mine), 0);
  EXPECT_EQ(countIn(405, 205, 415, 215, mine), 0);
}

// Each source has its own pair of shades; the style flag picks the second
// set, and on a light panel the shades are darker than on a dark one.
TEST_F(PerfCtrlViewTest, ShadesFollowTheSourceTheStyleAndTheBackground) {
  std::vector<COLORREF> first;
  for (int type = 0; type <= 4; ++type) {
    first.push_back(view.handleColour(type, false));
    EXPECT_NE(view.handleColour(type, false), view.handleColour(type, true)) << type;
    for (int other = 0; other < type; ++other)
      EXPECT_NE(first[type], first[other]) << type << " " << other;
  }
  EXPECT_EQ(view.handleColour(7, false), first[0]);
  view.colourStyle = true;
  view.setCurve(&curve);
  for (int type = 1; type <= 4; ++type) EXPECT_NE(view.handleColour(type, false), first[type]);
  view.colourStyle = false;
  qoColorSet light;
  light.useLightScheme();
  view.setOwner(&light);
  view.setCurve(&curve);
  auto sum = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  for (int type = 1; type <= 4; ++type)
    EXPECT_LT(sum(view.handleColour(type, false)), sum(first[type])) << type;
  // The plot and the curve are drawn in the light set's colours.
  EXPECT_EQ(pixel(300, 30), suGuiwControl::colour(&view, qoColorSet::kSoundDarkShade));
}

// The source caption under the plot; the scale at the plot's corners; the
// curve's own caption 6 pixels above it, below it where it would leave the
// plot.
TEST_F(PerfCtrlViewTest, WritesTheSourceTheScaleAndEachCurvesCaption) {
  const COLORREF text = suGuiwControl::colour(&view, qoColorSet::kSoundLabelText);
  const COLORREF mine = view.handleColour(1, false);
  curve.shape = 3;
  curve.breakPoint = 0.0;
  curve.peakValue = 0.5;
  curve.startValue = 0.5;
  view.paint();
  // Scale labels: under both ends, and in the right margin.
  EXPECT_GT(countIn(0, 212, 30, 235, text), 0);
  EXPECT_GT(countIn(395, 212, 430, 235, text), 0);
  EXPECT_GT(countIn(411, 0, 440, 20, text), 0);
  EXPECT_GT(countIn(411, 195, 440, 212, text), 0);
  // "ﾍﾞﾛｼﾃｨ / ｴｸｽﾌﾟﾚｯｼｮﾝ" centred under the plot.
  EXPECT_GT(countIn(150, 212, 270, 235, text), 0);
  // Flat at 0.5 (y 110): the caption ends at the right, above the line.
  EXPECT_GT(countIn(330, 85, 410, 104, mine), 0);
  EXPECT_EQ(countIn(330, 111, 400, 140, mine), 0);
  // At the top of the plot there is no room above: it goes below.
  curve.peakValue = 1.0;
  curve.startValue = 1.0;
  view.paint();
  EXPECT_GT(countIn(330, 16, 410, 40, mine), 0);
  // Without a source neither caption is written.
  curve.controller = 0;
  view.paint();
  EXPECT_EQ(countIn(150, 212, 270, 235, text), 0);
  EXPECT_EQ(countIn(330, 16, 410, 40, view.handleColour(0, false)), 0);
  // Without a curve: the scale only, no curves.
  curve.controller = 1;
  view.setCurve(nullptr);
  EXPECT_GT(countIn(0, 212, 30, 235, text), 0);
  EXPECT_EQ(countIn(150, 212, 270, 235, text), 0);
  EXPECT_EQ(countIn(11, 11, 410, 210, mine), 0);
}

}  // namespace perfctrlviewtest
