#include "suGuiwKeyCurveGraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "suGuiwControl.h"
#include "suKeyCurve.h"

namespace keycurvegraphtest {

using namespace sucontrols;

// A 197 x 134 graph at (0, 0): plot from x 10, 127 wide (key k at x 10 + k),
// from y 10, 100 high (centre y 60, one unit 50 pixels).
class KeyCurveGraphTest : public ::testing::Test {
protected:
  void SetUp() override {
    graph.attach(&look);
    graph.setId(1638);
    graph.setBounds(0, 0, 197, 134);
    graph.setCurve(&curve);
  }
  qoCtrlEvent* at(int kind, int x, int y) {
    pointAt(event, box, kind, x, y);
    return &event;
  }
  // A press at (x, y), one move to (toX, toY) and the release there.
  void drag(int x, int y, int toX, int toY) {
    ASSERT_EQ(graph.onMouseDown(at(qoCtrlEvent::kPress, x, y)), 1) << x << " " << y;
    EXPECT_EQ(graph.onMouseMove(at(qoCtrlEvent::kMove, toX, toY)), 1);
    EXPECT_EQ(graph.onMouseUp(at(qoCtrlEvent::kRelease, toX, toY)), 1);
  }

  qoColorSet look;
  PostBox box;
  qoCtrlEvent event;
  suKeyGainCurve curve;
  suGuiwKeyCurveGraph graph;
};

TEST_F(KeyCurveGraphTest, MapsKeysAndValuesAndPlacesTheHandles) {
  EXPECT_EQ(graph.keyToX(0), 10);
  EXPECT_EQ(graph.keyToX(127), 137);
  EXPECT_EQ(graph.valueToY(1.0), 10);
  EXPECT_EQ(graph.valueToY(0.0), 60);
  EXPECT_EQ(graph.valueToY(-1.0), 110);
  curve.setLowDepth(0.5);
  curve.setHighDepth(-1.0);
  struct Case {
    int handle, x, y;
  } cases[] = {{1, 79, 60}, {2, 10, 35}, {3, 137, 110}};
  for (const Case& c : cases) {
    int x = 0, y = 0;
    ASSERT_TRUE(graph.handlePosition(c.handle, &x, &y)) << c.handle;
    EXPECT_EQ(x, c.x) << c.handle;
    EXPECT_EQ(y, c.y) << c.handle;
    EXPECT_EQ(graph.handleAt(c.x + 3, c.y - 3), c.handle) << c.handle;
  }
  // Bends halfway between the ends and the break line, on the curve.
  int x = 0, y = 0;
  ASSERT_TRUE(graph.handlePosition(4, &x, &y));
  EXPECT_EQ(x, 44);
  EXPECT_EQ(y, graph.valueToY(curve.position(34)));
  ASSERT_TRUE(graph.handlePosition(5, &x, &y));
  EXPECT_EQ(x, 108);
  EXPECT_EQ(y, graph.valueToY(curve.position(98)));
  // A break key of 0 puts the low bend on the left edge.
  curve.setCentreNote(0);
  ASSERT_TRUE(graph.handlePosition(4, &x, &y));
  EXPECT_EQ(x, 10);
  EXPECT_FALSE(graph.handlePosition(0, &x, &y));
  EXPECT_FALSE(graph.handlePosition(6, &x, &y));
  // The break line is hit along its whole height, not above the plot.
  curve.setCentreNote(69);
  EXPECT_EQ(graph.handleAt(85, 100), 1);
  EXPECT_EQ(graph.handleAt(79, 5), 0);
  EXPECT_EQ(graph.handleAt(60, 90), 0);
}

// Each handle dragged from its centre: the field it drives, a 14 for the
// move and one 15 at the release.
TEST_F(KeyCurveGraphTest, DraggingEachHandleSetsItsFieldAndPostsFourteenThenFifteen) {
  struct Case {
    const char* name;
    int x, y, toX, toY;
    double lowDepth, highDepth;  // before the drag
    int centre;
    double lowLevel, highLevel, lowBend, highBend;  // after it
  } cases[] = {
      {"break to the left edge", 79, 60, 10, 60, 0, 0, 0, 0, 0, 0, 0},
      {"break to the right edge", 79, 60, 137, 90, 0, 0, 127, 0, 0, 0, 0},
      {"break past the right edge", 79, 60, 190, 60, 0, 0, 127, 0, 0, 0, 0},
      {"break to key 30", 79, 30, 40, 30, 0, 0, 30, 0, 0, 0, 0},
      {"low level to the top", 10, 60, 10, 10, 0, 0, 69, 1, 0, 0, 0},
      {"low level to the bottom", 10, 60, 12, 110, 0, 0, 69, -1, 0, 0, 0},
      {"low level past the bottom", 10, 60, 10, 130, 0, 0, 69, -1, 0, 0, 0},
      {"high level to the top", 137, 60, 137, 10, 0, 0, 69, 0, 1, 0, 0},
      {"high level back to the centre", 137, 35, 137, 60, 0, 0.5, 69, 0, 0, 0, 0},
      {"low bend down, rising side", 44, 60, 44, 110, 0, 0, 69, 0, 0, -0.5, 0},
      {"high bend down, falling side", 108, 60, 108, 90, 0, 0, 69, 0, 0, 0, -0.3},
  };
  for (const Case& c : cases) {
    curve.init();
    curve.setLowDepth(c.lowDepth);
    curve.setHighDepth(c.highDepth);
    box.commands();
    drag(c.x, c.y, c.toX, c.toY);
    EXPECT_EQ(curve.centreNote, c.centre) << c.name;
    EXPECT_DOUBLE_EQ(curve.lowDepth, c.lowLevel) << c.name;
    EXPECT_DOUBLE_EQ(curve.highDepth, c.highLevel) << c.name;
    EXPECT_NEAR(curve.lowBend, c.lowBend, 1e-12) << c.name;
    EXPECT_NEAR(curve.highBend, c.highBend, 1e-12) << c.name;
    EXPECT_EQ(box.commands(), (Posts{{1638, 14}, {1638, 15}})) << c.name;
    EXPECT_FALSE(graph.isBusy());
  }
}

TEST_F(KeyCurveGraphTest, BendsTurnTheOtherWayWhenTheirSideBendsTheOtherWay) {
  // The low side falls from +1 ... the drag reverses for a negative depth.
  curve.setLowDepth(-0.5);
  int x = 0, y = 0;
  ASSERT_TRUE(graph.handlePosition(4, &x, &y));
  drag(x, y, x, y + 20);
  EXPECT_NEAR(curve.lowBend, 0.2, 1e-12);
  curve.init();
  curve.setHighDepth(0.5);
  curve.setHighBend(0.1);
  ASSERT_TRUE(graph.handlePosition(5, &x, &y));
  drag(x, y, x, y - 40);
  EXPECT_NEAR(curve.highBend, -0.3, 1e-12);
}

TEST_F(KeyCurveGraphTest, WithoutACurveOrOffTheHandlesNothingReacts) {
  EXPECT_EQ(graph.onMouseDown(at(qoCtrlEvent::kPress, 60, 90)), 0);
  EXPECT_EQ(graph.onMouseUp(at(qoCtrlEvent::kRelease, 60, 90)), 0);
  graph.setCurve(nullptr);
  EXPECT_EQ(graph.onMouseDown(at(qoCtrlEvent::kPress, 10, 60)), 0);
  EXPECT_EQ(graph.handleAt(10, 60), 0);
  EXPECT_EQ(graph.onMouseMove(at(qoCtrlEvent::kMove, 10, 20)), 0);
  EXPECT_EQ(graph.onMouseUp(at(qoCtrlEvent::kRelease, 10, 20)), 0);
  EXPECT_TRUE(box.commands().empty());
  // A curve taken away in the middle of a drag ends it without a report.
  graph.setCurve(&curve);
  ASSERT_EQ(graph.onMouseDown(at(qoCtrlEvent::kPress, 10, 60)), 1);
  graph.setCurve(nullptr);
  EXPECT_FALSE(graph.isBusy());
  EXPECT_EQ(graph.onMouseUp(at(qoCtrlEvent::kRelease, 10, 20)), 0);
  EXPECT_TRUE(box.commands().empty());
  // Hovering marks the handle under the pointer.
  graph.setCurve(&curve);
  graph.onMouseMove(at(qoCtrlEvent::kMove, 137, 62));
  EXPECT_EQ(graph.hovered, 3);
}

// A surface that records the drawing calls the graph makes.
class DrawRecord : public qoBitmap {
public:
  bool fillBox(int x, int y, int w, int h, COLORREF c, int mode) override {
    calls.push_back(strFormat("fill %d %d %d %d", x, y, w, h).text());
    return qoBitmap::fillBox(x, y, w, h, c, mode);
  }
  bool rectangle(int x, int y, int w, int h, COLORREF c) override {
    calls.push_back(strFormat("frame %d %d %d %d", x, y, w, h).text());
    return qoBitmap::rectangle(x, y, w, h, c);
  }
  bool line(int x1, int y1, int x2, int y2, COLORREF c) override {
    calls.push_back("line");
    return qoBitmap::line(x1, y1, x2, y2, c);
  }
  bool textOut(int x, int y, qoStr text, COLORREF c) override {
    calls.push_back(std::string("text ") + text.text());
    return qoBitmap::textOut(x, y, text, c);
  }
  bool textAnchored(int x, int y, qoStr text, COLORREF c, int h, int v) override {
    calls.push_back(std::string("text ") + text.text());
    return qoBitmap::textAnchored(x, y, text, c, h, v);
  }
  bool fillCircle(int x, int y, int r, COLORREF c) override {
    calls.push_back("circle");
    return qoBitmap::fillCircle(x, y, r, c);
  }
  std::vector<std::string> calls;
};

// Without a curve, and with a plot under 1 pixel wide or 2 high, the graph
// draws the plot's fill and frame and nothing else.
TEST_F(KeyCurveGraphTest, WithoutACurveOrAPlotOnlyTheFrameIsDrawn) {
  struct Case {
    const char* name;
    int w, h;
    bool withCurve;
    std::vector<std::string> calls;
  } cases[] = {
      {"no curve", 197, 134, false, {"fill 10 10 127 100", "frame 10 10 127 100"}},
      {"plot 0 wide", 70, 134, true, {"fill 10 10 0 100", "frame 10 10 0 100"}},
      {"plot 1 high", 197, 35, true, {"fill 10 10 127 1", "frame 10 10 127 1"}},
      {"smaller than the margins", 5, 5, true, {"fill 10 10 0 0", "frame 10 10 0 0"}},
  };
  for (const Case& c : cases) {
    graph.setBounds(0, 0, c.w, c.h);
    graph.setCurve(c.withCurve ? &curve : nullptr);
    DrawRecord surface;
    clearSurface(surface, 200, 140, Rgb{255, 255, 255});
    ASSERT_TRUE(graph.draw(&surface, 0, 0)) << c.name;
    EXPECT_EQ(surface.calls, c.calls) << c.name;
  }
  // A plot 1 wide and 2 high is a plot: the curve, handles and texts follow.
  graph.setBounds(0, 0, 71, 36);
  graph.setCurve(&curve);
  DrawRecord surface;
  clearSurface(surface, 200, 140, Rgb{255, 255, 255});
  ASSERT_TRUE(graph.draw(&surface, 0, 0));
  EXPECT_GT(surface.calls.size(), 100u);
}

// A graph whose plot has no size takes no drag: no handle is hit, the press
// is left to the others and the curve keeps its values.
TEST_F(KeyCurveGraphTest, AGraphWithoutAPlotTakesNoDrag) {
  struct Case {
    int w, h;
  } cases[] = {{50, 20}, {70, 134}, {197, 35}, {5, 5}};
  for (const Case& c : cases) {
    graph.setBounds(0, 0, c.w, c.h);
    for (int handle = 1; handle <= 5; ++handle) {
      int x = 0, y = 0;
      ASSERT_TRUE(graph.handlePosition(handle, &x, &y));
      EXPECT_EQ(graph.handleAt(x, y), 0) << c.w << "x" << c.h << " handle " << handle;
      EXPECT_EQ(graph.onMouseDown(at(qoCtrlEvent::kPress, x, y)), 0) << c.w << "x" << c.h;
      graph.onMouseMove(at(qoCtrlEvent::kMove, x + 40, y - 30));
      EXPECT_EQ(graph.onMouseUp(at(qoCtrlEvent::kRelease, x + 40, y - 30)), 0);
    }
    EXPECT_FALSE(graph.isBusy());
    EXPECT_EQ(curve.centreNote, 69);
    EXPECT_DOUBLE_EQ(curve.lowDepth, 0.0);
    EXPECT_DOUBLE_EQ(curve.highDepth, 0.0);
    EXPECT_TRUE(box.commands().empty()) << c.w << "x" << c.h;
  }
  // Shrunk in the middle of a drag: the moves leave the curve alone and
  // the release still ends the drag with its 15.
  graph.setBounds(0, 0, 197, 134);
  ASSERT_EQ(graph.onMouseDown(at(qoCtrlEvent::kPress, 10, 60)), 1);
  graph.setBounds(0, 0, 5, 5);
  EXPECT_EQ(graph.onMouseMove(at(qoCtrlEvent::kMove, 10, 10)), 1);
  EXPECT_DOUBLE_EQ(curve.lowDepth, 0.0);
  EXPECT_EQ(graph.onMouseUp(at(qoCtrlEvent::kRelease, 10, 10)), 1);
  EXPECT_EQ(box.commands(), (Posts{{1638, 15}}));
}

// The plot's pixels: the frame, the curve through the keys, the highlighted
// background, and only the frame without a curve.
TEST_F(KeyCurveGraphTest, DrawsTheCurveOverThePlotAndOnlyTheFrameWithoutOne) {
  const Rgb white{255, 255, 255};
  const Rgb back{30, 30, 30}, light{50, 50, 50}, curveColour{200, 200, 200};
  curve.setLowDepth(1.0);  // key 0 at y 10, straight down to the centre at key 69
  qoBitmap surface;
  clearSurface(surface, 200, 140, white);
  ASSERT_TRUE(graph.draw(&surface, 0, 0));
  EXPECT_EQ(pixelAt(surface, 100, 40), back);
  EXPECT_EQ(pixelAt(surface, 120, 60), curveColour);  // right of the break: flat
  EXPECT_EQ(pixelAt(surface, 10 + 69, 60), curveColour);
  EXPECT_EQ(pixelAt(surface, 150, 40), white);  // right margin

  graph.setCurve(nullptr);
  clearSurface(surface, 200, 140, white);
  ASSERT_TRUE(graph.draw(&surface, 0, 0));
  EXPECT_EQ(pixelAt(surface, 120, 60), back);
  EXPECT_EQ(pixelAt(surface, 79, 60), back);

  graph.setHighlight(true);
  clearSurface(surface, 200, 140, white);
  ASSERT_TRUE(graph.draw(&surface, 0, 0));
  EXPECT_EQ(pixelAt(surface, 120, 60), light);
}

// Real pointer messages through a tool window: the drag changes the curve
// on the way and the window sees 14s and one 15 at the release.
TEST(suGuiwKeyCurveGraphWindow, ADragThroughTheWindowReportsFifteenOnceAtTheRelease) {
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  ControlTool tool(220, 150);
  suKeyReleaseCurve curve;
  suGuiwKeyCurveGraph graph;
  graph.attach(&tool.colours);
  graph.setId(1635);
  graph.setBounds(0, 0, 197, 134);
  graph.setCurve(&curve);
  tool.controls.add(&graph);
  ASSERT_TRUE(tool.open(owner));
  pumpOwnRounds();
  tool.arrived.clear();
  SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 60));
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 40));
  EXPECT_DOUBLE_EQ(curve.lowDepth, 0.4);
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 35));
  SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10, 35));
  pumpOwnRounds();
  EXPECT_DOUBLE_EQ(curve.lowDepth, 0.5);
  ASSERT_GE(tool.arrived.size(), 2u);
  for (size_t i = 0; i + 1 < tool.arrived.size(); ++i)
    EXPECT_EQ(tool.arrived[i], (std::pair<WPARAM, LPARAM>(1635, 14))) << i;
  EXPECT_EQ(tool.arrived.back(), (std::pair<WPARAM, LPARAM>(1635, 15)));
  tool.destroyWindow();
  owner.destroyWindow();
}

// A 5-pixel graph in a real window: presses, moves and releases over it and
// around it reach it without a fault, change nothing and report nothing.
TEST(suGuiwKeyCurveGraphWindow, AFivePixelGraphTakesPointerMessagesWithoutAFault) {
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  ControlTool tool(60, 40);
  suKeyGainCurve curve;
  suGuiwKeyCurveGraph graph;
  graph.attach(&tool.colours);
  graph.setId(1638);
  graph.setBounds(2, 2, 5, 5);
  graph.setCurve(&curve);
  tool.controls.add(&graph);
  ASSERT_TRUE(tool.open(owner));
  pumpOwnRounds();
  tool.arrived.clear();
  const int points[][2] = {{2, 2}, {4, 4}, {6, 6}, {10, 10}, {12, 12}};
  for (const auto& p : points) {
    SendMessageA(tool.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(p[0], p[1]));
    SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p[0], p[1]));
    SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p[0] + 30, p[1] - 2));
    SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(p[0] + 30, p[1] - 2));
  }
  pumpOwnRounds();
  EXPECT_FALSE(graph.isBusy());
  EXPECT_EQ(curve.centreNote, 69);
  EXPECT_DOUBLE_EQ(curve.lowDepth, 0.0);
  EXPECT_DOUBLE_EQ(curve.highDepth, 0.0);
  EXPECT_TRUE(tool.arrived.empty());
  tool.destroyWindow();
  owner.destroyWindow();
}

// A tool window that paints its controls, as the sound windows do.
class PaintingTool : public ControlTool {
public:
  PaintingTool() : ControlTool(220, 150) {}
  bool drawContent(qoDraw& draw) override { return controls.drawAll(&draw); }
};

// A pointer move to a client point of the window. The display's pointer
// goes there too: a move the window system makes up (when a window
// appears or repaints under the pointer, or a test beside this one moves
// it) then carries the same point instead of hovering elsewhere.
static void suGuiwKeyCurveGraphMoveTo(HWND window, int x, int y) {
  POINT at = {x, y};
  ClientToScreen(window, &at);
  SetCursorPos(at.x, at.y);
  SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

// Hovering a handle through the real window: the window's surface shows it
// lit as soon as the pointer is over it and plain again when it leaves,
// although the move itself is left to the window's other controls.
TEST(suGuiwKeyCurveGraphWindow, HoveringAHandleRedrawsItLitInTheWindow) {
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  PaintingTool tool;
  suKeyGainCurve curve;
  suGuiwKeyCurveGraph graph;
  graph.attach(&tool.colours);
  graph.setId(1638);
  graph.setBounds(0, 0, 197, 134);
  graph.setCurve(&curve);
  tool.controls.add(&graph);
  ASSERT_TRUE(tool.open(owner));
  pumpOwnRounds();
  const COLORREF plain = suGuiwControl::colour(&graph, qoColorSet::kSoundThumb);
  const COLORREF lit = suGuiwControl::colour(&graph, qoColorSet::kSoundHighlight);
  ASSERT_NE(plain, lit);
  // The low-key level square spans x 6..13, y 56..63; (7, 57) is off the curve.
  EXPECT_EQ(tool.offscreen.getPixel(7, 57) & 0xFFFFFF, plain);
  suGuiwKeyCurveGraphMoveTo(tool.hwnd, 10, 60);
  pumpOwnRounds();
  EXPECT_EQ(graph.hovered, suGuiwKeyCurveGraph::kHandleLowLevel);
  EXPECT_EQ(tool.offscreen.getPixel(7, 57) & 0xFFFFFF, lit);
  suGuiwKeyCurveGraphMoveTo(tool.hwnd, 40, 100);
  pumpOwnRounds();
  EXPECT_EQ(graph.hovered, suGuiwKeyCurveGraph::kHandleNone);
  EXPECT_EQ(tool.offscreen.getPixel(7, 57) & 0xFFFFFF, plain);
  EXPECT_TRUE(tool.arrived.empty());
  tool.destroyWindow();
  owner.destroyWindow();
}

}  // namespace keycurvegraphtest
