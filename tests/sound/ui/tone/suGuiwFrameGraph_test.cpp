#include "suGuiwFrameGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "qoScrollBar.h"
#include "suFilterStage.h"
#include "suVoiceSetup.h"
#include "suWs.h"

namespace framegraphtest {

using namespace sucontrols;

const int kGraphId = 1925;
typedef std::pair<WPARAM, LPARAM> Post;
const Rgb kFace{50, 50, 50};     // background (30, 30, 30) + 20
const Rgb kGrid{90, 90, 90};     // the face + 40
const Rgb kOutside{1, 2, 3};

// A surface that records every text drawn, with where it starts.
class TextSurface : public qoBitmap {
public:
  struct Text {
    std::string text;
    int x, y;
  };
  bool textOut(int x, int y, qoStr text, COLORREF colour) override {
    texts.push_back({std::string(text.text()), x, y});
    return qoBitmap::textOut(x, y, text, colour);
  }
  std::vector<Text> texts;
};

// The graph at (10, 5), 500 x 220 over 0 .. 25000 Hz (50 Hz a pixel), no
// range bar; the colour set's row gap (4) under the area, which is
// 500 x 216.
class FrameGraphTest : public ::testing::Test {
protected:
  void SetUp() override {
    state.inTap = state.outTap = state.trackTap = nullptr;
    state.gridStep = 1000.0;
    state.levelCurve = -1.0;
    graph.setOwner(&colours);
    graph.setId(kGraphId);
    graph.setEditState(&state);
    graph.setRangeTotal(25000);
    graph.setVisibleRange(0, 25000);
    graph.setBounds(10, 5, 500, 220);
  }
  void paint() {
    clearSurface(surface, 540, 240, kOutside);
    ASSERT_TRUE(graph.paint(&surface));
  }
  qoColorSet colours;
  suVoiceSetup state;
  suGuiwFrameGraph graph;
  TextSurface surface;
};

TEST_F(FrameGraphTest, StartsWithATotalOf1000AndNoBinding) {
  suGuiwFrameGraph fresh;
  EXPECT_EQ(1000, fresh.rangeModel()->total);
  EXPECT_EQ(nullptr, fresh.editState);
  EXPECT_EQ(nullptr, fresh.workstation);
  EXPECT_DOUBLE_EQ(1.0, fresh.levelFactor);
  // No edit state: no position is taken.
  fresh.setBounds(0, 0, 100, 100);
  EXPECT_FALSE(fresh.setPointer(50, 50));
}

TEST_F(FrameGraphTest, PointerFractionsAreHeldInsideTheControl) {
  const struct Case {
    int x, y;
    double fx, fy;
  } cases[] = {
      {10, 5, 0.0, 0.0},
      {260, 115, 0.5, 0.5},
      {509, 224, 499.0 / 500.0, 219.0 / 220.0},
      // The right edge and past it never read as 1.0.
      {510, 225, 0.9999999, 1.0},
      {900, 400, 0.9999999, 1.0},
      {-50, -50, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    ASSERT_TRUE(graph.setPointer(c.x, c.y));
    EXPECT_DOUBLE_EQ(c.fx, graph.pointerX);
    EXPECT_DOUBLE_EQ(c.fy, graph.pointerY);
    EXPECT_LT(graph.pointerX, 1.0);
  }
  // A control of zero width or height keeps the old position.
  graph.setPointer(260, 115);
  for (const qoRect& r : {qoRect(10, 5, 0, 220), qoRect(10, 5, 500, 0), qoRect(10, 5, -3, 220)}) {
    graph.setBounds(r.x, r.y, r.width, r.height);
    EXPECT_FALSE(graph.setPointer(20, 20));
    EXPECT_DOUBLE_EQ(0.5, graph.pointerX);
    EXPECT_DOUBLE_EQ(0.5, graph.pointerY);
  }
  // A press at the right edge reports the largest fraction, not 1.0.
  graph.setBounds(10, 5, 500, 220);
  qoCtrlEvent press;
  press.kind = qoCtrlEvent::kPress;
  press.button = 1;
  press.x = 510;
  press.y = 100;
  EXPECT_EQ(1, graph.onMouseDown(&press));
  EXPECT_DOUBLE_EQ(0.9999999, graph.pointerX);
  graph.releasePresses();
}

TEST_F(FrameGraphTest, FractionToXStaysOnTheControlsColumns) {
  const struct Case {
    double fraction;
    int x;
  } cases[] = {{0.0, 10}, {0.5, 260}, {0.9999999, 509}, {1.0, 509},
               {2.0, 509}, {-0.5, 10}, {0.001, 10}, {NAN, 10}};
  for (const Case& c : cases) EXPECT_EQ(c.x, graph.fractionToX(c.fraction)) << c.fraction;
}

TEST_F(FrameGraphTest, VisibleLengthInSecondsAndTheRangeBar) {
  EXPECT_FALSE(graph.rangeBarShown);
  EXPECT_EQ(216, graph.area.rect.height);
  const int bar = graph.rangeBar.preferredHeight(nullptr);
  ASSERT_GT(bar, 0);
  // Less visible than the whole: the bar under the gap.
  graph.setVisibleRange(2000, 5000);
  EXPECT_TRUE(graph.rangeBarShown);
  EXPECT_EQ(220 - bar - 4, graph.area.rect.height);
  EXPECT_EQ(225 - bar, graph.rangeBar.rect.y);
  EXPECT_EQ(bar, graph.rangeBar.rect.height);
  EXPECT_EQ(2000, graph.rangeModel()->position);
  EXPECT_DOUBLE_EQ(2000.0, graph.area.linearMinimum);
  EXPECT_DOUBLE_EQ(7000.0, graph.area.linearMaximum);
  // The visible size covering the total hides it again.
  graph.setVisibleRange(0, 25000);
  EXPECT_FALSE(graph.rangeBarShown);
  EXPECT_EQ(216, graph.area.rect.height);
  graph.setVisibleRange(0, 30000);
  EXPECT_FALSE(graph.rangeBarShown);
  // Seconds become thousandths, cut toward zero; a count with no whole
  // number keeps the old size.
  EXPECT_TRUE(graph.setVisibleLengthSeconds(2.5009));
  EXPECT_EQ(2500, graph.rangeModel()->page);
  EXPECT_TRUE(graph.setVisibleLengthSeconds(-0.0019));
  EXPECT_EQ(-1, graph.rangeModel()->page);
  EXPECT_FALSE(graph.setVisibleLengthSeconds(NAN));
  EXPECT_FALSE(graph.setVisibleLengthSeconds(1e12));
  EXPECT_EQ(-1, graph.rangeModel()->page);
  // Shown at the next layout while the total is larger.
  graph.setVisibleLengthSeconds(3.0);
  graph.setBounds(10, 5, 500, 220);
  EXPECT_TRUE(graph.rangeBarShown);
  graph.setRangeTotal(0);
  graph.setBounds(10, 5, 500, 220);
  EXPECT_FALSE(graph.rangeBarShown);
}

TEST_F(FrameGraphTest, PaintsTheGridAndTheFullLevelLineInTheLighterFace) {
  paint();
  const int top = graph.area.rect.y;
  const int bottom = top + graph.area.rect.height - 1;
  // Grid columns every 20 pixels from 0 Hz, and the 20000 Hz line.
  std::set<int> columns;
  const int probeY = bottom - 10;
  for (int x = 10; x < 510; ++x)
    for (int y = probeY - 8; y <= probeY; ++y)
      if (pixelAt(surface, x, y) == kGrid) columns.insert(x);
  std::set<int> expected;
  for (int k = 0; k <= 20; ++k) expected.insert(10 + 20 * k);
  EXPECT_EQ(expected, columns);
  // The face elsewhere, nothing drawn into the gap or outside.
  EXPECT_EQ(kFace, pixelAt(surface, 25, probeY));
  EXPECT_EQ(kOutside, pixelAt(surface, 25, bottom + 1));
  EXPECT_EQ(kOutside, pixelAt(surface, 25, 224));
  EXPECT_EQ(kOutside, pixelAt(surface, 9, 100));
  // r = -1: the full-level line at height 1 - 10^-1 = 0.9, dashed.
  const int h = graph.area.rect.height;
  const int lineY = top + h - (int)std::trunc(h * 0.9);
  int on = 0;
  for (int x = 11; x < 409; ++x)
    if (x % 20 != 10 && pixelAt(surface, x, lineY) == kGrid) ++on;
  EXPECT_GT(on, 150);
  EXPECT_LT(on, 260);
  EXPECT_EQ(kFace, pixelAt(surface, 15, lineY + 1));
  // With r = 0 the line sits at height k: the top row for k = 1.
  state.levelCurve = 0.0;
  paint();
  EXPECT_EQ(kGrid, pixelAt(surface, 11, top));
  EXPECT_EQ(kFace, pixelAt(surface, 11, lineY));
}

TEST_F(FrameGraphTest, PaintsTheTracksBandsAndTheShownRangeBar) {
  suFilterStage* track = state.bandSource();
  ASSERT_NE(nullptr, track);
  track->lowPassOn = true;
  paint();
  const int lp = graph.area.freqToX(track->lowPassCutoff());
  EXPECT_EQ(Rgb({160, 255, 0}), pixelAt(surface, lp - 4, graph.area.rect.y + 5));
  // The bar drawn under the gap only while shown.
  graph.setVisibleRange(0, 5000);
  paint();
  const qoRect& bar = graph.rangeBar.rect;
  bool drawn = false;
  for (int x = bar.x; x < bar.x + bar.width; ++x)
    drawn |= !(pixelAt(surface, x, bar.y + bar.height / 2) == kOutside);
  EXPECT_TRUE(drawn);
}

TEST_F(FrameGraphTest, PositionMarkTextFlipsBeforeTheRightEdge) {
  paint();
  const COLORREF red = RGB(255, 0, 0);
  const qoStr text("440.00 Hz");
  const int width = surface.textSize(text).width;
  ASSERT_GT(width, 0);
  surface.texts.clear();
  ASSERT_TRUE(graph.drawPositionMark(&surface, 0.5, text, red));
  for (int y = 5; y < 225; ++y) ASSERT_EQ(Rgb({255, 0, 0}), pixelAt(surface, 260, y)) << y;
  EXPECT_EQ(kOutside, pixelAt(surface, 260, 225));
  ASSERT_EQ(1u, surface.texts.size());
  EXPECT_EQ(268, surface.texts[0].x);
  EXPECT_EQ(5, surface.texts[0].y);
  // Near the right edge the text ends 8 pixels left of the line.
  surface.texts.clear();
  graph.drawPositionMark(&surface, 0.99, text, red);
  const int x = graph.fractionToX(0.99);
  ASSERT_EQ(1u, surface.texts.size());
  EXPECT_EQ(x - 8 - width, surface.texts[0].x);
  // No text: the line alone.
  surface.texts.clear();
  graph.drawPositionMark(&surface, 0.2, "", red);
  EXPECT_TRUE(surface.texts.empty());
  EXPECT_FALSE(graph.drawPositionMark(nullptr, 0.2, text, red));
}

// ---- by real pointer messages in a window

struct GraphWindow {
  GraphWindow() {
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    state.inTap = state.outTap = state.trackTap = nullptr;
    graph.setOwner(&host.colours);
    graph.setId(kGraphId);
    graph.setEditState(&state);
    graph.setWorkstation(&ws);
    graph.setRangeTotal(25000);
    graph.setVisibleRange(0, 25000);
    graph.setBounds(10, 5, 500, 220);
    host.controls.add(&graph);
    EXPECT_TRUE(host.open(owner));
    pumpOwnRounds();
    host.arrived.clear();
  }
  ~GraphWindow() {
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
  }
  void at(UINT message, WPARAM keys, int x, int y) {
    SendMessageA(host.hwnd, message, keys, MAKELPARAM(x, y));
    pumpOwnRounds();
  }
  ToolOwner owner;
  ControlTool host{540, 240};
  suWs ws;
  suVoiceSetup state;
  suGuiwFrameGraph graph;
};

TEST(suGuiwFrameGraphWindow, PressDragReleaseReport1Then3Then2) {
  GraphWindow w;
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, 110, 60);
  EXPECT_TRUE(w.graph.pressed);
  EXPECT_EQ(110, w.graph.pressPoint.x);
  EXPECT_EQ(w.host.hwnd, GetCapture());
  EXPECT_DOUBLE_EQ(0.2, w.graph.pointerX);
  EXPECT_DOUBLE_EQ(0.25, w.graph.pointerY);
  // The capture may bring a move at the press point, reported as 3.
  ASSERT_FALSE(w.host.arrived.empty());
  EXPECT_EQ(Post(kGraphId, 1), w.host.arrived.front());
  for (size_t i = 1; i < w.host.arrived.size(); ++i) EXPECT_EQ(Post(kGraphId, 3), w.host.arrived[i]);
  w.host.arrived.clear();
  // Dragged past the right edge: the largest fraction.
  w.at(WM_MOUSEMOVE, MK_LBUTTON, 530, 115);
  EXPECT_DOUBLE_EQ(0.9999999, w.graph.pointerX);
  EXPECT_DOUBLE_EQ(0.5, w.graph.pointerY);
  EXPECT_EQ((Posts{{kGraphId, 3}}), w.host.arrived);
  w.host.arrived.clear();
  w.at(WM_LBUTTONUP, 0, 530, 115);
  EXPECT_FALSE(w.graph.pressed);
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ((Posts{{kGraphId, 2}}), w.host.arrived);
  // A hover over the control reports 4 with the position; outside nothing.
  w.host.arrived.clear();
  w.at(WM_MOUSEMOVE, 0, 60, 170);
  EXPECT_EQ((Posts{{kGraphId, 4}}), w.host.arrived);
  EXPECT_DOUBLE_EQ(0.1, w.graph.pointerX);
  EXPECT_DOUBLE_EQ(0.75, w.graph.pointerY);
  w.host.arrived.clear();
  w.at(WM_MOUSEMOVE, 0, 520, 230);
  EXPECT_TRUE(w.host.arrived.empty());
  EXPECT_DOUBLE_EQ(0.1, w.graph.pointerX);
}

TEST(suGuiwFrameGraphWindow, RangeBarMovesWith5AndReleasesWith6) {
  GraphWindow w;
  w.graph.setVisibleRange(0, 5000);
  ASSERT_TRUE(w.graph.rangeBarShown);
  const qoRect bar = w.graph.rangeBar.rect;
  const int y = bar.y + bar.height / 2;
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, 30, y);
  EXPECT_TRUE(w.graph.rangeDragging);
  EXPECT_FALSE(w.graph.pressed);
  // 50 Hz a pixel along the bar.
  w.at(WM_MOUSEMOVE, MK_LBUTTON, 70, y);
  EXPECT_EQ(2000, w.graph.rangeModel()->position);
  EXPECT_DOUBLE_EQ(2000.0, w.graph.area.linearMinimum);
  EXPECT_DOUBLE_EQ(7000.0, w.graph.area.linearMaximum);
  w.at(WM_LBUTTONUP, 0, 70, y);
  EXPECT_FALSE(w.graph.rangeDragging);
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ((Posts{{kGraphId, 5}, {kGraphId, 6}}), w.host.arrived);
}

TEST(suGuiwFrameGraphWindow, ABandHandleIsDraggedWithoutReportingAPress) {
  GraphWindow w;
  suFilterStage* stage = w.state.bandSource();
  ASSERT_NE(nullptr, stage);
  stage->lowPassOn = true;
  const int handle = w.graph.area.freqToX(stage->lowPassCutoff());
  const int y = w.graph.area.rect.y + 5;
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, handle, y);
  EXPECT_TRUE(w.graph.bandDragging);
  EXPECT_FALSE(w.graph.pressed);
  w.at(WM_MOUSEMOVE, MK_LBUTTON, w.graph.area.freqToX(5000.0), y);
  EXPECT_NEAR(5000.0, stage->lowPassCutoff(), 50.0);
  w.at(WM_LBUTTONUP, 0, w.graph.area.freqToX(5000.0), y);
  EXPECT_FALSE(w.graph.isBusy());
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_TRUE(w.host.arrived.empty());
  // A lost pointer ends a press: the next hover is a hover, not a drag.
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, 300, 150);
  ASSERT_TRUE(w.graph.pressed);
  ReleaseCapture();
  EXPECT_TRUE(w.graph.releasePresses());
  w.host.arrived.clear();
  w.at(WM_MOUSEMOVE, 0, 310, 150);
  // Hover reports only (the window may offer the move twice).
  ASSERT_FALSE(w.host.arrived.empty());
  for (const auto& p : w.host.arrived) EXPECT_EQ(Post(kGraphId, 4), p);
}

}  // namespace framegraphtest
