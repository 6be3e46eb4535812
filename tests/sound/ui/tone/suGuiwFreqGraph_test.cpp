#include "suGuiwFreqGraph.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "suFilterStage.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suToneTrack.h"
#include "suVoiceSetup.h"
#include "suWs.h"

namespace freqgraphtest {

using namespace sucontrols;

const int kGraphId = 1939;
const Rgb kBack{50, 50, 50};         // background (30, 30, 30) + 20
const Rgb kGrid{130, 130, 160};      // the frequency graphs' grid
const Rgb kCurve{200, 200, 200};     // read-out text
const Rgb kOutside{1, 2, 3};

typedef std::vector<int> Box;
Box box(const qoRect& r) { return {r.x, r.y, r.width, r.height}; }

Rgb rgbOf(COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; }

// A surface that records every text drawn, with where it starts.
class TextSurface : public qoBitmap {
public:
  struct Text {
    std::string text;
    int x, y;
    COLORREF colour;
  };
  bool textOut(int x, int y, qoStr text, COLORREF colour) override {
    texts.push_back({std::string(text.text()), x, y, colour});
    return qoBitmap::textOut(x, y, text, colour);
  }
  std::vector<Text> texts;
};

// The graph at (10, 5), 500 x 220, over 0 .. 25000 Hz: 50 Hz a pixel, the
// area 500 x 203 from (10, 5), no range bar. No analysis curves are drawn unless a
// test turns them on.
class FreqGraphTest : public ::testing::Test {
protected:
  void SetUp() override {
    state.inTap = state.outTap = state.trackTap = nullptr;
    state.levelCurve = 0.0;  // the full-level line on the top row
    graph.setOwner(&colours);
    graph.setId(kGraphId);
    graph.setTone(&state);
    graph.setRangeTotal(25000);
    graph.setVisibleRange(0, 25000);
    graph.setBounds(10, 5, 500, 220);
  }
  void paint() {
    clearSurface(surface, 540, 240, kOutside);
    ASSERT_TRUE(graph.drawGraph(&surface));
  }
  int top() const { return graph.area.rect.y; }
  int bottom() const { return graph.area.rect.y + graph.area.rect.height - 1; }
  // Columns of the area with a grid pixel below the top row (the top row
  // holds the full-level line here).
  std::set<int> gridColumns() {
    std::set<int> found;
    for (int x = 10; x < 510; ++x)
      for (int y = top() + 1; y <= bottom(); ++y)
        if (pixelAt(surface, x, y) == kGrid) found.insert(x);
    return found;
  }
  // Rows under the read-out (top right) are left out of the column checks.
  static constexpr int kTextRows = 24;
  bool solidColumn(int x) {
    for (int y = top() + kTextRows; y <= bottom(); ++y)
      if (!(pixelAt(surface, x, y) == kGrid)) return false;
    return true;
  }
  // 4 rows on, 4 off from the top of the area.
  bool dashedColumn(int x) {
    for (int y = top() + kTextRows; y <= bottom(); ++y) {
      const bool on = (y - top()) % 8 < 4;
      if ((pixelAt(surface, x, y) == kGrid) != on) return false;
    }
    return true;
  }
  qoColorSet colours;
  suVoiceSetup state;
  suGuiwFreqGraph graph;
  TextSurface surface;
};

TEST_F(FreqGraphTest, LayoutLeavesTheLabelStripAndTheShownRangeBar) {
  EXPECT_FALSE(graph.rangeBarShown);
  EXPECT_EQ(Box({10, 5, 500, 203}), box(graph.area.rect));
  EXPECT_EQ(Box({10, 208, 500, 17}), box(graph.labelStrip));
  // Less visible than the whole: the bar takes its preferred height.
  const int bar = graph.rangeBar.preferredHeight(nullptr);
  ASSERT_GT(bar, 0);
  graph.setVisibleRange(2000, 5000);
  EXPECT_TRUE(graph.rangeBarShown);
  EXPECT_EQ(Box({10, 5, 500, 203 - bar}), box(graph.area.rect));
  EXPECT_EQ(Box({10, 208 - bar, 500, 17}), box(graph.labelStrip));
  EXPECT_EQ(Box({10, 225 - bar, 500, bar}), box(graph.rangeBar.rect));
  EXPECT_EQ(2000, graph.rangeModel()->position);
  EXPECT_EQ(5000, graph.rangeModel()->page);
  EXPECT_DOUBLE_EQ(2000.0, graph.area.linearMinimum);
  EXPECT_DOUBLE_EQ(7000.0, graph.area.linearMaximum);
  // Hidden again, the area has its height back; a total of 0 never shows it.
  graph.setVisibleRange(0, 25000);
  EXPECT_FALSE(graph.rangeBarShown);
  EXPECT_EQ(203, graph.area.rect.height);
  graph.setRangeTotal(0);
  graph.setVisibleRange(0, 100);
  EXPECT_FALSE(graph.rangeBarShown);
  EXPECT_EQ(203, graph.area.rect.height);
  // A new size lays the parts out again from the model.
  graph.setRangeTotal(20000);
  graph.setBounds(0, 0, 300, 100);
  EXPECT_TRUE(graph.rangeBarShown);
  EXPECT_EQ(100 - 17 - bar, graph.area.rect.height);
  EXPECT_EQ(100 - bar, graph.rangeBar.rect.y);
}

TEST_F(FreqGraphTest, GridLinesAtMultiplesOfTheStepBelow20000Hz) {
  state.gridStep = 1000.0;  // 20 pixels
  paint();
  // Background everywhere else in the area.
  EXPECT_EQ(kBack, pixelAt(surface, 20, 100));
  EXPECT_EQ(kBack, pixelAt(surface, 509, 100));
  std::set<int> expected;
  for (int k = 0; k < 20; ++k) expected.insert(10 + 20 * k);
  expected.insert(410);  // 20000 Hz
  EXPECT_EQ(expected, gridColumns());
  EXPECT_TRUE(solidColumn(10));
  for (int k = 1; k < 20; ++k) EXPECT_TRUE(dashedColumn(10 + 20 * k)) << k;
  EXPECT_TRUE(solidColumn(410));
  // The area's edges: nothing drawn into the label strip or outside.
  EXPECT_EQ(kOutside, pixelAt(surface, 30, 208));
  EXPECT_EQ(kOutside, pixelAt(surface, 9, 100));
}

TEST_F(FreqGraphTest, GridCasesByStepAndRange) {
  const struct Case {
    const char* name;
    double step;
    int start, length;
    std::set<int> columns;
    std::set<int> solid;
  } cases[] = {
      // Larger than the visible range: the first line and the 20000 Hz one.
      {"step past the range", 30000.0, 0, 25000, {10, 410}, {10, 410}},
      // 10 Hz a pixel from 5000 Hz: 5000 is not the first multiple.
      {"scrolled", 1000.0, 5000, 5000, {10, 110, 210, 310, 410}, {}},
      {"step 0", 0.0, 0, 25000, {}, {}},
      {"negative step", -500.0, 0, 25000, {}, {}},
      {"step not a number", NAN, 0, 25000, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.gridStep = c.step;
    graph.setVisibleRange(c.start, c.length);
    paint();
    EXPECT_EQ(c.columns, gridColumns());
    for (int x : c.columns) {
      if (c.solid.count(x)) {
        EXPECT_TRUE(solidColumn(x)) << x;
      } else {
        EXPECT_TRUE(dashedColumn(x)) << x;
      }
    }
  }
}

TEST_F(FreqGraphTest, ATinyStepFillsTheColumnsWithoutWalkingEveryMultiple) {
  state.gridStep = 1e-7;  // 2e11 multiples below 20000 Hz
  const auto began = std::chrono::steady_clock::now();
  paint();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  EXPECT_LT(seconds, 5.0);
  EXPECT_TRUE(solidColumn(10));
  EXPECT_TRUE(gridColumns().count(409));
}

TEST_F(FreqGraphTest, FullLevelLineSitsAtTheHeightOfLevelOne) {
  const struct Case {
    double r, k;
    double height;
  } cases[] = {
      {-1.0, 1.0, 1.0 - std::pow(10.0, -1.0)},
      {-2.0, 1.0, 1.0 - std::pow(10.0, -0.5)},
      {-1.0, 0.5, 1.0 - std::pow(10.0, -0.5)},
      {0.0, 1.0, 1.0},  // r = 0: at k, the top
      {0.0, 0.4, 0.4},
  };
  state.gridStep = 0.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "r " << c.r << " k " << c.k);
    state.levelCurve = c.r;
    graph.levelFactor = c.k;
    paint();
    const int h = graph.area.rect.height;
    const int row = top() + h - (int)(h * c.height);
    // The rows of the dashed line's first dash (4 on from the left edge).
    std::vector<int> rows;
    for (int y = top(); y <= bottom(); ++y)
      if (pixelAt(surface, 11, y) == kGrid) rows.push_back(y);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(row, rows[0]);
    for (int x = 10; x < 110; ++x)
      EXPECT_EQ((x - 10) % 8 < 4, pixelAt(surface, x, row) == kGrid) << x;
  }
}

TEST_F(FreqGraphTest, LevelMapping) {
  const struct Case {
    double r, k, level, height;
  } toHeight[] = {
      {-1.0, 1.0, 1.0, 0.9}, {-1.0, 1.0, 0.0, 0.0}, {-1.0, 2.0, 0.5, 0.9},
      {0.0, 1.0, 0.3, 1.0},  {0.0, 0.25, 0.9, 0.25}, {-1.0, 0.0, 1.0, 0.0},
  };
  for (const Case& c : toHeight) {
    SCOPED_TRACE(testing::Message() << "r " << c.r << " k " << c.k << " L " << c.level);
    state.levelCurve = c.r;
    graph.levelFactor = c.k;
    EXPECT_NEAR(c.height, graph.heightOfLevel(c.level), 1e-12);
  }
  const struct Back {
    double r, k, height, level;
  } toLevel[] = {
      {-1.0, 1.0, 0.9, 1.0},
      {-1.0, 1.0, 0.0, 0.0},
      {-1.0, 1.0, 0.5, -std::log10(0.5)},
      {-2.0, 1.0, 0.5, -2.0 * std::log10(0.5)},
      {-1.0, 2.0, 0.5, -std::log10(0.5) / 2.0},
      {-1.0, 1.0, 0.99, 1.0},  // 2.0, held to 1
      {-1.0, 1.0, 1.0, 1.0},   // p >= 1
      {-1.0, 1.0, 1.5, 1.0},
      {-1.0, 0.0, 0.2, 1.0},   // k = 0
      {0.0, 1.0, 0.5, 0.0},    // r = 0 below the top
      {1.0, 1.0, 0.5, 0.0},    // a positive r gives no level above 0
  };
  for (const Back& c : toLevel) {
    SCOPED_TRACE(testing::Message() << "r " << c.r << " k " << c.k << " p " << c.height);
    state.levelCurve = c.r;
    graph.levelFactor = c.k;
    EXPECT_NEAR(c.level, graph.levelOfHeight(c.height), 1e-12);
  }
}

TEST_F(FreqGraphTest, ReadOutTexts) {
  state.gridStep = 500.0;
  const struct Case {
    const char* name;
    int mode;  // 0 idle, 1 grid drag, 2 scale drag
    double step;
    std::string text;
  } cases[] = {
      {"idle", 0, 500.0, "Grid:3.00 Hz:1500.00 level:0.2500"},
      {"idle without a step", 0, 0.0, "Grid:0.00 Hz:1500.00 level:0.2500"},
      {"grid drag", 1, 500.0, "半音:12.00 Grid:4.00 (1000.00 - 2000.00 Hz)"},
      {"scale drag", 2, 500.0, "x 8.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.gridStep = c.step;
    graph.pointerFrequency = 1500.0;
    graph.pointerLevel = 0.25;
    graph.gridDragging = c.mode == 1;
    graph.gridSemitones = 12.0;
    graph.gridStartFrequency = 1000.0;
    graph.gridCurrentFrequency = 2000.0;
    graph.scaleDragging = c.mode == 2;
    graph.scaleValue = 2.0;
    graph.scaleExponent = 3.0;
    surface.texts.clear();
    paint();
    ASSERT_EQ(1u, surface.texts.size());
    const TextSurface::Text& t = surface.texts[0];
    EXPECT_EQ(c.text, t.text);
    // Right-aligned 4 pixels in from the area's right edge, 2 below its top.
    EXPECT_EQ(510 - 4, t.x + surface.textSize(qoStr(t.text.c_str())).width);
    EXPECT_EQ(top() + 2, t.y);
    EXPECT_EQ(kCurve, rgbOf(t.colour));
  }
  graph.gridDragging = graph.scaleDragging = false;
}

TEST_F(FreqGraphTest, SnappedFrequencyIsNeverBelowOneStep) {
  const struct Case {
    double step, shift;
    int x;
    double hz;
  } cases[] = {
      {1000.0, 0.0, 10 + 31, 2000.0},   // 1550 Hz
      {1000.0, 0.0, 10 + 29, 1000.0},   // 1450 Hz
      {1000.0, 0.0, 10 + 11, 1000.0},   // 550 Hz
      {1000.0, 0.0, 10 + 9, 1000.0},    // 450 Hz rounds to 0: one step
      {1000.0, 0.0, 10, 1000.0},        // the first line
      {1000.0, 0.0, 3, 1000.0},         // left of it
      {1000.0, 12.0, 10 + 60, 2000.0},  // 3000 Hz on the axis, 1500 unshifted
      {0.0, 0.0, 10 + 31, 1550.0},      // no step: unsnapped
      {-250.0, 0.0, 10 + 31, 1550.0},
      {NAN, 0.0, 10 + 31, 1550.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " x " << c.x);
    state.gridStep = c.step;
    graph.area.setTranspose(c.shift);
    EXPECT_DOUBLE_EQ(c.hz, graph.snappedFrequency(c.x));
    if (c.step > 0.0) {
      EXPECT_GE(graph.snappedFrequency(c.x), c.step);
    }
  }
  graph.area.setTranspose(12.0);
  EXPECT_DOUBLE_EQ(1500.0, graph.frequencyAt(10 + 60));
}

TEST_F(FreqGraphTest, SnapFollowsGridFitInvertedByCtrl) {
  suWs ws;
  graph.setEditContext(&ws);
  qoCtrlEvent event;
  const struct Case {
    bool fit;
    int modifiers;
    bool on;
  } cases[] = {{true, 0, true},
               {true, qoCtrlEvent::kCtrl, false},
               {false, 0, false},
               {false, qoCtrlEvent::kCtrl, true},
               {true, qoCtrlEvent::kShift, true}};
  for (const Case& c : cases) {
    ws.editorFlagA = c.fit;
    event.modifiers = c.modifiers;
    EXPECT_EQ(c.on, graph.snapOn(&event)) << c.fit << " " << c.modifiers;
  }
}

TEST_F(FreqGraphTest, DimmedAndLockedLayers) {
  suPartialGroupList layers;
  suPartialGroup* first = layers.newGroup();
  suPartialGroup* second = layers.newGroup();
  ASSERT_TRUE(first && second);
  // Without a layer set everything counts as locked.
  EXPECT_TRUE(graph.currentMarkersLocked());
  EXPECT_TRUE(graph.markersDimmed(0));
  EXPECT_TRUE(graph.formantsDimmed(0));
  graph.setLayerSet(&layers);
  graph.setCurrentLayer(1);
  second->aux1 = 1;  // markers locked
  EXPECT_TRUE(graph.currentMarkersLocked());
  EXPECT_FALSE(graph.currentFormantsLocked());
  EXPECT_TRUE(graph.markersDimmed(1));
  EXPECT_FALSE(graph.formantsDimmed(1));
  EXPECT_FALSE(graph.markersDimmed(0));
  EXPECT_TRUE(graph.markersDimmed(2));  // no such layer
  // Only the current layer shown: the others dim.
  state.currentLayerOnly = 1;
  EXPECT_TRUE(graph.markersDimmed(0));
  EXPECT_TRUE(graph.formantsDimmed(0));
  EXPECT_FALSE(graph.formantsDimmed(1));
  EXPECT_TRUE(graph.isLayerDimmed(1, true));
  graph.setCurrentLayer(5);
  EXPECT_TRUE(graph.currentFormantsLocked());
  // Modes that add.
  for (int mode = 0; mode <= 6; ++mode) {
    graph.setEditMode(mode);
    EXPECT_EQ(mode >= 1 && mode <= 3, graph.isAddMode()) << mode;
  }
}

TEST_F(FreqGraphTest, BandsAndTheEditStatesCurvesAreDrawn) {
  suWs ws;
  graph.setEditContext(&ws);
  suFilterStage* track = state.bandSource();
  ASSERT_NE(nullptr, track);
  track->lowPassOn = true;
  ws.tap.filterStage.highPassOn = true;
  // The input curve at half level across the range.
  state.spectrum.rangeStart = 0;
  state.spectrum.rangeWidth = 25000;
  waveSpectrum& in = state.spectrum.engines[1];
  waveSpectrumView* view = in.current.load();
  ASSERT_NE(nullptr, view);
  for (int i = 0; i < view->count; ++i) view->levels[i] = 0.5;
  state.inTap = &in;
  paint();
  // The track's low-pass handle in the third stage's colour, the
  // workstation's high-pass handle in the output stage's.
  const int lp = graph.area.freqToX(track->lowPassCutoff());
  const int hp = graph.area.freqToX(ws.tap.filterStage.highPassCutoff());
  ASSERT_NE(lp, hp);
  EXPECT_EQ(rgbOf(graph.area.thirdColour), pixelAt(surface, lp - 4, top() + 5));
  EXPECT_EQ(rgbOf(graph.area.outputColour), pixelAt(surface, hp - 4, top() + 5));
  // The input curve in the fourth accent.
  const Rgb blue = rgbOf(colours.sound.accents[3]);
  int found = 0;
  for (int y = top(); y <= bottom(); ++y)
    if (pixelAt(surface, 300, y) == blue) ++found;
  EXPECT_GT(found, 0);
  // Without a current track there are no track bands.
  state.clearTrack();
  EXPECT_EQ(nullptr, state.bandSource());
}

TEST_F(FreqGraphTest, ClearSelectionPostsToTheWindow) {
  PostBox box;
  EXPECT_TRUE(graph.clearSelection(&box));
  EXPECT_EQ((Posts{{kGraphId, 32}}), box.commands());
  EXPECT_FALSE(graph.clearSelection(nullptr));
}

// ---- by real pointer messages in a window

struct GraphWindow {
  GraphWindow() {
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    state.inTap = state.outTap = state.trackTap = nullptr;
    state.gridStep = 1000.0;
    graph.setOwner(&host.colours);
    graph.setId(kGraphId);
    graph.setTone(&state);
    graph.setEditContext(&ws);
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
    POINT p = {x, y};
    ClientToScreen(host.hwnd, &p);
    SetCursorPos(p.x, p.y);
    SendMessageA(host.hwnd, message, keys, MAKELPARAM(x, y));
    pumpOwnRounds();
  }
  // The x of a frequency on the axis as shown.
  int xOf(double hz) { return graph.area.freqToX(hz); }
  Posts kinds(LPARAM kind) {
    Posts out;
    for (const auto& p : host.arrived)
      if (p.second == kind) out.push_back(p);
    return out;
  }
  ToolOwner owner;
  ControlTool host{540, 240};
  suWs ws;
  suVoiceSetup state;
  suGuiwFreqGraph graph;
};

TEST(suGuiwFreqGraphWindow, ASecondaryPressSends20) {
  GraphWindow w;
  w.at(WM_RBUTTONDOWN, MK_RBUTTON, 200, 100);
  w.at(WM_RBUTTONUP, 0, 200, 100);
  EXPECT_EQ((Posts{{kGraphId, 20}}), w.host.arrived);
  EXPECT_FALSE(w.graph.isBusy());
  EXPECT_EQ(nullptr, GetCapture());
  // In the grid mode too it is the menu's, not a drag.
  w.graph.setEditMode(suGuiwFreqGraph::kModeGrid);
  w.host.arrived.clear();
  w.at(WM_RBUTTONDOWN, MK_RBUTTON, 200, 100);
  EXPECT_FALSE(w.graph.gridDragging);
  EXPECT_EQ((Posts{{kGraphId, 20}}), w.host.arrived);
  w.at(WM_RBUTTONUP, 0, 200, 100);
}

TEST(suGuiwFreqGraphWindow, GridDragReportsTheSemitonesWith35) {
  const struct Case {
    double shift;      // the area's present shift
    double fromHz;     // on the axis as shown
    double toHz;
    double semitones;  // the present shift plus the distance dragged
  } cases[] = {{0.0, 1000.0, 2000.0, 12.0}, {12.0, 2000.0, 4000.0, 24.0},
               {-12.0, 4000.0, 2000.0, -24.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shift);
    GraphWindow w;
    w.graph.area.setTranspose(c.shift);
    w.graph.setEditMode(suGuiwFreqGraph::kModeGrid);
    w.at(WM_LBUTTONDOWN, MK_LBUTTON, w.xOf(c.fromHz / w.graph.area.factor), 100);
    EXPECT_TRUE(w.graph.gridDragging);
    EXPECT_EQ(w.host.hwnd, GetCapture());
    EXPECT_NEAR(c.fromHz / w.graph.area.factor, w.graph.gridStartFrequency, 1e-9);
    EXPECT_DOUBLE_EQ(c.shift, w.graph.gridSemitones);
    w.at(WM_MOUSEMOVE, MK_LBUTTON, w.xOf(c.toHz / w.graph.area.factor), 100);
    EXPECT_NEAR(c.toHz, w.graph.gridCurrentFrequency, 1e-9);
    EXPECT_NEAR(c.semitones, w.graph.gridSemitones, 1e-9);
    ASSERT_FALSE(w.kinds(35).empty());
    for (const auto& p : w.kinds(35)) EXPECT_EQ(kGraphId, (int)p.first);
    w.at(WM_LBUTTONUP, 0, w.xOf(c.toHz / w.graph.area.factor), 100);
    EXPECT_FALSE(w.graph.gridDragging);
    EXPECT_EQ(nullptr, GetCapture());
  }
}

TEST(suGuiwFreqGraphWindow, ScaleDragReportsTheValueWith36) {
  GraphWindow w;
  suPartialGroupList layers;
  suPartialGroup* layer = layers.newGroup();
  ASSERT_NE(nullptr, layer);
  layer->bands.stretchBase = 1.5;
  layer->bands.stretchExponent = 2.0;
  w.graph.setLayerSet(&layers);
  w.graph.setCurrentLayer(0);
  w.graph.setEditMode(suGuiwFreqGraph::kModeScale);
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, w.xOf(1000.0), 100);
  ASSERT_TRUE(w.graph.scaleDragging);
  EXPECT_DOUBLE_EQ(1.5, w.graph.scaleValueAtPress);
  EXPECT_DOUBLE_EQ(2.0, w.graph.scaleExponent);
  w.at(WM_MOUSEMOVE, MK_LBUTTON, w.xOf(3000.0), 100);
  EXPECT_NEAR(4.5, w.graph.scaleValue, 1e-9);
  ASSERT_FALSE(w.kinds(36).empty());
  // The graph only reports it: the panel writes the layer.
  EXPECT_DOUBLE_EQ(1.5, layer->bands.stretchBase);
  w.at(WM_LBUTTONUP, 0, w.xOf(3000.0), 100);
  EXPECT_FALSE(w.graph.scaleDragging);
  EXPECT_EQ(nullptr, GetCapture());
  // Without a current layer there is nothing to scale.
  w.graph.setCurrentLayer(3);
  w.host.arrived.clear();
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, w.xOf(1000.0), 100);
  w.at(WM_MOUSEMOVE, MK_LBUTTON, w.xOf(2000.0), 100);
  w.at(WM_LBUTTONUP, 0, w.xOf(2000.0), 100);
  EXPECT_FALSE(w.graph.scaleDragging);
  EXPECT_TRUE(w.kinds(36).empty());
}

TEST(suGuiwFreqGraphWindow, RangeBarDragMovesTheVisibleRange) {
  GraphWindow w;
  w.graph.setVisibleRange(0, 5000);
  ASSERT_TRUE(w.graph.rangeBarShown);
  const qoRect bar = w.graph.rangeBar.rect;
  const int y = bar.y + bar.height / 2;
  // 500 pixels for 25000 Hz: 50 Hz a pixel.
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, 30, y);
  EXPECT_TRUE(w.graph.rangeDragging);
  w.at(WM_MOUSEMOVE, MK_LBUTTON, 70, y);
  EXPECT_EQ(2000, w.graph.rangeModel()->position);
  EXPECT_DOUBLE_EQ(2000.0, w.graph.area.linearMinimum);
  EXPECT_DOUBLE_EQ(7000.0, w.graph.area.linearMaximum);
  w.at(WM_LBUTTONUP, 0, 70, y);
  EXPECT_FALSE(w.graph.rangeDragging);
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ((Posts{{kGraphId, 2}}), w.kinds(2));
  EXPECT_EQ((Posts{{kGraphId, 3}}), w.kinds(3));
}

TEST(suGuiwFreqGraphWindow, DraggingABandHandleMovesTheTracksFilter) {
  GraphWindow w;
  suFilterStage* stage = w.state.bandSource();
  ASSERT_NE(nullptr, stage);
  stage->lowPassOn = true;
  const int handle = w.xOf(stage->lowPassCutoff());
  const int y = w.graph.area.rect.y + 5;
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, handle, y);
  EXPECT_TRUE(w.graph.bandDragging);
  EXPECT_EQ(w.host.hwnd, GetCapture());
  w.at(WM_MOUSEMOVE, MK_LBUTTON, w.xOf(5000.0), y);
  EXPECT_NEAR(5000.0, stage->lowPassCutoff(), 50.0);
  w.at(WM_LBUTTONUP, 0, w.xOf(5000.0), y);
  EXPECT_FALSE(w.graph.bandDragging);
  EXPECT_EQ(nullptr, GetCapture());
  // Away from every handle the press is left to the derived graph.
  w.host.arrived.clear();
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, w.xOf(15000.0), 150);
  EXPECT_FALSE(w.graph.isBusy());
  EXPECT_EQ(nullptr, GetCapture());
  w.at(WM_LBUTTONUP, 0, w.xOf(15000.0), 150);
  EXPECT_TRUE(w.host.arrived.empty());
}

TEST(suGuiwFreqGraphWindow, ALostPointerEndsTheDrag) {
  GraphWindow w;
  suFilterStage* stage = w.state.bandSource();
  ASSERT_NE(nullptr, stage);
  stage->lowPassOn = true;
  const int y = w.graph.area.rect.y + 5;
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, w.xOf(stage->lowPassCutoff()), y);
  ASSERT_TRUE(w.graph.bandDragging);
  ReleaseCapture();
  EXPECT_TRUE(w.graph.releasePresses());
  EXPECT_FALSE(w.graph.isBusy());
  // A hover afterwards moves nothing.
  const double cutoff = stage->lowPassCutoff();
  w.at(WM_MOUSEMOVE, 0, w.xOf(5000.0), y);
  EXPECT_DOUBLE_EQ(cutoff, stage->lowPassCutoff());
  // Nor does it go on with a grid drag.
  w.graph.setEditMode(suGuiwFreqGraph::kModeGrid);
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, w.xOf(1000.0), 100);
  ASSERT_TRUE(w.graph.gridDragging);
  ReleaseCapture();
  w.graph.releasePresses();
  w.host.arrived.clear();
  w.at(WM_MOUSEMOVE, 0, w.xOf(3000.0), 100);
  EXPECT_TRUE(w.kinds(35).empty());
}

}  // namespace freqgraphtest
